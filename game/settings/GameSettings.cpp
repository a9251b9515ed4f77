/*
 * Keeps the sound and vibration flags in step with the player's save store, chooses which ad
 * identifiers to hand out and registers the asset's fields. Each switch setter writes the member
 * and the store together, and LoadStoredSwitches reads the same two keys back, so the text one
 * side writes must match what the other compares. The ad getters and the notification draw only
 * read members.
 */
#include "game/settings/GameSettings.h"

#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace BRELLIX {

namespace {
// The setters and the loader share these exact spellings. Changing one would make entries already
// saved under the old spelling fall back to the defaults.
const char* BoolText(bool v) { return v ? "True" : "False"; }
}  // namespace

// Changes only the flag and the stored entry; the caller pauses or resumes the audio listener
// itself.
void GameSettings::SetSoundStatus(bool value) {
    soundStatus = value;
    engine::PlayerPrefs::SetString("Sound", BoolText(value));
}

void GameSettings::SetVibrateStatue(bool value) {
    vibrateStatus = value;
    engine::PlayerPrefs::SetString("Vibrate", BoolText(value));
}

void GameSettings::LoadStoredSwitches() {
    // The two comparisons differ on purpose, so that odd text lands on each switch's default:
    // "abc" is not "True", so the sound-off flag stays false, and it is not "False" either, so
    // vibration comes out on.
    soundStatus = engine::PlayerPrefs::GetString("Sound", BoolText(false)) == BoolText(true);
    vibrateStatus = engine::PlayerPrefs::GetString("Vibrate", BoolText(true)) != BoolText(false);
}

// Reads the platform's name, not the productName field, so a different name in the asset does not
// change the file name.
std::string GameSettings::ShareImageName() const { return engine::Application::ProductName() + ".png"; }

// One switch, useTestAds, moves this getter and the next three to the test identifiers together.
// The AppLovin MAX getters do not look at it and return their configured values.
std::string GameSettings::GoogleMobileAdsInterstitialAdUnitId() const {
    return useTestAds ? TEST_INTERSTITIAL : googleMobileAdsInterstitialAndroid;
}
std::string GameSettings::GoogleMobileAdsRewardedAdUnitId() const {
    return useTestAds ? TEST_REWARDED : googleMobileAdsRewardedAndroid;
}
std::string GameSettings::GoogleMobileAdsBannerAdUnitId() const {
    return useTestAds ? TEST_BANNER : googleMobileAdsBannerAndroid;
}
std::string GameSettings::IronSourceAppKey() const { return useTestAds ? TEST_IRONSOURCE_APP_KEY : ironSourceAppKeyAndroid; }

Notification GameSettings::GetRandomNotification() const {
    // Guards the draw below, since an empty list has no valid index.
    if (notifications.empty()) return {};
    // Relies on the integer Range leaving out its upper bound: with three entries the index must
    // be 0, 1 or 2. The result is a copy, so changing it leaves the asset alone.
    return notifications[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(notifications.size())))];
}

// A new member needs its own entry here to be registered.
void GameSettings::Reflect(engine::AssetBuilder<GameSettings>& a) {
    a.Field("url_Android_PrivacyPolicy", &GameSettings::url_Android_PrivacyPolicy)
        .Field("url_iOS_PrivacyPolicy", &GameSettings::url_iOS_PrivacyPolicy)
        .Field("url_Android", &GameSettings::url_Android)
        .Field("url_iOS", &GameSettings::url_iOS)
        .Field("url_Android_MoreGames", &GameSettings::url_Android_MoreGames)
        .Field("url_iOS_MoreGames", &GameSettings::url_iOS_MoreGames)
        .Field("shareImage", &GameSettings::shareImage)
        .Field("shareMessage", &GameSettings::shareMessage)
        .Field("bundleIdentifier", &GameSettings::bundleIdentifier)
        .Field("productName", &GameSettings::productName)
        .Field("canShowAds", &GameSettings::canShowAds)
        .Field("adType", &GameSettings::adType)
        .Field("useTestAds", &GameSettings::useTestAds)
        .Field("googleMobileAdsInterstitialAndroid", &GameSettings::googleMobileAdsInterstitialAndroid)
        .Field("googleMobileAdsRewardedAndroid", &GameSettings::googleMobileAdsRewardedAndroid)
        .Field("googleMobileAdsBannerAndroid", &GameSettings::googleMobileAdsBannerAndroid)
        .Field("googleMobileAdsInterstitialiOS", &GameSettings::googleMobileAdsInterstitialiOS)
        .Field("googleMobileAdsRewardediOS", &GameSettings::googleMobileAdsRewardediOS)
        .Field("googleMobileAdsBanneriOS", &GameSettings::googleMobileAdsBanneriOS)
        .Field("appLovinSdkKey", &GameSettings::appLovinSdkKey)
        .Field("ironSourceAppKeyAndroid", &GameSettings::ironSourceAppKeyAndroid)
        .Field("ironSourceAppKeyiOS", &GameSettings::ironSourceAppKeyiOS)
        .Field("ironSourceAndroidGoogleAppKey", &GameSettings::ironSourceAndroidGoogleAppKey)
        .Field("appLovinMaxSdkKey", &GameSettings::appLovinMaxSdkKey)
        .Field("appLovinMaxInterstitialAndroid", &GameSettings::appLovinMaxInterstitialAndroid)
        .Field("appLovinMaxRewardedAndroid", &GameSettings::appLovinMaxRewardedAndroid)
        .Field("appLovinMaxBannerAndroid", &GameSettings::appLovinMaxBannerAndroid)
        .Field("appLovinMaxInterstitialiOS", &GameSettings::appLovinMaxInterstitialiOS)
        .Field("appLovinMaxRewardediOS", &GameSettings::appLovinMaxRewardediOS)
        .Field("appLovinMaxBanneriOS", &GameSettings::appLovinMaxBanneriOS)
        .Field("notifications", &GameSettings::notifications)
        .Field("notificationFireTimes", &GameSettings::notificationFireTimes);
}

}  // namespace BRELLIX
