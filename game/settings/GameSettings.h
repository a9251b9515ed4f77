// The game's one settings asset: the sound and vibration switches, the outgoing links, share
// content, ad identifiers with a test switch and local-notification texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/render/Texture2D.h"
#include "game/core/SingletonScriptable.h"
#include "game/settings/AdType.h"
#include "game/settings/Notification.h"

namespace BRELLIX {

class GameSettings : public SingletonScriptable<GameSettings> {
public:
    static constexpr const char* PLACEHOLDER_URL = "https://example.com/";
    static constexpr const char* TEST_INTERSTITIAL = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* TEST_REWARDED = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TEST_BANNER = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* TEST_IRONSOURCE_APP_KEY = "85460dcd";

    // True while sound is off (the audio listener paused); writing stores "True"/"False" under "Sound".
    bool SoundStatus() const { return soundStatus; }
    void SetSoundStatus(bool value);
    // True while haptic feedback is on; writing stores "True"/"False" under "Vibrate".
    bool VibrateStatue() const { return vibrateStatus; }
    void SetVibrateStatue(bool value);
    // Takes both switches from the save store ("Sound" and "Vibrate", "True"/"False"); a missing or
    // unreadable entry gives the default: sound on, vibration on.
    void LoadStoredSwitches();

    const std::string& PrivacyPolicy() const { return url_Android_PrivacyPolicy; }
    const std::string& AppUrl() const { return url_Android; }
    const std::string& MoreGames() const { return url_Android_MoreGames; }
    // "<product name>.png", from the product name the platform reports now.
    std::string ShareImageName() const;

    std::string GoogleMobileAdsInterstitialAdUnitId() const;
    std::string GoogleMobileAdsRewardedAdUnitId() const;
    std::string GoogleMobileAdsBannerAdUnitId() const;
    std::string IronSourceAppKey() const;
    const std::string& AppLovinMaxInterstitialAdUnitId() const { return appLovinMaxInterstitialAndroid; }
    const std::string& AppLovinMaxRewardedAdUnitId() const { return appLovinMaxRewardedAndroid; }
    const std::string& AppLovinMaxBannerAdUnitId() const { return appLovinMaxBannerAndroid; }

    // A notification drawn uniformly with the engine's random source; an empty one when there are none.
    Notification GetRandomNotification() const;

    static void Reflect(engine::AssetBuilder<GameSettings>& a);

    std::string url_Android_PrivacyPolicy = PLACEHOLDER_URL;
    std::string url_iOS_PrivacyPolicy = PLACEHOLDER_URL;
    std::string url_Android = PLACEHOLDER_URL;
    std::string url_iOS = PLACEHOLDER_URL;
    std::string url_Android_MoreGames = PLACEHOLDER_URL;
    std::string url_iOS_MoreGames = PLACEHOLDER_URL;
    std::shared_ptr<engine::Texture2D> shareImage;
    std::string shareMessage = "Hey, Check this game out.";
    std::string bundleIdentifier;
    std::string productName;
    bool canShowAds = false;
    AdType adType = AdType::IronSourceMediation;
    bool useTestAds = false;
    std::string googleMobileAdsInterstitialAndroid;
    std::string googleMobileAdsRewardedAndroid;
    std::string googleMobileAdsBannerAndroid;
    std::string googleMobileAdsInterstitialiOS;
    std::string googleMobileAdsRewardediOS;
    std::string googleMobileAdsBanneriOS;
    std::string appLovinSdkKey;
    std::string ironSourceAppKeyAndroid;
    std::string ironSourceAppKeyiOS;
    std::string ironSourceAndroidGoogleAppKey;
    std::string appLovinMaxSdkKey;
    std::string appLovinMaxInterstitialAndroid;
    std::string appLovinMaxRewardedAndroid;
    std::string appLovinMaxBannerAndroid;
    std::string appLovinMaxInterstitialiOS;
    std::string appLovinMaxRewardediOS;
    std::string appLovinMaxBanneriOS;
    std::vector<Notification> notifications;
    std::vector<double> notificationFireTimes;

private:
    // Not stored with the asset; `LoadStoredSwitches` takes them from the save store at every launch.
    bool soundStatus = false;
    bool vibrateStatus = false;
};

}  // namespace BRELLIX
