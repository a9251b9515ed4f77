/*
 * Starts the mobile ads library and then the interstitial, rewarded and banner components found on
 * the same object. OnAwake looks the components up, Start launches the asynchronous start-up, and
 * its callback passes each component the ad unit id chosen by _useTestAds.
 */
#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"

namespace BRELLIX {

// A component that is absent leaves its reference empty, and OnInitCallback then skips that kind
// of ad.
void AdManager::OnAwake() {
    m_InterstitialAds = GetComponent<InterstitialAds>();
    m_RewardedAds = GetComponent<RewardedAds>();
    m_BannerAds = GetComponent<BannerAds>();
}

// Can be asked at any time: with no manager alive the answer is false.
bool AdManager::AdsOn() {
    AdManager* manager = Instance();
    return manager && manager->AreAdsOn();
}

void AdManager::Start() {
    // Leaving here means the callback is not registered either, so this class initializes none of
    // the ad components.
    if (_disableAds) return;
    // The start-up may complete after a scene reload has destroyed this manager.
    engine::Ref<AdManager> self(this);
    // The lambda holds a copy of the reference, not a raw this, and Get is checked when the
    // callback runs.
    engine::MobileAds::Initialize([self](const engine::InitializationStatus& status) {
        if (AdManager* manager = self.Get()) manager->OnInitCallback(status);
    });
}

std::string AdManager::InterstitialAdUnitId() const {
    return _useTestAds ? TEST_INTERSTITIAL_ID : m_android_InterstitialAdUnitID;
}
std::string AdManager::RewardedAdUnitId() const {
    return _useTestAds ? TEST_REWARDED_ID : m_android_RewardedAdUnitID;
}
std::string AdManager::BannerAdUnitId() const {
    return _useTestAds ? TEST_BANNER_ID : m_android_BannerAdUnitID;
}

void AdManager::OnInitCallback(const engine::InitializationStatus& initStatus) {
    for (const auto& [name, status] : initStatus.GetAdapterStatusMap()) {
        if (status.InitializationState == engine::AdapterState::NotReady) {
            engine::Log::Info("Adapter: " + name + " not ready.");
        } else if (status.InitializationState == engine::AdapterState::Ready) {
            engine::Log::Info("Adapter: " + name + " is initialized.");
            // The ad components are started only from this branch, so if no adapter reports Ready
            // none of them is initialized.
            if (InterstitialAds* interstitial = m_InterstitialAds.Get()) interstitial->Initialize(InterstitialAdUnitId());
            if (RewardedAds* rewarded = m_RewardedAds.Get()) rewarded->Initialize(RewardedAdUnitId());
            if (BannerAds* banner = m_BannerAds.Get()) banner->Initialize(BannerAdUnitId());
        }
    }
}

void AdManager::Reflect(engine::TypeBuilder<AdManager>& t) {
    t.Field("_dontDestroyOnLoad", &AdManager::_dontDestroyOnLoad)
        .Field("_useTestAds", &AdManager::_useTestAds)
        .Field("_disableAds", &AdManager::_disableAds)
        .Field("m_android_BannerAdUnitID", &AdManager::m_android_BannerAdUnitID)
        .Field("m_android_InterstitialAdUnitID", &AdManager::m_android_InterstitialAdUnitID)
        .Field("m_android_RewardedAdUnitID", &AdManager::m_android_RewardedAdUnitID)
        .Field("m_iOS_BannerAdUnitID", &AdManager::m_iOS_BannerAdUnitID)
        .Field("m_iOS_InterstitialAdUnitID", &AdManager::m_iOS_InterstitialAdUnitID)
        .Field("m_iOS_RewardedAdUnitID", &AdManager::m_iOS_RewardedAdUnitID);
}

}  // namespace BRELLIX
