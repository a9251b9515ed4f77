// The settings panel's component on a small scene: the stored switches applied at start (a fault
// mended: they used to be written and never read), the two toggles with their stored texts, the
// switch looks, the three links, and the settings asset the game ships.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/data/AssetRoot.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneTypes.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsManager.h"
#include "tests/game/words/TempAssets.h"

namespace {

using BRELLIX::GameSettings;
using BRELLIX::SettingsManager;
using engine::PlayerPrefs;

// Runs the settings component against a small asset and scene written for the test, then checks
// the stored preferences, the engine's audio and haptics switches and the visible looks against
// each other. The fixture records launches and trace lines instead of letting them reach the
// system. A test prepares preferences or asset first, then calls Start, since the stored state is
// applied there, and only then toggles or opens links. The last test leaves the fixture aside and
// loads the asset from the source tree.
constexpr const char* ASSET = R"({"type": "BRELLIX.GameSettings", "fields": {
  "url_Android_PrivacyPolicy": "https://example.com/test/privacy", "url_iOS_PrivacyPolicy": "https://example.com/ios",
  "url_Android": "https://example.com/test/store", "url_iOS": "https://example.com/ios",
  "url_Android_MoreGames": "https://example.com/test/more", "url_iOS_MoreGames": "https://example.com/ios"}})";

constexpr const char* SCENE = R"(
  {"id": "settings", "name": "Settings", "components": [{"type": "BRELLIX.SettingsManager"}]},
  {"name": "SoundToggle", "components": [{"type": "BRELLIX.SettingsSwitchView", "fields": {"_switch": "Sound",
    "_onLook": {"ref": "soundOn"}, "_offLook": {"ref": "soundOff"}}}], "children": [
    {"id": "soundOn", "name": "SoundOn"}, {"id": "soundOff", "name": "SoundOff"}]},
  {"name": "VibrationToggle", "components": [{"type": "BRELLIX.SettingsSwitchView", "fields": {"_switch": "Vibration",
    "_onLook": {"ref": "vibrationOn"}, "_offLook": {"ref": "vibrationOff"}}}], "children": [
    {"id": "vibrationOn", "name": "VibrationOn"}, {"id": "vibrationOff", "name": "VibrationOff"}]}
)";

// Holds the recorders for launches and trace lines, and helpers that read the panel's state back.
class SettingsPanelTest : public gametest::TempAssets {
protected:
    void SetUp() override {
        TempAssets::SetUp();
        std::filesystem::create_directories(_root / "resources");
        Write("resources/GameSettings.json", ASSET);
        // The settings are a shared instance, so one loaded by an earlier test is dropped and the
        // asset just written is the one found.
        GameSettings::ResetForTests();
        // Notes the command and reports success, so no browser starts and a test can look at the
        // exact arguments.
        engine::Application::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        engine::Trace::CaptureTo(&trace);
    }
    void TearDown() override {
        // The trace writes into a member of this fixture, so it is detached before that member
        // goes away.
        engine::Trace::CaptureTo(nullptr);
        // Keeps the test asset's values from reaching the next test through the shared instance.
        GameSettings::ResetForTests();
        TempAssets::TearDown();
    }
    // Loads the scene and runs its first frame, where the panel's owner starts.
    void Start() {
        ASSERT_TRUE(LoadScene("Settings", SCENE)) << engine::Engine::Get().Scenes().LastError();
        Run(kDt);
    }
    SettingsManager* Manager() const { return engine::FindObjectOfType<SettingsManager>(); }
    // Looks through inactive objects too, since a hidden look is one of the answers. Unlike a
    // plain false, a misspelt name is reported as a failure.
    bool Shown(const char* name) const {
        for (auto* t : engine::FindObjectsOfType<engine::Transform>(true))
            if (t->gameObject()->Name() == name) return t->gameObject()->ActiveSelf();
        ADD_FAILURE() << "no " << name;
        return false;
    }
    // Every trace line is a JSON object; the comparison adds 1 for a haptic line and 0 for another
    // kind.
    int HapticLines() const {
        int n = 0;
        for (const std::string& line : trace) n += nlohmann::json::parse(line)["kind"] == "haptic";
        return n;
    }
    // Keeps the order in which the listener changed, so a test can check the first and second
    // change apart.
    std::vector<nlohmann::json> ListenerLines() const {
        std::vector<nlohmann::json> out;
        for (const std::string& line : trace) {
            auto j = nlohmann::json::parse(line);
            if (j["kind"] == "audio" && j["event"] == "listener") out.push_back(j);
        }
        return out;
    }

    std::vector<std::vector<std::string>> launched;
    // Collects from SetUp onwards and is not cleared in between, so the counts are totals for the
    // test.
    std::vector<std::string> trace;
};

TEST_F(SettingsPanelTest, StoredSwitchesAreAppliedAndShownAtStart) {
    // An empty optional means the key isn't stored at all. The two keys have opposite senses:
    // "True" under Sound means silent, "True" under Vibrate means on, so "both off" stores "True"
    // and "False".
    struct Case {
        const char* name;
        std::optional<std::string> sound, vibrate;
        bool paused, haptics;
    } cases[] = {
        {"fresh install: sound on, vibration on", std::nullopt, std::nullopt, false, true},
        {"both off", "True", "False", true, false},
        {"both on, stored", "False", "True", false, true},
        {"sound off only", "True", std::nullopt, true, true},
        {"unreadable texts give the defaults", "yes", "off", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the keys of the row before are removed first.
        PlayerPrefs::DeleteAll();
        if (c.sound) PlayerPrefs::SetString("Sound", *c.sound);
        if (c.vibrate) PlayerPrefs::SetString("Vibrate", *c.vibrate);
        // The switches of an earlier launch, left in the asset, must not leak into this one.
        engine::AudioListener::SetPause(!c.paused);
        engine::Haptics::SetEnabled(!c.haptics);
        // Loads the scene again for each row, while the settings instance from the first row may
        // still be in use.
        Start();
        EXPECT_EQ(engine::AudioListener::Pause(), c.paused);
        EXPECT_EQ(engine::Haptics::Enabled(), c.haptics);
        EXPECT_EQ(GameSettings::Instance()->SoundStatus(), c.paused);
        EXPECT_EQ(GameSettings::Instance()->VibrateStatue(), c.haptics);
        EXPECT_EQ(Shown("SoundOn"), !c.paused);
        EXPECT_EQ(Shown("SoundOff"), c.paused);
        EXPECT_EQ(Shown("VibrationOn"), c.haptics);
        EXPECT_EQ(Shown("VibrationOff"), !c.haptics);
        // A default that was applied must not be stored: with no key before the start there is
        // none after it.
        EXPECT_EQ(PlayerPrefs::HasKey("Sound"), c.sound.has_value()) << "reading writes nothing";
    }
}

// Toggles twice, so that both directions are checked in the listener, the stored text and the
// looks.
TEST_F(SettingsPanelTest, SoundToggleFlipsTheListenerAndStoresItsPauseState) {
    Start();
    ASSERT_FALSE(engine::AudioListener::Pause());
    Manager()->ToggleSound();
    // The looks are read after a frame, which gives the views time to follow the switch.
    Run(kDt);
    EXPECT_TRUE(engine::AudioListener::Pause());
    EXPECT_TRUE(GameSettings::Instance()->SoundStatus());
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "True") << "the stored value is the pause state: True is silent";
    EXPECT_FALSE(Shown("SoundOn"));
    EXPECT_TRUE(Shown("SoundOff"));
    Manager()->ToggleSound();
    Run(kDt);
    EXPECT_FALSE(engine::AudioListener::Pause());
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "False");
    EXPECT_TRUE(Shown("SoundOn"));
    auto lines = ListenerLines();
    // Two toggles, two lines: the start applied a state without adding one of its own.
    ASSERT_EQ(lines.size(), 2u) << "one trace line per change of the listener";
    EXPECT_EQ(lines[0]["paused"], true);
    EXPECT_EQ(lines[1]["paused"], false);
}

// Goes off and on again, and proves the switch by asking for a haptic in each state.
TEST_F(SettingsPanelTest, VibrationToggleSwitchesHapticsAndStoresTheFlag) {
    Start();
    ASSERT_TRUE(engine::Haptics::Enabled());
    Manager()->ToggleVibrate();
    Run(kDt);
    EXPECT_EQ(PlayerPrefs::GetString("Vibrate"), "False");
    EXPECT_FALSE(engine::Haptics::Enabled());
    EXPECT_TRUE(Shown("VibrationOff"));
    engine::Haptics::HeavyImpact();
    // The trace is counted from the beginning, so this also shows that neither the start nor the
    // toggle produced a haptic.
    EXPECT_EQ(HapticLines(), 0);
    Manager()->ToggleVibrate();
    Run(kDt);
    EXPECT_EQ(PlayerPrefs::GetString("Vibrate"), "True");
    EXPECT_TRUE(engine::Haptics::Enabled());
    EXPECT_TRUE(Shown("VibrationOn"));
    engine::Haptics::Selection();
    // One in total: the request made while off was dropped, not kept for later.
    EXPECT_EQ(HapticLines(), 1);
}

// The asset's iOS links all end in /ios, so picking the wrong platform would show up in any of the
// three.
TEST_F(SettingsPanelTest, LinksOpenTheAndroidAddressesOfTheAsset) {
    Start();
    Manager()->OpenPrivacyPolicy();
    Manager()->OpenAppURL();
    Manager()->OpenMoreGames();
    using Argv = std::vector<std::string>;
    // Each address is an argument of its own next to the program name, in the order of the calls.
    EXPECT_EQ(launched, (std::vector<Argv>{{"xdg-open", "https://example.com/test/privacy"},
                                           {"xdg-open", "https://example.com/test/store"},
                                           {"xdg-open", "https://example.com/test/more"}}));
}

// The launcher of the fixture would accept anything, so an empty list means the address was turned
// down before reaching it.
TEST_F(SettingsPanelTest, ALinkThatIsNotWebIsRefusedNotLaunched) {
    // Replaces the asset from SetUp, and has to come before Start, while the settings are still
    // unread.
    Write("resources/GameSettings.json",
          R"({"type": "BRELLIX.GameSettings", "fields": {"url_Android": "file:///etc/passwd; rm -rf ~"}})");
    Start();
    Manager()->OpenAppURL();
    EXPECT_TRUE(launched.empty());
}

// The asset the game ships is found (no in-memory stand-in), and its links are our placeholders.
TEST(ShippedSettings, TheAssetIsFoundAndItsLinksArePlaceholders) {
    // The root is set before anything looks for an asset, and the scene types are registered
    // before the settings are loaded, as the asset names its type by text.
    engine::SetAssetRoot(std::filesystem::path(SPELL_SOURCE_DIR) / "assets");
    engine::Engine e;
    BRELLIX::RegisterSceneTypes();
    GameSettings::ResetForTests();
    // In place before the first use of the settings, so that a message logged while loading is
    // caught.
    engine::LogCapture log;
    GameSettings* s = GameSettings::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "one asset, found without a message";
    // Pointers to the six members, so the loop checks the loaded strings without copying them.
    for (const std::string* url : {&s->url_Android_PrivacyPolicy, &s->url_iOS_PrivacyPolicy, &s->url_Android,
                                   &s->url_iOS, &s->url_Android_MoreGames, &s->url_iOS_MoreGames}) {
        EXPECT_TRUE(url->starts_with("https://example.com/")) << *url;
        EXPECT_TRUE(engine::Application::IsOpenableUrl(*url)) << *url;
    }
    // Catches one address entered for two different links.
    EXPECT_NE(s->url_Android_PrivacyPolicy, s->url_Android);
    EXPECT_NE(s->url_Android, s->url_Android_MoreGames);
    EXPECT_TRUE(s->useTestAds);
    // With test ads on, the getter has to give the test unit.
    EXPECT_EQ(s->GoogleMobileAdsRewardedAdUnitId(), GameSettings::TEST_REWARDED);
    EXPECT_FALSE(s->notifications.empty());
    for (const auto& n : s->notifications) EXPECT_FALSE(n.title.empty() || n.message.empty());
    EXPECT_EQ(s->shareMessage, "Hey, Check this game out.");
    // Drops the instance loaded from the shipped asset, so a later test starts with its own.
    GameSettings::ResetForTests();
}

}  // namespace
