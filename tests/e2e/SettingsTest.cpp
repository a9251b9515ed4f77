// The settings panel and the developer panel in the real game scene, played headless through input
// scripts: the gear, the panel blocking the start, the sound and vibration switches kept across
// launches, the three links, and the hidden developer login with the testers' tools it unlocks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/settings/DeveloperOptions.h"
#include "tests/game/settings/TestPassword.h"
#include "tests/support/ProgramRun.h"

namespace {

using nlohmann::json;
using BRELLIX::DeveloperOptions;

// Runs the real program headless with timed input scripts, then judges each launch by the trace it
// wrote and the scene dumped at its end. A test calls Play first, since Status, Audio, Active and
// TextOf read what the latest launch left behind. Launches within one test share a save directory,
// so a second Play shows what was stored and what was forgotten. The developer password is a
// static that the fixture swaps for each test and puts back afterwards.
class Settings : public testsupport::ProgramWorld {
protected:
    Settings() : ProgramWorld("e2e-settings") {}

    void SetUp() override {
        ProgramWorld::SetUp();
        // Taken before the assignment below, or the build's own password would be lost to
        // BuildPassword and TearDown.
        _savedPassword = DeveloperOptions::Password;
        password = settingstest::MakeTestPassword();
        DeveloperOptions::Password = password;
    }
    void TearDown() override {
        // The static outlives the fixture: without this, the next SetUp would save this test's
        // password as if the build had configured it.
        DeveloperOptions::Password = _savedPassword;
        ProgramWorld::TearDown();
    }

    // One headless launch on this test's save directory; fills `trace`, `traceText` and `dump`.
    int Play(double seconds, const std::string& script) {
        // The scene dump is what Active and TextOf look into, so they describe the end of the run,
        // not the moment of a step. Make `seconds` run past the last step with time for its effect
        // to show.
        return Launch({"--scene", "Game", "--seconds", std::to_string(seconds), "--dump-scene"}, script);
    }
    // The status of the script step on that line of the script.
    std::string Status(int scriptLine) const {
        // Script lines count from 1 and the first match wins. A step added in the middle of a
        // script shifts the numbers of all the steps after it.
        for (const json& line : Lines("input"))
            if (line["line"] == scriptLine) return line["status"];
        // Returned as text instead of failing here, so the caller's comparison fails with the
        // missing line's number in its message.
        return "<no step on line " + std::to_string(scriptLine) + ">";
    }
    // Keeps the order of Lines, so the tests can take index 0 as the launch's first change and
    // index 1 as the next.
    std::vector<json> Audio(const std::string& event) const {
        std::vector<json> out;
        for (const json& line : Lines("audio"))
            if (line["event"] == event) out.push_back(line);
        return out;
    }
    // Shown: active in the hierarchy, the object and every parent on the way down.
    bool Active(const std::string& name) const { return ActiveInHierarchy(name); }
    std::string TextOf(const std::string& name) const { return Summary(name, "Text"); }

    // Holds the level badge 3 s, lets go for a second, holds it 2 s more: the login opens at 7.5.
    static std::string HoldToLogin() {
        return "1.5 press DevHold\n"
               "4.5 release DevHold\n"
               "5.5 press DevHold\n"
               "7.55 release DevHold\n";
    }

    // What the build configured (SPELL_DEV_PASSWORD), before the test put its own in place.
    const std::string& BuildPassword() const { return _savedPassword; }

    // What a test types to log in; SetUp has made it the expected password as well.
    std::string password;

private:
    std::string _savedPassword;
};

TEST_F(Settings, TheGearOpensThePanelWhichBlocksTheStartUntilClosed) {
    ASSERT_EQ(Play(4.5,
                   "2.0 click GearButton\n"
                   "2.5 click StartButton\n"
                   "3.0 click CloseSettingsButton\n"
                   "3.5 click StartButton\n"
                   "4.0 click GearButton\n"),
              0)
        << errors;
    EXPECT_EQ(Status(1), "applied");
    EXPECT_EQ(Status(2), "blocked") << "the open panel covers the start control";
    EXPECT_EQ(Status(3), "applied");
    EXPECT_EQ(Status(4), "applied") << "closed, the start screen takes the tap again";
    EXPECT_EQ(Status(5), "inactive") << "the gear belongs to the start screen";
    std::vector<double> starts;
    // `value` with a default copes with analytics lines that have no "call"; "status" is looked up
    // only once the line is known to be a progression.
    for (const json& line : Lines("analytics"))
        if (line.value("call", "") == "progression" && line["status"] == "start") starts.push_back(line["t"]);
    // Two clicks were aimed at the start control, at 2.5 and 3.5. A single start means the blocked
    // one did nothing; the assertion also guards the index below.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_GE(starts[0], 2.5) << "no start while the panel was open";
    EXPECT_FALSE(Active("SettingsPanel"));
}

TEST_F(Settings, SoundOffPausesTheListenerIsStoredAndHoldsAtTheNextLaunch) {
    ASSERT_EQ(Play(4, "2.0 click GearButton\n2.5 click SoundToggle\n"), 0) << errors;
    EXPECT_EQ(Status(2), "applied");
    auto listener = Audio("listener");
    ASSERT_EQ(listener.size(), 1u);
    EXPECT_EQ(listener[0]["paused"], true);
    auto writes = PrefsWrites("Sound");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["value"], "True") << "the stored value is the listener's pause state";
    EXPECT_TRUE(Active("SoundOff"));
    EXPECT_FALSE(Active("SoundOn"));

    // A new launch on the same save: silent from the first frame, and the switch says so.
    ASSERT_EQ(Play(5, "2.0 click GearButton\n2.5 click CloseSettingsButton\n3.0 click StartButton\n"), 0) << errors;
    listener = Audio("listener");
    // Nothing touches the switch in this launch, so the one listener line comes from the stored
    // value being applied at startup.
    ASSERT_EQ(listener.size(), 1u);
    EXPECT_EQ(listener[0]["paused"], true);
    EXPECT_LE(listener[0]["frame"].get<int>(), 1);
    EXPECT_TRUE(PrefsWrites("Sound").empty()) << "reading the switch writes nothing";
    EXPECT_TRUE(Active("StartButton") == false);
    // Reads the object's own flag, not Active: the settings panel was closed at 2.5, so nothing
    // inside it is active in the hierarchy any more. The null check comes first because Find
    // returns a pointer.
    EXPECT_TRUE(Find("SoundOff") && (*Find("SoundOff"))["active"].get<bool>());
    for (const json& play : Audio("play")) EXPECT_GT(play["t"].get<double>(), listener[0]["t"].get<double>());

    // Back on: one more change of the listener, and "False" stored.
    ASSERT_EQ(Play(3.5, "2.0 click GearButton\n2.5 click SoundToggle\n"), 0) << errors;
    listener = Audio("listener");
    // The first line is the stored pause applied at startup, the second is the click that lifts
    // it.
    ASSERT_EQ(listener.size(), 2u);
    EXPECT_EQ(listener[1]["paused"], false);
    ASSERT_EQ(PrefsWrites("Sound").size(), 1u);
    EXPECT_EQ(PrefsWrites("Sound")[0]["value"], "False");
    EXPECT_TRUE(Active("SoundOn"));
}

TEST_F(Settings, VibrationSwitchStoresItsFlagAndSilencesHaptics) {
    // Off, then a play lost in the gap: the loss's heavy impact never reaches the motor.
    const std::string offAndLose =
        "2.0 click GearButton\n2.3 click VibrationToggle\n2.6 click CloseSettingsButton\n"
        "3.0 click StartButton\n3.1 axis Horizontal -1\n";
    ASSERT_EQ(Play(11, offAndLose), 0) << errors;
    ASSERT_EQ(PrefsWrites("Vibrate").size(), 1u);
    EXPECT_EQ(PrefsWrites("Vibrate")[0]["value"], "False");
    ASSERT_EQ(Lines("result").size(), 1u) << "the play was lost";
    EXPECT_TRUE(Lines("haptic").empty());

    // The next launch keeps it off without a touch.
    ASSERT_EQ(Play(11, "3.0 click StartButton\n3.1 axis Horizontal -1\n"), 0) << errors;
    // The loss must have happened, or the missing haptics below would prove nothing.
    ASSERT_EQ(Lines("result").size(), 1u);
    EXPECT_TRUE(Lines("haptic").empty());

    // On again: stored "True", and the loss is felt.
    ASSERT_EQ(Play(11, offAndLose), 0) << errors;
    ASSERT_EQ(PrefsWrites("Vibrate").size(), 1u);
    EXPECT_EQ(PrefsWrites("Vibrate")[0]["value"], "True");
    ASSERT_EQ(Lines("result").size(), 1u);
    bool heavy = false;
    // Other haptics may be traced during the play; one heavy impact among them is enough.
    for (const json& h : Lines("haptic")) heavy = heavy || h["type"] == "heavy";
    EXPECT_TRUE(heavy);
}

TEST_F(Settings, EachLinkButtonOpensItsAddressOnce) {
    ASSERT_EQ(Play(4,
                   "2.0 click GearButton\n"
                   "2.5 click PrivacyButton\n"
                   "2.8 click RateButton\n"
                   "3.1 click MoreGamesButton\n"),
              0)
        << errors;
    auto urls = Lines("url");
    // Also guards the indexing below, which expects the addresses in the order of the clicks.
    ASSERT_EQ(urls.size(), 3u);
    const char* expected[] = {"https://example.com/spell-runner/privacy", "https://example.com/spell-runner/store/android",
                              "https://example.com/games/android"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(urls[i]["url"], expected[i]);
        ASSERT_TRUE(urls[i]["opened"].is_boolean());
        EXPECT_EQ(urls[i]["opened"], false) << "a headless run starts no browser";
    }
    EXPECT_TRUE(Active("SettingsPanel")) << "the panel stays open behind the browser";
}

TEST_F(Settings, HoldingTheLevelBadgeThenTheRightPasswordTurnsDeveloperModeOn) {
    const std::string script = HoldToLogin() +
                               "7.0 type PasswordField early\n"          // line 5: 4.5 s held so far
                               "7.7 type PasswordField wrong-password!\n"  // line 6
                               "7.8 click LoginButton\n"                  // line 7
                               "8.0 type PasswordField " +
                               settingstest::FlipCase(password) +
                               "\n"                                       // line 8
                               "8.1 click LoginButton\n"                  // line 9
                               "8.3 type LevelInput 3\n"                  // line 10: still hidden
                               "8.5 type PasswordField " +
                               password +
                               "\n"                                       // line 11
                               "8.6 click LoginButton\n"                  // line 12
                               "8.8 type LevelInput 3\n";                 // line 13
    ASSERT_EQ(Play(9, script), 0) << errors;
    EXPECT_EQ(Status(5), "inactive") << "4.5 s in all is not enough";
    EXPECT_EQ(Status(6), "applied") << "3 s and 2 s summed opened the login";
    EXPECT_EQ(Status(8), "applied") << "a wrong password leaves the panel open";
    EXPECT_EQ(Status(10), "inactive") << "the case-flipped password was refused";
    EXPECT_EQ(Status(13), "applied") << "the testers' field is there in developer mode";
    EXPECT_FALSE(Active("LoginPanel"));
    EXPECT_TRUE(Active("DevModeOffButton"));
    EXPECT_TRUE(Active("Testers"));
    EXPECT_TRUE(Active("LoadLevelButton"));
    EXPECT_TRUE(Active("FpsBadge"));
    EXPECT_EQ(TextOf("FpsLabel").find(" FPS") != std::string::npos, true) << TextOf("FpsLabel");
    // The password never reaches the trace, the log or the save.
    EXPECT_EQ(traceText.find(password), std::string::npos);
    EXPECT_EQ(traceText.find(settingstest::FlipCase(password)), std::string::npos);
    EXPECT_EQ(errors.find(password), std::string::npos);
    for (const json& step : Lines("input"))
        if (step["verb"] == "type" && step["target"] == "PasswordField") {
            // The step is still traced, but marked hidden and without its text.
            EXPECT_FALSE(step.contains("text"));
            EXPECT_EQ(step["hidden"], true);
        }
}

TEST_F(Settings, AWrongPasswordClearsTheFieldAndKeepsThePanelOpen) {
    ASSERT_EQ(Play(8.2, HoldToLogin() + "7.7 type PasswordField wrong-password!\n7.9 click LoginButton\n"), 0)
        << errors;
    EXPECT_TRUE(Active("LoginPanel"));
    EXPECT_EQ(TextOf("PasswordText"), "") << "the field is emptied";
    EXPECT_FALSE(Active("DevModeOffButton"));
    EXPECT_FALSE(Active("Testers"));
}

TEST_F(Settings, SwitchingOffHidesTheTestersToolsAgain) {
    const std::string script = HoldToLogin() + "7.7 type PasswordField " + password +
                               "\n7.8 click LoginButton\n8.0 click DevModeOffButton\n8.2 type LevelInput 2\n";
    ASSERT_EQ(Play(8.5, script), 0) << errors;
    // After the four hold lines, 5 types the password, 6 logs in, 7 switches the mode off and 8
    // tries the testers' field.
    EXPECT_EQ(Status(7), "applied");
    EXPECT_EQ(Status(8), "inactive");
    EXPECT_FALSE(Active("DevModeOffButton"));
    EXPECT_FALSE(Active("Testers"));
    EXPECT_FALSE(Active("FpsBadge"));
    EXPECT_FALSE(Active("LoginPanel"));
}

TEST_F(Settings, DeveloperModeLastsOneLaunchOnly) {
    ASSERT_EQ(Play(8, HoldToLogin() + "7.7 type PasswordField " + password + "\n7.8 click LoginButton\n"), 0)
        << errors;
    // Proves the first launch did reach developer mode; otherwise the "inactive" below would say
    // nothing about it being forgotten.
    ASSERT_TRUE(Active("Testers"));
    ASSERT_EQ(Play(2.5, "2.0 type LevelInput 2\n"), 0) << errors;
    EXPECT_EQ(Status(1), "inactive") << "a new launch starts without developer mode";
    EXPECT_FALSE(Active("DevModeOffButton"));
}

TEST_F(Settings, WithoutAConfiguredPasswordNothingLogsIn) {
    // Replaces the password SetUp assigned, and has to come before Play. An empty field now equals
    // the configured value, and the login must refuse it all the same.
    DeveloperOptions::Password.clear();
    const std::string script = HoldToLogin() +
                               "7.7 click LoginButton\n"  // line 5: the empty field
                               "7.9 type PasswordField " +
                               password +
                               "\n"
                               "8.0 click LoginButton\n"
                               "8.2 click DevModeOffButton\n";  // line 8
    ASSERT_EQ(Play(8.5, script), 0) << errors;
    EXPECT_EQ(Status(5), "applied");
    EXPECT_EQ(Status(8), "inactive");
    EXPECT_TRUE(Active("LoginPanel"));
    EXPECT_FALSE(Active("Testers"));
}

TEST_F(Settings, TheBuildsOwnPasswordLogsIn) {
    // An empty password cannot log in, and searching the trace for an empty string would match at
    // position 0 and fail the last check.
    if (BuildPassword().empty()) GTEST_SKIP() << "this build has no SPELL_DEV_PASSWORD";
    ASSERT_EQ(BuildPassword().size(), 15u);
    // SetUp has put the test's password in place, so the build's own must go back before the
    // launch.
    DeveloperOptions::Password = BuildPassword();
    ASSERT_EQ(Play(8, HoldToLogin() + "7.7 type PasswordField " + BuildPassword() + "\n7.8 click LoginButton\n"), 0)
        << errors;
    EXPECT_TRUE(Active("DevModeOffButton"));
    EXPECT_TRUE(Active("Testers"));
    EXPECT_EQ(traceText.find(BuildPassword()), std::string::npos);
}

}  // namespace
