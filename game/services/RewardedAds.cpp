#include "game/services/RewardedAds.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/services/AdManager.h"
#include "game/ui/AlertManager.h"

namespace BRELLIX {

namespace {
constexpr const char* CLAIM_REWARDS_BUTTON = "ClaimRewardsButton";
constexpr const char* AD_NOT_AVAILABLE = "ad not available";
}  // namespace

const char* ToString(RewardedAds::RewardType type) {
    switch (type) {
        case RewardedAds::RewardType::ExtraCoins: return "ExtraCoins";
        case RewardedAds::RewardType::UnlockProp: return "UnlockProp";
        case RewardedAds::RewardType::ClaimShape: return "ClaimShape";
        case RewardedAds::RewardType::ChangeShape: return "ChangeShape";
    }
    return "?";
}

RewardedAds::~RewardedAds() = default;

void RewardedAds::Initialize(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    LoadRewarded();
}

void RewardedAds::LoadRewarded() {
    // Dropping the previous object destroys it: none of its handlers runs after this line.
    _rewardedAd = std::make_unique<engine::RewardedAd>(_adUnitId);
    _rewardedAd->OnAdClosed([this] { HandleOnAdClosed(); });
    _rewardedAd->OnUserEarnedReward([this](const engine::Reward& reward) { HandleOnUserEarnedReward(reward); });
    _rewardedAd->LoadAd(engine::AdRequest{});
}

void RewardedAds::ShowRewarded(RewardType rewardType) {
    _rewardType = rewardType;
    if (!AdManager::AdsOn()) {
        RewardedAdClosed();
        return;
    }
    if (_rewardedAd && _rewardedAd->IsLoaded()) {
        if (rewardType == RewardType::ExtraCoins) {
            if (engine::GameObject* claim = engine::GameObject::Find(CLAIM_REWARDS_BUTTON)) {
                if (auto* button = claim->GetComponent<engine::Button>()) button->SetInteractable(false);
                if (auto* animator = claim->GetComponent<engine::Animator>()) animator->SetEnabled(false);
                claim->transform()->SetLocalScale({1.f, 1.f, 1.f});
            }
        }
        _rewardedAd->SetCustomData(ToString(rewardType));
        _rewardedAd->Show();
        return;
    }
    if (AlertManager* alerts = AlertManager::Instance()) alerts->Alert(AD_NOT_AVAILABLE);
    LoadRewarded();
}

void RewardedAds::RewardedAdClosed() {
    switch (_rewardType) {
        case RewardType::UnlockProp:
            break;
        case RewardType::ExtraCoins:
        case RewardType::ClaimShape:
        case RewardType::ChangeShape:
            engine::Log::Info(std::string("RewardedAds: reward ") + ToString(_rewardType) + " granted.");
            break;
    }
}

void RewardedAds::HandleOnUserEarnedReward(const engine::Reward&) {
    _isClosed.store(true);
    _isRewarded.store(true);
}

void RewardedAds::HandleOnAdClosed() {
    _isClosed.store(true);
}

void RewardedAds::Update() {
    if (!_isClosed.load()) return;
    if (_isRewarded.load()) {
        RewardedAdClosed();
        _isRewarded.store(false);
    }
    _isClosed.store(false);
}

}  // namespace BRELLIX
