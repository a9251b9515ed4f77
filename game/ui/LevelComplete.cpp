/*
 * Plays the victory screen as a chain of timed steps. Awake hides the pieces and sizes the
 * background; Start runs ShowVictory, which swaps the objective panel for the victory panel and
 * calls BackgroundAnim. StarAnim then calls itself through each star's tween until the stars are
 * done, and its last pass pops the coins and leaves the count to CoinManager. AfterEarnedCoins
 * begins the final stage, which advances the item unlock and shows the buttons.
 */
#include "game/ui/LevelComplete.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemManager.h"
#include "game/util/Extentions.h"
#include "game/ui/ResultScreenValues.h"
#include "game/util/Helper.h"

namespace BRELLIX {

namespace {
using namespace ResultScreen;
constexpr float BACKGROUND_POP = 0.5f;
constexpr float BACKGROUND_POP_SECONDS = 1.f;
constexpr float COINS_POP = 0.5f;
constexpr float COINS_POP_SECONDS = 0.5f;
constexpr float BUTTON_GAP_SECONDS = 1.f;
}  // namespace

void LevelComplete::Awake() {
    // Hidden before the first step so that each piece can be shown in its turn.
    Extentions::Hide(_resultText);
    Extentions::Hide(_claimRewardsButton);
    Extentions::Hide(_homeButton);
    Extentions::Hide(_earnedCoins);
    Extentions::Hide(_background);
    Extentions::Hide(_objectivePanel);
    Extentions::Hide(_victoryPanel);
    Extentions::Hide(_starParticles);
    // The taller background leaves room for the unlock progress under the coins.
    ItemManager* items = ItemManager::Instance();
    // A missing ItemManager counts as no item: the unlock area is hidden and the lower background
    // height is used.
    const bool withItem = items && items->IsItemUnlockAvailable();
    if (!withItem) Extentions::Hide(_unlockArea);
    if (!_background) return;
    if (auto* rect = _background->GetComponent<engine::RectTransform>()) {
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, BACKGROUND_WIDTH);
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical,
                                        withItem ? BACKGROUND_HEIGHT_WITH_ITEM : BACKGROUND_HEIGHT);
    }
}

void LevelComplete::Start() {
    StartRoutine(ShowVictory());
}

engine::Routine LevelComplete::ShowVictory() {
    Extentions::Show(_objectivePanel);
    co_await engine::WaitSeconds(OBJECTIVE_SECONDS);
    Extentions::Hide(_objectivePanel);
    Extentions::Show(_victoryPanel);
    BackgroundAnim();
}

void LevelComplete::BackgroundAnim() {
    if (!_background) {
        // Without a background there is no tween to wait for, so the stars start at once.
        StarAnim();
        return;
    }
    Extentions::Show(_background);
    engine::Tweens::PunchScale(_background, {BACKGROUND_POP, BACKGROUND_POP, 0.f}, BACKGROUND_POP_SECONDS)
        .OnComplete(this, &LevelComplete::StarAnim);
}

// One pass per star: i picks the praise and the star, then goes up by one, and the star's tween
// calls the next pass. Once i reaches STAR_COUNT, the pass shows the coins instead.
void LevelComplete::StarAnim() {
    Extentions::Show(_resultText);
    if (i >= 0 && i < STAR_COUNT && _resultText) _resultText->SetText(PRAISE[i]);
    // The particles come with the last star only.
    if (i == STAR_COUNT - 1) Extentions::Show(_starParticles);
    if (i >= STAR_COUNT) {
        if (!_earnedCoins) return;
        Extentions::Show(_earnedCoins);
        auto pop = engine::Tweens::PunchScale(_earnedCoins, {COINS_POP, COINS_POP, 0.f}, COINS_POP_SECONDS);
        // The wallet runs its counts on its own object; the pop only says when.
        if (CoinManager* wallet = CoinManager::Instance())
            pop.OnComplete(wallet, &CoinManager::UpdateEarnedCoinsOnVictory);
        // Returning here keeps the coin pass from starting another star tween, which ends the
        // chain.
        return;
    }
    if (_resultText) {
        const int tilt = Helper::RandomInt(TILT_MIN, TILT_MAX_EXCLUSIVE);
        // The angle is set outright, not added, so tilts do not build up from star to star.
        _resultText->transform()->SetLocalEulerAngles({0.f, 0.f, static_cast<float>(tilt)});
        engine::Tweens::PunchScale(_resultText, {STAR_POP, STAR_POP, 0.f}, STAR_POP_SECONDS);
    }
    const std::size_t index = static_cast<std::size_t>(i);
    // _stars may hold fewer than STAR_COUNT entries; an index past the end is treated like an
    // empty one.
    engine::GameObject* star = index < _stars.size() ? _stars[index].Get() : nullptr;
    // Counted before the check below; otherwise a missing star would make StarAnim call itself
    // forever with the same index.
    ++i;
    if (!star) {
        // A star missing from the scene data still counts, so the sequence reaches the coins.
        StarAnim();
        return;
    }
    if (auto* sound = star->GetComponent<engine::AudioSource>()) sound->Play();
    if (auto* image = star->GetComponent<engine::Image>()) image->SetColor(engine::Color::White());
    engine::Tweens::PunchScale(star, {STAR_POP, STAR_POP, 0.f}, STAR_POP_SECONDS)
        .OnComplete(this, &LevelComplete::StarAnim);
}

// The star chain does not call this itself; it hands over to the wallet.
void LevelComplete::AfterEarnedCoins() {
    StartRoutine(ShowButtons());
}

engine::Routine LevelComplete::ShowButtons() {
    // The unlock step comes before the first wait, so it is called one second before the claim
    // button appears and two before the home button.
    if (ItemManager* items = ItemManager::Instance()) items->UnlockItem(UNLOCK_STEP);
    co_await engine::WaitSeconds(BUTTON_GAP_SECONDS);
    Extentions::Show(_claimRewardsButton);
    co_await engine::WaitSeconds(BUTTON_GAP_SECONDS);
    Extentions::Show(_homeButton);
}

void LevelComplete::Reflect(engine::TypeBuilder<LevelComplete>& t) {
    t.Field("_resultText", &LevelComplete::_resultText)
        .Field("_claimRewardsButton", &LevelComplete::_claimRewardsButton)
        .Field("_homeButton", &LevelComplete::_homeButton)
        .Field("_objectivePanel", &LevelComplete::_objectivePanel)
        .Field("_victoryPanel", &LevelComplete::_victoryPanel)
        .Field("_background", &LevelComplete::_background)
        .Field("_earnedCoins", &LevelComplete::_earnedCoins)
        .Field("_starParticles", &LevelComplete::_starParticles)
        .Field("_stars", &LevelComplete::_stars)
        .Field("_unlockArea", &LevelComplete::_unlockArea)
        .Method("BackgroundAnim", &LevelComplete::BackgroundAnim)
        .Method("StarAnim", &LevelComplete::StarAnim)
        .Method("AfterEarnedCoins", &LevelComplete::AfterEarnedCoins);
}

}  // namespace BRELLIX
