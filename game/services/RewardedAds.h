// The rewarded ad format: shows a rewarded ad on request and grants the reward of the request once the
// player has watched it to the end; without ads the reward is granted at once.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/platform/MobileAds.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class RewardedAds : public engine::Behaviour {
public:
    enum class RewardType : std::int32_t { ExtraCoins = 0, UnlockProp = 1, ClaimShape = 2, ChangeShape = 3 };

    ~RewardedAds() override;

    void Initialize(const std::string& adUnitId);
    void LoadRewarded();
    void ShowRewarded(RewardType rewardType);
    // Grants the reward of the current request.
    void RewardedAdClosed();
    // The service's handlers; they run on its worker thread and only set the flags.
    void HandleOnUserEarnedReward(const engine::Reward& reward);
    void HandleOnAdClosed();

    void Update() override;

    RewardType CurrentRewardType() const { return _rewardType; }
    bool HasAd() const { return _rewardedAd != nullptr; }
    bool HasLoadedAd() const { return _rewardedAd && _rewardedAd->IsLoaded(); }

private:
    void ClaimShape();
    void ChangeShape();

    std::atomic<bool> _isClosed{false};
    std::atomic<bool> _isRewarded{false};
    std::string _adUnitId;
    std::unique_ptr<engine::RewardedAd> _rewardedAd;
    RewardType _rewardType = RewardType::ExtraCoins;
};

const char* ToString(RewardedAds::RewardType type);

}  // namespace BRELLIX
