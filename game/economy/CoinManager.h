// The player's coin wallet: keeps the balance in memory and in the save store, shows it in the
// total-coins label, credits the victory award and the rewarded bonus, and counts the earned-coins
// and total-coins labels up while the coin images fly.
#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace BRELLIX {

class CoinManager : public Singleton<CoinManager> {
public:
    // The balance for the whole process; it outlives scene reloads and is set by the wallet only.
    static inline int Coins = 0;

    static constexpr int VICTORY_COINS = 500;
    static constexpr int REWARD_COINS = 1000;
    static constexpr float SPEND_COUNT_SECONDS = 0.5f;
    static constexpr float TOTAL_COUNT_SECONDS = 1.f;
    // The registered name of the screen whose AfterEarnedCoins ends the victory earned count.
    static constexpr const char* LEVEL_COMPLETE_TYPE = "BRELLIX.LevelComplete";
    static constexpr const char* AFTER_EARNED_COINS = "AfterEarnedCoins";

    // Adds `coins` (negative to spend), saves, and counts the total label from the old balance.
    void UpdateCoins(int coins);
    // +500, saved at once; no label changes until the victory count-up runs.
    void AddCoinsOnVictory();
    void UpdateEarnedCoinsOnVictory();
    // +1000, saved, then the reward count-up.
    void AddCoinsOnReward();
    void UpdateEarnedCoinsOnReward();
    void UpdateEarnedCoinsText(float newValue);
    void UpdateTotalCoinsText(float newValue);

    engine::Text* CoinsText() const { return _coinsText.Get(); }
    engine::Text* EarnedCoinsText() const { return _earnedCoinsText.Get(); }

    // A plain decimal integer with an optional leading '-', nothing else; empty otherwise.
    static std::optional<int> ParsePlainInteger(std::string_view text);
    // The integer a counting label shows for a reported value: truncated towards zero, kept inside
    // the int range (a float near the int limit would not fit), 0 for a value that is not a number.
    static int TruncateToInt(float value);

    static void Reflect(engine::TypeBuilder<CoinManager>& t);

protected:
    void OnAwake() override;

private:
    // Earned count, coin flight and delayed total count of the victory and reward count-ups.
    void CountUp(float earnedFrom, float earnedTo, int amount, bool afterEarnedCoins);
    // The number the total label shows, or, when it shows no plain integer, the stored balance
    // less `amount`, so that the count still ends on the balance.
    int TotalCountStart(int amount) const;
    // A float holds whole numbers exactly only up to 2^24, so a count ends by writing its end value
    // as an integer: the label then always lands on the balance itself.
    void ShowTotal(int coins);

    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Text> _earnedCoinsText;
};

}  // namespace BRELLIX
