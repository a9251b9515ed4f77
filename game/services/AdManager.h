// Starts the ad service and hands the ad unit identifiers to the three formats on its object; holds the
// ads-off switch that every format consults and the switch to the network's public test units.
#pragma once

#include <string>

#include "engine/platform/MobileAds.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"
#include "game/services/BannerAds.h"
#include "game/services/InterstitialAds.h"
#include "game/services/RewardedAds.h"

namespace BRELLIX {

class AdManager : public Singleton<AdManager> {
public:
    static constexpr const char* TEST_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_REWARDED_ID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TEST_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";

    static inline engine::Ref<InterstitialAds> m_InterstitialAds;
    static inline engine::Ref<RewardedAds> m_RewardedAds;
    static inline engine::Ref<BannerAds> m_BannerAds;

    bool AreAdsOn() const { return !_disableAds; }
    // True while the ad manager is missing too: then the ads are simply off.
    static bool AdsOn();
    std::string InterstitialAdUnitId() const;
    std::string RewardedAdUnitId() const;
    std::string BannerAdUnitId() const;

    void Start() override;
    void OnInitCallback(const engine::InitializationStatus& initStatus);

    static void Reflect(engine::TypeBuilder<AdManager>& t);

protected:
    void OnAwake() override;

private:
    bool _useTestAds = true;
    bool _disableAds = false;
    std::string m_android_BannerAdUnitID;
    std::string m_android_InterstitialAdUnitID;
    std::string m_android_RewardedAdUnitID;
    std::string m_iOS_BannerAdUnitID;
    std::string m_iOS_InterstitialAdUnitID;
    std::string m_iOS_RewardedAdUnitID;
};

}  // namespace BRELLIX
