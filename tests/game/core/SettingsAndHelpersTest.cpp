// The settings asset's properties and the shared helper operations.
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/settings/FireTime.h"
#include "game/settings/GameSettings.h"
#include "game/util/Extentions.h"
#include "game/util/Helper.h"

using namespace engine;
using BRELLIX::Extentions;
using BRELLIX::GameSettings;
using BRELLIX::Helper;

namespace {

// Checks values that GameSettings derives from its fields, then the small number, text, distance
// and visibility functions in Helper and Extentions. Most tests set fields or pass plain values
// and compare the result straight away. Those that use preferences or game objects create an
// Engine first, which stays alive until the test ends.
TEST(GameSettingsProperties, TestSwitchPicksGooglesPublicTestUnits) {
    GameSettings s;
    s.googleMobileAdsInterstitialAndroid = "real-i";
    s.googleMobileAdsRewardedAndroid = "real-r";
    s.googleMobileAdsBannerAndroid = "";
    s.ironSourceAppKeyAndroid = "realkey";
    s.useTestAds = true;
    EXPECT_EQ(s.GoogleMobileAdsInterstitialAdUnitId(), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(s.GoogleMobileAdsRewardedAdUnitId(), "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(s.GoogleMobileAdsBannerAdUnitId(), "ca-app-pub-3940256099942544/6300978111");
    // The stored key "realkey" has seven characters, so a size of eight shows that another key is
    // returned while the switch is on.
    EXPECT_EQ(s.IronSourceAppKey().size(), 8u);
    s.useTestAds = false;
    EXPECT_EQ(s.GoogleMobileAdsInterstitialAdUnitId(), "real-i");
    EXPECT_EQ(s.GoogleMobileAdsRewardedAdUnitId(), "real-r");
    // With the switch off, an empty field comes back empty and does not fall back to the test
    // unit.
    EXPECT_EQ(s.GoogleMobileAdsBannerAdUnitId(), "");
    EXPECT_EQ(s.IronSourceAppKey(), "realkey");
}

TEST(GameSettingsProperties, SwitchesWriteTheirTextsAndLinksAreTheAndroidOnes) {
    Engine e;
    // The two setters below write into PlayerPrefs, so it is opened before them.
    PlayerPrefs::OpenInMemory();
    GameSettings s;
    s.url_Android = "https://store.example/app";
    s.url_iOS = "https://ios.example/app";
    s.SetSoundStatus(true);
    s.SetVibrateStatue(false);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "True");
    EXPECT_EQ(PlayerPrefs::GetString("Vibrate"), "False");
    EXPECT_TRUE(s.SoundStatus());
    EXPECT_EQ(s.AppUrl(), "https://store.example/app");
    s.productName = "Ignored";
    Application::SetProductName("Reported");
    EXPECT_EQ(s.ShareImageName(), "Reported.png");
    PlayerPrefs::Close();
}

TEST(GameSettingsProperties, FireTimeDelayAddsAllThreeParts) {
    // The parts are seconds, minutes and hours in that order: 30 + 2 * 60 + 1 * 3600 = 3750
    // seconds.
    BRELLIX::FireTime t{30, 2, 1};
    auto before = BRELLIX::DateTime::Now();
    auto at = t.Delay();
    auto after = BRELLIX::DateTime::Now();
    const std::int64_t expected = (3600 + 120 + 30) * BRELLIX::DateTime::TICKS_PER_SECOND;
    // Delay reads the clock somewhere between the two readings, so the earlier one gives a lower
    // bound and the later one an upper bound, however long the call takes.
    EXPECT_GE(at.Ticks() - before.Ticks(), expected);
    EXPECT_LE(at.Ticks() - after.Ticks(), expected);
}

TEST(GameSettingsProperties, ARandomNotificationFromAListOfOneIsThatOne) {
    GameSettings s;
    s.notifications = {{"Come back", "Letters miss you"}};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.GetRandomNotification().title, "Come back");
    s.notifications.clear();
    EXPECT_EQ(s.GetRandomNotification().title, "");
}

TEST(Helpers, DigitCount) {
    struct Case {
        int value, digits;
    } cases[] = {{0, 0}, {7, 1}, {9, 1}, {10, 2}, {-45, 2}, {1000, 4}, {std::numeric_limits<int>::min(), 10}};
    for (auto c : cases) EXPECT_EQ(Helper::DigitCount(c.value), c.digits) << c.value;
}

TEST(Helpers, RandomIntExcludesItsMaximum) {
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Helper::RandomInt(0, 1), 0);
}

TEST(Helpers, JoinToStringTrimsSeparatorCharacters) {
    EXPECT_EQ(Extentions::JoinToString(std::vector<int>{0, 2, 4}, ","), "0,2,4");
    EXPECT_EQ(Extentions::JoinToString(std::vector<int>{}, ","), "");
    // The separator also acts as a set of characters to strip from the end: 10 and 20 join as
    // "100,20", and dropping the final 0 leaves "100,2".
    EXPECT_EQ(Extentions::JoinToString(std::vector<int>{10, 20}, "0,"), "100,2");
}

TEST(Helpers, NearestObjectPrefersTheFirstAmongEquals) {
    Engine e;
    auto* source = GameObject::Create("s")->transform();
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto* far = GameObject::Create("far")->transform();
    a->SetPosition({1, 0, 0});
    b->SetPosition({-1, 0, 0});
    far->SetPosition({5, 0, 0});
    // Both a and b are at distance 1, so list order decides. Putting far first shows that the
    // result is not simply the first entry.
    EXPECT_EQ(Helper::FindNearestObject(source, std::vector<Transform*>{far, a, b}), a);
    EXPECT_EQ(Helper::FindNearestObject(source, std::vector<Transform*>{}), nullptr);
    EXPECT_FLOAT_EQ(Extentions::DistanceTo(a, a), 0.f);
    // Two equal positions have no direction; the result is the zero vector, not a division by a
    // zero length.
    EXPECT_EQ(Extentions::DirectionTo(a, a), Vector3::Zero());
    EXPECT_EQ(Extentions::DirectionTo(source, far), Vector3::Right());
}

TEST(Helpers, ShowAndHide) {
    Engine e;
    auto* go = GameObject::Create("panel");
    Extentions::Hide(go);
    Extentions::Hide(go);
    EXPECT_FALSE(go->ActiveSelf());
    Extentions::Show(go->transform());
    EXPECT_TRUE(go->ActiveSelf());
    std::vector<Ref<GameObject>> list{go, GameObject::Create("other")};
    Extentions::Hide(list);
    EXPECT_FALSE(list[1]->ActiveSelf());
}

}  // namespace
