// The level-complete screen on the win panel: an objective banner, then a popping background, three
// stars lit one after another under an escalating praise text, and the earned-coins box whose count
// the coin wallet runs; once that count ends, the unlock progress steps on and the claim-rewards and
// home buttons come in one second apart.
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace BRELLIX {

class LevelComplete : public engine::Behaviour {
public:
    static constexpr float OBJECTIVE_SECONDS = 2.f;
    static constexpr float BACKGROUND_WIDTH = 1024.f;
    static constexpr float BACKGROUND_HEIGHT_WITH_ITEM = 1168.f;
    static constexpr float BACKGROUND_HEIGHT = 768.f;
    static constexpr int STAR_COUNT = 3;
    static constexpr int UNLOCK_STEP = 33;

    void Awake() override;
    void Start() override;

    // Shows the background and pops it; the stars follow.
    void BackgroundAnim();
    // Lights the next star, or, after the third, brings in the earned-coins box.
    void StarAnim();
    // The coin wallet's earned count has ended: step the unlock progress, then the buttons.
    void AfterEarnedCoins();

    int StarIndex() const { return i; }

    static void Reflect(engine::TypeBuilder<LevelComplete>& t);

private:
    engine::Routine ShowVictory();
    engine::Routine ShowButtons();

    engine::Ref<engine::Text> _resultText;
    engine::Ref<engine::Button> _claimRewardsButton;
    engine::Ref<engine::Button> _homeButton;
    engine::Ref<engine::GameObject> _objectivePanel;
    engine::Ref<engine::GameObject> _victoryPanel;
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _earnedCoins;
    engine::Ref<engine::GameObject> _starParticles;
    // The tall background's lower part, where the unlock progress comes: shown with the card from the
    // start, so the card never looks unfinished, and gone with the short background.
    engine::Ref<engine::GameObject> _unlockArea;
    std::vector<engine::Ref<engine::GameObject>> _stars;
    int i = 0;
};

}  // namespace BRELLIX
