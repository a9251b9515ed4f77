// The look of the game-over panel: when the loss shows it, the ball bursts, the camera shakes, the
// line under the title names what ended the run (a gap, spikes, a barrel, a punching box, a bar), and
// the card pops in a moment later, once the player has seen what happened.
#pragma once

#include <string>

#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace BRELLIX {

class GameOverView : public engine::Behaviour {
public:
    static constexpr float POP_DELAY = 0.45f;
    static constexpr float POP_TIME = 0.35f;
    static constexpr float SHAKE_STRENGTH = 0.35f;
    static constexpr float SHAKE_TIME = 0.5f;
    // A hazard farther than this from the ball did not end the run.
    static constexpr float HAZARD_REACH = 4.f;
    // Below this height the ball has left the road.
    static constexpr float FELL_BELOW = -0.3f;

    static constexpr const char* FELL_TEXT = "Mind the gaps!";
    static constexpr const char* SPIKE_TEXT = "Watch out for the spikes!";
    static constexpr const char* BARREL_TEXT = "Dodge the rolling barrels!";
    static constexpr const char* PUNCH_TEXT = "Mind the punching boxes!";
    static constexpr const char* BAR_TEXT = "Time the spinning bars!";
    static constexpr const char* HAZARD_TEXT = "Watch out for the hazards!";

    void OnEnable() override;

    // What to tell a player whose ball ended the run at `ball`, from the hazards of the scene.
    static std::string CauseText(engine::Vector3 ball);

    static void Reflect(engine::TypeBuilder<GameOverView>& t);

private:
    engine::Ref<engine::Text> _cause;
    engine::Ref<engine::GameObject> _card;
};

}  // namespace BRELLIX
