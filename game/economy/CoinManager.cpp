/*
 * Changes the balance and saves it at once, then lets the labels catch up through tweens. The Add
 * methods credit coins, while the count-ups only animate, so a victory needs AddCoinsOnVictory
 * before UpdateEarnedCoinsOnVictory. CountUp runs the earned label during the coin spawn and the
 * total label after the coins have landed, with both times taken from the animator. The total
 * count starts from what the label shows, so the label must still hold the old total when it is
 * set up.
 */
#include "game/economy/CoinManager.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/CallbackList.h"
#include "engine/data/Registry.h"
#include "engine/data/TypeInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/SavedCount.h"
#include "game/economy/CoinAnimator.h"

namespace BRELLIX {

namespace {

struct CountTimes {
    float spawn;    // D × A
    float arrival;  // T + (D × A + 1)
};

// Read from the animator each time they are needed; its initial settings when there is none.
CountTimes ReadTimes() {
    if (const CoinAnimator* animator = CoinAnimator::Instance())
        return {animator->SpawnTimeDelay(), animator->Delay()};
    // With the default settings this gives 2 seconds for spawning and 3.2 for arrival.
    return {CoinAnimator::SpawnTimeDelay(CoinAnimator::DEFAULT_AMOUNT, CoinAnimator::DEFAULT_DELAY),
            CoinAnimator::Delay(CoinAnimator::DEFAULT_AMOUNT, CoinAnimator::DEFAULT_DELAY,
                                CoinAnimator::DEFAULT_TIME_TO_REACH_DESTINATION)};
}

void Save() { engine::PlayerPrefs::SetInt(PlayerPrefsKey::COINS, CoinManager::Coins); }

}  // namespace

std::optional<int> CoinManager::ParsePlainInteger(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" stops early and is refused, and a number too large for
    // int fails with an error code.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int CoinManager::TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // Done in double because INT_MAX has no exact float form, and converting an out-of-range value
    // to int is undefined behaviour.
    const double t = std::trunc(static_cast<double>(value));
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(t);
}

void CoinManager::OnAwake() {
    Coins = SavedCount::Read(PlayerPrefsKey::COINS);
    if (_coinsText) _coinsText->SetText(std::to_string(Coins));
}

void CoinManager::UpdateCoins(int coins) {
    // Taken before the balance changes, as the label counts from here.
    const int old = Coins;
    Coins = SavedCount::Add(PlayerPrefsKey::COINS, old, coins);
    Save();
    // Stops counts already running on this object, including those from CountUp, which would
    // otherwise write to the same label as the new one.
    engine::Tweens::Kill(gameObject());
    // The end value is captured now, so a later change of Coins does not alter where this count
    // lands.
    engine::Tweens::Value(gameObject(), static_cast<float>(old), static_cast<float>(Coins), SPEND_COUNT_SECONDS)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(this, &CoinManager::UpdateTotalCoinsText)
        .OnComplete(this, [this, end = Coins] { ShowTotal(end); });
}

void CoinManager::AddCoinsOnVictory() {
    Coins = SavedCount::Add(PlayerPrefsKey::COINS, Coins, VICTORY_COINS);
    Save();
}

void CoinManager::UpdateEarnedCoinsOnVictory() {
    // Credits nothing; the earned label goes from 0 to 500 and the total rises by the same 500.
    CountUp(0.f, static_cast<float>(VICTORY_COINS), VICTORY_COINS, true);
}

void CoinManager::AddCoinsOnReward() {
    Coins = SavedCount::Add(PlayerPrefsKey::COINS, Coins, REWARD_COINS);
    Save();
    UpdateEarnedCoinsOnReward();
}

void CoinManager::UpdateEarnedCoinsOnReward() {
    // The earned label carries on from the victory award, 500 to 1500, while the total label rises
    // by the bonus of 1000 alone.
    CountUp(static_cast<float>(VICTORY_COINS), static_cast<float>(VICTORY_COINS + REWARD_COINS), REWARD_COINS,
            false);
}

// With the animator's defaults, the earned label counts from 0 to 2 seconds and the total label
// from 3.2 to 4.2. The balance has to be credited beforehand, because the fallback in
// TotalCountStart subtracts the amount from it.
void CoinManager::CountUp(float earnedFrom, float earnedTo, int amount, bool afterEarnedCoins) {
    const CountTimes times = ReadTimes();
    engine::Tween earned = engine::Tweens::Value(gameObject(), earnedFrom, earnedTo, times.spawn)
                               .SetEase(engine::Ease::Linear)
                               .OnUpdate(this, &CoinManager::UpdateEarnedCoinsText);
    if (afterEarnedCoins) {
        // The screen is found now, when the count is set up, and called by name when it ends.
        if (engine::Component* screen = engine::FindObjectOfTypeNamed(LEVEL_COMPLETE_TYPE)) {
            // The lambda holds a Ref to the screen's object, not a raw pointer, since the screen
            // may be gone by the time the count ends.
            engine::Ref<engine::GameObject> target(screen->gameObject());
            earned.OnComplete(this, [target] {
                engine::Callback{target, LEVEL_COMPLETE_TYPE, AFTER_EARNED_COINS}.Invoke();
            });
        }
    }

    if (auto* animator = CoinAnimator::Instance()) animator->AnimateCoins();

    // Take a balance of 1200 raised to 1700 by a victory: the label still reads 1200, so the count
    // runs from 1200 to 1700.
    const int start = TotalCountStart(amount);
    const int end = SavedCount::Add(PlayerPrefsKey::COINS, start, amount);
    const CountTimes later = ReadTimes();
    engine::Tweens::Value(gameObject(), static_cast<float>(start), static_cast<float>(end), TOTAL_COUNT_SECONDS)
        .SetDelay(later.arrival)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(this, &CoinManager::UpdateTotalCoinsText)
        .OnComplete(this, [this, end] { ShowTotal(end); });
}

void CoinManager::ShowTotal(int coins) {
    if (_coinsText) _coinsText->SetText(std::to_string(coins));
}

int CoinManager::TotalCountStart(int amount) const {
    if (_coinsText)
        if (std::optional<int> shown = ParsePlainInteger(_coinsText->GetText())) return *shown;
    // For the same victory with an unreadable label, 1700 - 500 again gives 1200.
    const int start = SavedCount::Add(PlayerPrefsKey::COINS, Coins, -amount);
    engine::Log::Warning("CoinManager: the total-coins label shows no plain number (\"" +
                         (_coinsText ? _coinsText->GetText() : std::string("no label")) + "\"); counting from " +
                         std::to_string(start));
    return start;
}

// Fractions are cut off, so 250.7 shows as "+250". The plus sign belongs to this label alone;
// ParsePlainInteger would refuse it in the total label.
void CoinManager::UpdateEarnedCoinsText(float newValue) {
    if (_earnedCoinsText) _earnedCoinsText->SetText("+" + std::to_string(TruncateToInt(newValue)));
}

void CoinManager::UpdateTotalCoinsText(float newValue) {
    if (_coinsText) _coinsText->SetText(std::to_string(TruncateToInt(newValue)));
}

// Coins is static and comes from the save store in OnAwake, so it is not listed among the fields.
void CoinManager::Reflect(engine::TypeBuilder<CoinManager>& t) {
    t.Field("_dontDestroyOnLoad", &CoinManager::_dontDestroyOnLoad)
        .Field("_coinsText", &CoinManager::_coinsText)
        .Field("_earnedCoinsText", &CoinManager::_earnedCoinsText)
        .Method("UpdateCoins", &CoinManager::UpdateCoins)
        .Method("AddCoinsOnVictory", &CoinManager::AddCoinsOnVictory)
        .Method("UpdateEarnedCoinsOnVictory", &CoinManager::UpdateEarnedCoinsOnVictory)
        .Method("AddCoinsOnReward", &CoinManager::AddCoinsOnReward)
        .Method("UpdateEarnedCoinsOnReward", &CoinManager::UpdateEarnedCoinsOnReward)
        .Method("UpdateEarnedCoinsText", &CoinManager::UpdateEarnedCoinsText)
        .Method("UpdateTotalCoinsText", &CoinManager::UpdateTotalCoinsText);
}

}  // namespace BRELLIX
