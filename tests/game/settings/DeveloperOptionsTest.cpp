// The hidden developer panel on a small scene: the summed hold, the login's exact match, the cancel,
// switching off, the mode surviving a reload and ending with the game, and a build without password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "game/settings/DeveloperOptions.h"
#include "tests/game/settings/TestPassword.h"
#include "tests/game/words/TempAssets.h"

namespace {

using BRELLIX::DeveloperOptions;

// Plays scripted steps against the hidden developer panel and compares what is then visible, plus
// the events raised, with an expected state. A table of cases feeds most of the checks: its steps
// go through Apply, which calls the component or lets time run, and Now gathers the outcome.
// Separate tests look at the hold counter, quitting, the password comparison and the source tree.
// Password and event are static members of the component, so they outlive a scene, and whoever
// changes them has to put them back.
constexpr const char* SCENE = R"(
  {"id": "dev", "name": "Dev", "components": [
    {"type": "BRELLIX.DeveloperOptions", "fields": {"_loginPanel": {"ref": "login"},
      "_devModeOffButton": {"ref": "off"}, "_passwordInputField": {"ref": "field"}}},
    {"type": "BRELLIX.DeveloperModeView", "fields": {"_devObjects": [{"ref": "testers"}]}}]},
  {"id": "login", "name": "Login", "active": false, "children": [
    {"id": "field", "name": "Field", "components": [{"type": "RectTransform"},
      {"type": "InputField", "fields": {"contentType": "Password", "characterLimit": 40}}]}]},
  {"id": "off", "name": "Off", "active": false},
  {"id": "testers", "name": "Testers", "active": false}
)";

enum class Op { Hold, Release, Wait, Type, Login, Cancel, SwitchOff, Reload };
// One scripted action. Just the fields an operation needs are read: seconds by Hold and Wait, text
// by Type.
struct Step {
    Op op;
    float seconds = 0.f;
    std::string text = {};  // "{pw}" stands for the password, "{PW}" for it with every letter's case flipped
};
// Leaves the control pressed when its time is up, so a later Wait goes on counting unless a
// Release comes between.
Step Hold(float s) { return {Op::Hold, s}; }
Step Release() { return {Op::Release}; }
// Lets time pass without touching the control, whichever way it was left.
Step Wait(float s) { return {Op::Wait, s}; }
Step Type(std::string t) { return {Op::Type, 0.f, std::move(t)}; }
Step Do(Op op) { return {op}; }

// The state the player sees after the steps.
struct Seen {
    bool loginShown;
    bool offShown;
    bool testersShown;
    std::vector<bool> events;
    // Compares the events by order and number too, so a signal raised twice fails a case even if
    // the panels look right.
    bool operator==(const Seen&) const = default;
};
// GoogleTest picks this up to print both states when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    os << "login " << s.loginShown << ", off " << s.offShown << ", testers " << s.testersShown << ", events [";
    for (bool e : s.events) os << e << ' ';
    return os << ']';
}

// Just past a whole number of seconds: frames of 1/60 s summed in floats may fall a hair short.
constexpr float JUST = 1.f / 60.f;

struct Case {
    const char* name;
    std::vector<Step> steps;
    Seen seen;
};

// Built once, on the first call. The rows place the limit between 4.9 s and 5 s plus a frame: 3 +
// 1.9 = 4.9 s opens nothing, while 3 + 2 + 1/60 s opens the login, and the 2 s waited in between
// with the control released add nothing. The expected values stand in the order login, off
// control, testers, events.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"nothing held: idle", {Wait(6)}, {false, false, false, {}}},
        {"3 s, release, 2 s more opens the login", {Hold(3), Release(), Wait(2), Hold(2 + JUST)}, {true, false, false, {}}},
        {"a released control does not count", {Hold(3), Release(), Wait(4)}, {false, false, false, {}}},
        {"4.9 s in all opens nothing", {Hold(3), Release(), Hold(1.9f)}, {false, false, false, {}}},
        {"right password: mode on once", {Hold(5 + JUST), Type("{pw}"), Do(Op::Login)}, {false, true, true, {true}}},
        {"wrong password: panel stays, nothing raised",
         {Hold(5 + JUST), Type("not the password"), Do(Op::Login)}, {true, false, false, {}}},
        {"case-flipped password refused", {Hold(5 + JUST), Type("{PW}"), Do(Op::Login)}, {true, false, false, {}}},
        {"no trimming: a trailing space is refused", {Hold(5 + JUST), Type("{pw} "), Do(Op::Login)},
         {true, false, false, {}}},
        {"a wrong try, then the right one", {Hold(5 + JUST), Type("{PW}"), Do(Op::Login), Type("{pw}"), Do(Op::Login)},
         {false, true, true, {true}}},
        {"cancel closes, a new hold opens again", {Hold(5 + JUST), Do(Op::Cancel), Hold(5 + JUST)},
         {true, false, false, {}}},
        {"cancel then nothing held stays closed", {Hold(5 + JUST), Do(Op::Cancel), Wait(6)}, {false, false, false, {}}},
        {"in developer mode a hold opens nothing",
         {Hold(5 + JUST), Type("{pw}"), Do(Op::Login), Hold(8)}, {false, true, true, {true}}},
        {"switch off: false raised, control hidden",
         {Hold(5 + JUST), Type("{pw}"), Do(Op::Login), Do(Op::SwitchOff)}, {false, false, false, {true, false}}},
        {"after switching off a new hold opens the login",
         {Hold(5 + JUST), Type("{pw}"), Do(Op::Login), Do(Op::SwitchOff), Hold(5 + JUST)},
         {true, false, false, {true, false}}},
        {"developer mode survives a reload", {Hold(5 + JUST), Type("{pw}"), Do(Op::Login), Do(Op::Reload), Hold(8)},
         {false, true, true, {true}}},
        {"switching off after a reload", {Hold(5 + JUST), Type("{pw}"), Do(Op::Login), Do(Op::Reload), Do(Op::SwitchOff)},
         {false, false, false, {true, false}}},
        {"a reload forgets an open login", {Hold(5 + JUST), Do(Op::Reload), Wait(1)}, {false, false, false, {}}},
    };
    return cases;
}

// Gives each case a generated password, a subscription that records the mode changes and a freshly
// loaded scene. SetUp and TearDown are also called by hand between table rows, so whatever one
// sets the other must undo.
class DeveloperOptionsTest : public gametest::TempAssets {
protected:
    void SetUp() override {
        TempAssets::SetUp();
        // Saved before the next lines replace it, as TearDown has to give the build's own value
        // back.
        _savedPassword = DeveloperOptions::Password;
        password = settingstest::MakeTestPassword();
        DeveloperOptions::Password = password;
        // The table runs its rows on one fixture object, so events of the previous row would still
        // be here.
        events.clear();
        // Subscribed before the scene loads, so a change raised while it starts would be recorded
        // as well.
        _token = DeveloperOptions::OnSwitchedDevMode.Subscribe([this](bool on) { events.push_back(on); });
        ASSERT_TRUE(LoadScene("Dev", SCENE)) << engine::Engine::Get().Scenes().LastError();
        // A frame passes so that the components are running before the first step.
        Run(JUST);
    }
    void TearDown() override {
        // The game's quit ends developer mode, so the next case starts from idle.
        engine::Engine::Get().Quit();
        // The event is static and the handler holds this fixture's address, so it must go before
        // the fixture does. It goes after the quit, while the events list still exists to take a
        // late signal.
        DeveloperOptions::OnSwitchedDevMode.Unsubscribe(_token);
        DeveloperOptions::Password = _savedPassword;
        TempAssets::TearDown();
    }
    // Looked up on each call instead of being kept, because a Reload step builds the scene's
    // objects anew and an old pointer would no longer be good.
    DeveloperOptions* Dev() const { return engine::FindObjectOfType<DeveloperOptions>(); }
    // The true includes inactive objects; the field sits under the login panel, which starts
    // inactive.
    engine::InputField* Field() const { return engine::FindObjectOfType<engine::InputField>(true); }
    // Reads the object's own active flag, not that of its parents, and takes the first object with
    // the name. A name that isn't in the scene reads as hidden.
    bool Shown(const char* name) const {
        for (auto* go : engine::FindObjectsOfType<engine::Transform>(true))
            if (go->gameObject()->Name() == name) return go->gameObject()->ActiveSelf();
        return false;
    }
    // Text after a leading "{pw}" is kept: "{pw} " becomes the password and one space. "{PW}" has
    // to be the whole text, and anything else is typed as it stands.
    std::string Expand(const std::string& text) const {
        if (text.starts_with("{pw}")) return password + text.substr(4);
        if (text == "{PW}") return settingstest::FlipCase(password);
        return text;
    }
    // Only Hold, Wait and Reload let time run; the other steps act at once, and their effect is
    // checked without a frame in between.
    void Apply(const Step& step) {
        switch (step.op) {
            case Op::Hold:
                // Pressing comes first, so that the whole run counts. The control is not let go
                // afterwards.
                Dev()->SetIsDown(true);
                Run(step.seconds);
                break;
            case Op::Release:
                Dev()->SetIsDown(false);
                break;
            case Op::Wait:
                Run(step.seconds);
                break;
            case Op::Type:
                Field()->SetText(Expand(step.text));
                break;
            case Op::Login:
                // Calls the button's handler directly. The field is emptied whether the login
                // succeeds or not, so a second try needs its own Type step.
                Dev()->OnLoginButtonClick();
                EXPECT_EQ(Field()->Text(), "") << "every login try clears the field";
                break;
            case Op::Cancel:
                Dev()->OnCancelButtonClick();
                break;
            case Op::SwitchOff:
                Dev()->SwitchOffDeveloperMode();
                break;
            case Op::Reload:
                engine::SceneManager::LoadScene("Dev");
                // Gives the new scene its first frame before a later step looks for its objects.
                Run(JUST);
                break;
        }
    }
    Seen Now() const { return {Shown("Login"), Shown("Off"), Shown("Testers"), events}; }

    std::string password;
    // Values in the order they were raised, true for on. The list belongs to the fixture, so it
    // carries on over a scene reload.
    std::vector<bool> events;

private:
    // The password the build was configured with, possibly empty.
    std::string _savedPassword;
    int _token = 0;
};

// Runs the rows one after another in a single test, with the row's name attached to any failure.
TEST_F(DeveloperOptionsTest, StateTable) {
    bool first = true;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case in a fresh game, so developer mode starts off.
        if (!first) {
            // GoogleTest has already called SetUp for the first row, and will call TearDown after
            // the last, so only the changes between rows are made by hand.
            TearDown();
            SetUp();
        }
        first = false;
        for (const Step& step : c.steps) Apply(step);
        EXPECT_EQ(Now(), c.seen);
        // The off control is expected to show exactly when the mode is on, so its column serves as
        // the expected mode too.
        EXPECT_EQ(DeveloperOptions::IsDevModeOn(), c.seen.offShown);
    }
}

// Follows the counter itself: 3 s kept over a release, then 2 s and a frame more open the panel
// and set it back to zero.
TEST_F(DeveloperOptionsTest, SummedHoldResetsWhenThePanelOpens) {
    Apply(Hold(3));
    Apply(Release());
    EXPECT_NEAR(Dev()->HeldSeconds(), 3.f, 0.02f) << "the count is kept over the release";
    Apply(Hold(2 + JUST));
    EXPECT_TRUE(Shown("Login"));
    EXPECT_FLOAT_EQ(Dev()->HeldSeconds(), 0.f);
    EXPECT_FALSE(Dev()->IsDown()) << "opening the panel lets go of the control";
    Apply(Do(Op::Cancel));
    // Falls 0.1 s short of five seconds, so a remainder of the earlier count larger than that
    // would open the panel here.
    Apply(Hold(4.9f));
    EXPECT_FALSE(Shown("Login")) << "after opening, a new count starts from zero";
}

// TearDown quits once more after this test, so a second Quit has to be harmless to the mode.
TEST_F(DeveloperOptionsTest, DeveloperModeEndsWhenTheGameQuits) {
    for (const Step& step : {Hold(5 + JUST), Type("{pw}"), Do(Op::Login)}) Apply(step);
    // Without this the check after the quit could pass on a mode that was never on.
    ASSERT_TRUE(DeveloperOptions::IsDevModeOn());
    engine::Engine::Get().Quit();
    EXPECT_FALSE(DeveloperOptions::IsDevModeOn());
}

// Needs no scene, as the comparison is static; having no fixture, it saves and restores the
// password itself.
TEST(DeveloperPassword, ExactMatchOnlyAndNothingWithoutAPassword) {
    const std::string saved = DeveloperOptions::Password;
    const std::string pw = settingstest::MakeTestPassword();
    DeveloperOptions::Password = pw;
    // Near misses around the right text: other case, cut short, one character more at either end,
    // empty, and fifteen NUL characters, which have a length but look empty when read as a C
    // string.
    struct Try {
        std::string typed;
        bool matches;
    } tries[] = {{pw, true},
                 {settingstest::FlipCase(pw), false},
                 {pw.substr(0, 14), false},
                 {pw + "x", false},
                 {" " + pw, false},
                 {"", false},
                 {std::string(15, '\0'), false}};
    // A failure prints the length of the typed text, not the text.
    for (const Try& t : tries) EXPECT_EQ(DeveloperOptions::PasswordMatches(t.typed), t.matches) << t.typed.size();
    // A build without a password: no input at all logs in, the empty one least of all.
    DeveloperOptions::Password.clear();
    // The empty text matters most: it equals an empty password in a plain comparison, so it must
    // be refused before one counts.
    for (const std::string& typed : {std::string(), pw, std::string(" "), std::string(1, '\0')})
        EXPECT_FALSE(DeveloperOptions::PasswordMatches(typed)) << typed.size();
    // Later tests in the same process read this static, among them the search of the sources
    // below.
    DeveloperOptions::Password = saved;
}

// Clears the password after SetUp, while the fixture's own copy still holds the generated one,
// which must now fail as well. TearDown restores the build's value.
TEST_F(DeveloperOptionsTest, WithoutAPasswordNoLoginSucceeds) {
    DeveloperOptions::Password.clear();
    for (const std::string& typed : {std::string(), password, std::string("password")}) {
        Apply(Hold(5 + JUST));
        // Set directly, not by a Type step, so the text skips the placeholder expansion.
        Field()->SetText(typed);
        Apply(Do(Op::Login));
        EXPECT_TRUE(Shown("Login")) << typed;
        // A refused login leaves the panel open, so it is closed here for the next round's hold to
        // open it again.
        Apply(Do(Op::Cancel));
    }
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(DeveloperOptions::IsDevModeOn());
}

// The build's password is configuration: it must not sit in any file of the sources (CI's throwaway
// lives in CI's own script, which is where a configured value comes from).
TEST(DeveloperPassword, TheBuildsPasswordIsInNoSourceFile) {
    const std::string& configured = DeveloperOptions::Password;
    if (configured.empty()) GTEST_SKIP() << "this build has no SPELL_DEV_PASSWORD";
    namespace fs = std::filesystem;
    const fs::path root = SPELL_SOURCE_DIR;
    int files = 0;
    // Written with an explicit iterator because skipping a directory has to be told to the
    // iterator itself.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        // Matches at any depth, and any directory whose name begins with build. A plain file with
        // such a name is still searched.
        if (it->is_directory() && (name.starts_with("build") || name == ".git" || name == ".ci" || name == ".cache")) {
            // Keeps the walk from descending; continue alone would skip just the directory's own
            // entry.
            it.disable_recursion_pending();
            continue;
        }
        // The size is asked only of regular files, thanks to the order of the two tests. Files
        // over 4,000,000 bytes are passed over.
        if (!it->is_regular_file() || it->file_size() > 4'000'000) continue;
        // Binary mode leaves the bytes as they are, so the search also works on files that aren't
        // text.
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ++files;
        EXPECT_EQ(text.str().find(configured), std::string::npos) << it->path();
    }
    // A walk that read nothing would find no password and pass, so a minimum of files is required.
    EXPECT_GT(files, 100) << "the walk reached the sources";
}

}  // namespace
