// Restarts a play by reloading the game scene behind the transition overlay, and removes the
// overlay shortly after each scene has come up.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"
#include "game/core/Singleton.h"

namespace BRELLIX {

class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr float TRANSITION_SECONDS = 1.f;

    void Start() override;
    // Reloads the active scene behind the overlay.
    void RestartLevel();

    static void Reflect(engine::TypeBuilder<LevelManager>& t);

private:
    engine::Routine LoadSceneBehindOverlay(std::string sceneName);
    engine::Routine RemoveOverlay();

    engine::Ref<engine::Animator> _transition;
};

}  // namespace BRELLIX
