/*
 * Passes each ad command to the format component that AdManager holds in a static reference, and
 * does nothing while that reference is empty.
 */
#include "game/services/AdViewer.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/services/AdManager.h"

namespace BRELLIX {

void AdViewer::ShowInterstitial() {
    if (InterstitialAds* interstitial = AdManager::m_InterstitialAds.Get()) interstitial->ShowInterstitial();
}

void AdViewer::ShowRewarded(RewardedAds::RewardType rewardType) {
    if (RewardedAds* rewarded = AdManager::m_RewardedAds.Get()) rewarded->ShowRewarded(rewardType);
}

void AdViewer::ShowRewarded(int rewardType) {
    // ChangeShape has the highest value and serves as the upper bound: 3 passes, while 4 or -1 is
    // logged and dropped before the cast.
    if (rewardType < 0 || rewardType > static_cast<int>(RewardedAds::RewardType::ChangeShape)) {
        engine::Log::Warning("AdViewer: no reward type " + std::to_string(rewardType) + ".");
        return;
    }
    ShowRewarded(static_cast<RewardedAds::RewardType>(rewardType));
}

void AdViewer::ToggleBanner(bool state) {
    BannerAds* banner = AdManager::m_BannerAds.Get();
    // LoadBanner is skipped at start-up when ads are off, so there may be no view to show or hide.
    if (!banner || !banner->HasView()) return;
    if (state)
        banner->ShowBanner();
    else
        banner->HideBanner();
}

void AdViewer::Reflect(engine::TypeBuilder<AdViewer>& t) {
    // ShowRewarded is overloaded, so the cast has to pick the int form.
    t.Method("ShowInterstitial", &AdViewer::ShowInterstitial)
        .Method("ShowRewarded", static_cast<void (AdViewer::*)(int)>(&AdViewer::ShowRewarded))
        .Method("ToggleBanner", &AdViewer::ToggleBanner);
}

}  // namespace BRELLIX
