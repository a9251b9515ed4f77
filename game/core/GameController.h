// Runs one play of a level from start to result: owns the game-wide start and finish events,
// accepts the first result only, and on a win counts it, advances the level and asks once for a
// store review; on a loss freezes the ball and shows the game-over panel.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/CallbackList.h"
#include "engine/platform/StoreReview.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/core/StaticEvent.h"
#include "game/core/Timer.h"

namespace BRELLIX {

class GameController : public Singleton<GameController> {
public:
    static inline engine::Event<> OnGameStart = EventWithEmptyHandler<>();
    static inline engine::Event<bool> OnGameFinish = EventWithEmptyHandler<bool>();

    // Bound to the scene's start control; it starts the play once per press.
    void StartGame();
    // The end of the play; only the first report of a play counts.
    void Result(bool isWin);
    // Bound to the scene's fire control: enabling the cannon starts its shake and then the shot.
    void FireCannon();
    // The shape mesh of a shape index; null outside the loaded meshes.
    static std::shared_ptr<engine::Mesh> GetShapeMeshByIndex(int index);

    bool IsGameOver() const { return _isGameOver; }
    int GamePlayCount() const { return _gamePlayCount; }

    static void Reflect(engine::TypeBuilder<GameController>& t);

    engine::CallbackList Tutorial;
    engine::CallbackList OnStart;
    engine::CallbackList OnResult;

protected:
    void OnAwake() override;

private:
    void WinSteps();
    void LossSteps();
    engine::Routine RequestReview();

    bool _isGameOver = false;
    int _gamePlayCount = 0;
    engine::Ref<Timer> _timer;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::GameObject> _victoryPanel;
    engine::Ref<engine::GameObject> _gameOverPanel;
    static inline std::vector<std::shared_ptr<engine::Mesh>> _shapeMeshes;
    std::unique_ptr<engine::StoreReview> _reviewManager;
    std::shared_ptr<engine::ReviewInfo> _playReviewInfo;
};

}  // namespace BRELLIX
