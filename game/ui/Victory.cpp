/*
 * Plays the celebration as a chain of tween completions and timers. Start leads through HeaderAnim
 * to StarAnim, which comes back once per star with `i` as the cursor, and past the limit it starts
 * the coins and the claim timer. ShowClaimButton then leads to the endless pulse. A missing panel,
 * title or star is stepped over, while a missing claim button ends the chain.
 */
#include "game/ui/Victory.h"

#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CoinAnimator.h"
#include "game/util/Extentions.h"
#include "game/ui/ResultScreenValues.h"
#include "game/util/Helper.h"

namespace BRELLIX {

namespace {
using namespace ResultScreen;
constexpr float AREA_POP = 0.5f;
constexpr float TITLE_POP_X = 0.4f;
constexpr float TITLE_POP_Y = 0.5f;
// Shared by the panel and title pops, which run in turn, so with both present the first star
// lights about two seconds in.
constexpr float HEADER_SECONDS = 1.f;
constexpr float BOX_POP = 0.5f;
constexpr float BOX_POP_SECONDS = 0.5f;
constexpr float BUTTON_POP = 0.5f;
constexpr float BUTTON_POP_SECONDS = 0.5f;
constexpr float PULSE_SECONDS = 1.f;
}  // namespace

void Victory::Start() {
    if (_area)
        engine::Tweens::PunchScale(_area, {AREA_POP, AREA_POP, 0.f}, HEADER_SECONDS)
            .OnComplete(this, &Victory::HeaderAnim);
    else
        HeaderAnim();
    _limit = STARS;
}

void Victory::HeaderAnim() {
    if (!_titleText) {
        StarAnim();
        return;
    }
    engine::Tweens::PunchScale(_titleText, {TITLE_POP_X, TITLE_POP_Y, 0.f}, HEADER_SECONDS)
        .OnComplete(this, &Victory::StarAnim);
}

void Victory::StarAnim() {
    // The call after the third star arrives with `i` at 3, one past the last praise, hence the
    // bound.
    if (i >= 0 && i < STARS && _perfectionText) _perfectionText->SetText(PRAISE[i]);
    if (i >= _limit) {
        if (_earnedCoinsText) {
            // The box is the count text's parent, so showing it brings in the frame and the number
            // together.
            if (engine::Transform* box = _earnedCoinsText->transform()->Parent()) {
                Extentions::Show(box->gameObject());
                engine::Tweens::PunchScale(box->gameObject(), {BOX_POP, BOX_POP, 0.f}, BOX_POP_SECONDS);
            }
        }
        if (CoinAnimator* coins = CoinAnimator::Instance()) coins->AnimateCoins();
        // The timer starts together with the coin animation and does not wait for it to end.
        Invoke("ShowClaimButton", CLAIM_DELAY, [this] { ShowClaimButton(); });
        return;
    }
    const std::size_t index = static_cast<std::size_t>(i);
    engine::Image* star = index < _filledStars.size() ? _filledStars[index].Get() : nullptr;
    // Advanced before the tween starts, so its completion finds the next star: 0, 1, 2, then 3,
    // which meets a limit of 3 and takes the branch above.
    ++i;
    if (star) {
        star->SetColor(engine::Color::White());
        Extentions::Show(star);
        engine::Tweens::PunchScale(star, {STAR_POP, STAR_POP, 0.f}, STAR_POP_SECONDS)
            .OnComplete(this, &Victory::StarAnim);
    }
    if (_perfectionText) {
        Extentions::Show(_perfectionText);
        const int tilt = Helper::RandomInt(TILT_MIN, TILT_MAX_EXCLUSIVE);
        _perfectionText->transform()->SetLocalEulerAngles({0.f, 0.f, static_cast<float>(tilt)});
        // Has no completion handler: the star's tween alone drives the chain, and a second handler
        // would advance it twice per star.
        engine::Tweens::PunchScale(_perfectionText, {STAR_POP, STAR_POP, 0.f}, STAR_POP_SECONDS);
    }
    // A star missing from the scene data still counts, so the sequence reaches the coins.
    if (!star) StarAnim();
}

void Victory::ShowClaimButton() {
    if (!_claimButton) return;
    Extentions::Show(_claimButton);
    engine::Tweens::PunchScale(_claimButton, {BUTTON_POP, BUTTON_POP, 0.f}, BUTTON_POP_SECONDS)
        .OnComplete(this, &Victory::ScaleUpDownDelayed);
}

// Called when the button's pop has ended, so the pop and the pulse don't work on the same scale at
// once.
void Victory::ScaleUpDownDelayed() {
    Invoke("ScaleUpDown", PULSE_DELAY, [this] { ScaleUpDown(); });
}

void Victory::ScaleUpDown() {
    if (!_claimButton) return;
    // The XY axes keep the zero z of the target from flattening the button's depth scale.
    engine::Tweens::Scale(_claimButton, {PULSE_SCALE, PULSE_SCALE, 0.f}, PULSE_SECONDS, engine::Axes::XY)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::PingPong);
}

void Victory::Reflect(engine::TypeBuilder<Victory>& t) {
    t.Field("_titleText", &Victory::_titleText)
        .Field("_perfectionText", &Victory::_perfectionText)
        .Field("_claimCoinText", &Victory::_claimCoinText)
        .Field("_earnedCoinsText", &Victory::_earnedCoinsText)
        .Field("_area", &Victory::_area)
        .Field("_claimButton", &Victory::_claimButton)
        .Field("_filledStars", &Victory::_filledStars)
        .Method("HeaderAnim", &Victory::HeaderAnim)
        .Method("StarAnim", &Victory::StarAnim)
        .Method("ShowClaimButton", &Victory::ShowClaimButton)
        .Method("ScaleUpDownDelayed", &Victory::ScaleUpDownDelayed)
        .Method("ScaleUpDown", &Victory::ScaleUpDown);
}

}  // namespace BRELLIX
