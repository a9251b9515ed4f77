// The victory screen on a win panel: the panel pops, then its title, three stars light one after
// another under an escalating praise text, the earned-coins box pops while the coin fly animation
// runs, and two seconds later the claim button comes in and keeps pulsing.
#pragma once

#include <vector>

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace BRELLIX {

class Victory : public engine::Behaviour {
public:
    static constexpr int STARS = 3;
    static constexpr float CLAIM_DELAY = 2.f;
    static constexpr float PULSE_DELAY = 0.1f;
    static constexpr float PULSE_SCALE = 1.1f;

    void Start() override;

    // The chained steps of the celebration, each the completion of the one before.
    void HeaderAnim();
    void StarAnim();
    void ShowClaimButton();
    void ScaleUpDownDelayed();
    void ScaleUpDown();

    int Limit() const { return _limit; }
    void SetLimit(int limit) { _limit = limit; }
    int StarIndex() const { return i; }

    static void Reflect(engine::TypeBuilder<Victory>& t);

private:
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _perfectionText;
    engine::Ref<engine::Text> _claimCoinText;
    engine::Ref<engine::Text> _earnedCoinsText;
    engine::Ref<engine::GameObject> _area;
    engine::Ref<engine::Button> _claimButton;
    std::vector<engine::Ref<engine::Image>> _filledStars;
    int i = 0;
    int _limit = 0;
};

}  // namespace BRELLIX
