// Decides which level object of the game scene is played: keeps the level index in the save store,
// shows that level and hides the others, advances after a win and wraps after the last level.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "game/core/Singleton.h"

namespace BRELLIX {

class LevelController : public Singleton<LevelController> {
public:
    static constexpr int REPEAT_LEVEL_INDEX = 0;

    int LevelIndex() const { return _levelIndex; }
    int LevelCount() const { return static_cast<int>(_allLevels.size()); }
    void NextLevel();
    // Bound to the testers' load control: loads the level typed into the field.
    void LoadLevel();

    // A whole decimal number with optional sign and surrounding white space.
    static std::optional<int> ParseLevel(std::string_view text);

    static void Reflect(engine::TypeBuilder<LevelController>& t);

protected:
    void OnAwake() override;

private:
    void SaveIndex();

    int _levelIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> _allLevels;
    engine::Ref<engine::InputField> _input;
};

}  // namespace BRELLIX
