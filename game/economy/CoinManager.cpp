#include "game/economy/CoinManager.h"

#include <charconv>
#include <climits>
#include <string>

#include "engine/data/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/PlayerPrefsKey.h"

namespace BRELLIX {

int CoinManager::SaturatingAdd(int balance, int amount, bool* saturated) {
    const long long sum = static_cast<long long>(balance) + amount;
    const bool cut = sum > INT_MAX || sum < INT_MIN;
    if (saturated) *saturated = cut;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

std::optional<int> CoinManager::ParsePlainInteger(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void CoinManager::OnAwake() {}
void CoinManager::UpdateCoins(int) {}
void CoinManager::AddCoinsOnVictory() {}
void CoinManager::UpdateEarnedCoinsOnVictory() {}
void CoinManager::AddCoinsOnReward() {}
void CoinManager::UpdateEarnedCoinsOnReward() {}
void CoinManager::UpdateEarnedCoinsText(float) {}
void CoinManager::UpdateTotalCoinsText(float) {}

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
