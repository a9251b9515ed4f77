// One play from start to result, the play clock, level progression and the testers' level field.
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "tests/game/spine/SpineWorld.h"

using namespace engine;
using BRELLIX::GameController;
using BRELLIX::LevelController;
using BRELLIX::Timer;
using spinetest::SpineWorld;

namespace {

// Drives whole plays through the real game controller and checks what each one leaves behind: the
// labels and panels on screen, the saved progress and the traced analytics, haptic and review
// calls. Play covers a single run from start to result together with its clock, while Progression
// covers which of the five level objects is shown and how the saved index moves. Each test loads
// the scene with chosen save values, steps frames, calls the controllers directly and then reads
// the state back. The two plain tests at the clock and the level field check static functions and
// need no scene.
class Play : public SpineWorld {};

// The label shows the number of won levels plus one, so 9 wins give "LEVEL 10". The tutorial
// object is inactive in the scene data, and a null result from Find is how these tests recognise
// an object that is not shown.
TEST_F(Play, SetUpShowsTheLevelNumberAndRunsTheTutorialForTheFirstTwoLevelsOnly) {
    struct Case {
        int won;
        const char* label;
        bool tutorial;
    } cases[] = {{0, "LEVEL 1", true}, {1, "LEVEL 2", true}, {2, "LEVEL 3", false}, {9, "LEVEL 10", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        Load({{"GameplayCount", c.won}});
        Frames(1);
        EXPECT_EQ(TextOf("Canvas/levelLabel"), c.label);
        EXPECT_EQ(GameObject::Find("Canvas/tutorial") != nullptr, c.tutorial);
        EXPECT_EQ(GameController::GetShapeMeshByIndex(3)->Name(), "SoccerBall")
            << "shapes in shape-index order";
    }
}

TEST_F(Play, StartRaisesTheEventAndReportsTheLevelStart) {
    Load({{"GameplayCount", 4}});
    Frames(1);
    int started = 0;
    // The handler captures a local by reference and the event is reached through the class, not an
    // instance, so it must be unsubscribed before the local goes out of scope.
    int token = GameController::OnGameStart.Subscribe([&] { ++started; });
    Game().StartGame();
    GameController::OnGameStart.Unsubscribe(token);
    EXPECT_EQ(started, 1);
    // The start event carries the saved count as it stands, 4 here, although the label would read
    // "LEVEL 5". The completion event in the win test carries the count after it has been raised.
    EXPECT_EQ(TraceCount("analytics", "\"status\":\"start\",\"statusCode\":1,\"progression01\":\"4\""), 1);
    EXPECT_TRUE(Timer::Instance()->Enabled());
}

TEST_F(Play, TwoLossesInOneFrameFinishOnce) {
    Load();
    Frames(1);
    Game().StartGame();
    Seconds(0.5f);
    std::vector<bool> finishes;
    int token = GameController::OnGameFinish.Subscribe([&](bool win) { finishes.push_back(win); });
    // The first result settles the play. The second loss and even the later win have to be
    // ignored, otherwise the finish event, the analytics and the haptic would each fire again.
    Game().Result(false);
    Game().Result(false);
    Game().Result(true);
    GameController::OnGameFinish.Unsubscribe(token);
    EXPECT_EQ(finishes, std::vector<bool>{false});
    EXPECT_EQ(TraceCount("result"), 1);
    EXPECT_EQ(TraceCount("result", "\"win\":false"), 1);
    EXPECT_EQ(TraceCount("analytics", "\"status\":\"fail\""), 1);
    EXPECT_EQ(TraceCount("analytics", "\"status\":\"complete\""), 0);
    EXPECT_EQ(TraceCount("haptic", "heavy"), 1);
    EXPECT_NE(GameObject::Find("Canvas/lose"), nullptr) << "the game-over panel is up";
    EXPECT_EQ(GameObject::Find("Canvas/win"), nullptr);
    EXPECT_TRUE(Player().Body()->IsKinematic()) << "the ball stops where it is";
    // Load wrote no save values, so getting the default of -1 back shows that the key was not even
    // created.
    EXPECT_EQ(PlayerPrefs::GetInt("GameplayCount", -1), -1) << "a loss saves nothing";
}

TEST_F(Play, AWinCountsTheLevelAdvancesItAndAsksForAReviewAfterTheFirstOnly) {
    struct Case {
        int won;
        bool review;
    } cases[] = {{0, true}, {1, false}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        // The trace belongs to the fixture and would carry over from the case before, so it is
        // emptied to keep the exact counts per case.
        trace.clear();
        // Two saved numbers move on a win: the count of won levels, which has no upper end here,
        // and the index of the level object, which goes from 1 to 2 in every case.
        Load({{"GameplayCount", c.won}, {"LevelIndex", 1}});
        Frames(1);
        Game().StartGame();
        Game().Result(true);
        Seconds(0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("GameplayCount"), c.won + 1);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 2);
        EXPECT_EQ(TraceCount("analytics", "\"status\":\"complete\",\"statusCode\":2,\"progression01\":\"" +
                                              std::to_string(c.won + 1) + "\""),
                  1);
        EXPECT_NE(GameObject::Find("Canvas/win"), nullptr);
        // Comparing the count with 1 turns it into a yes or no that can be matched with the case:
        // the win that raises the count from 0 to 1 asks, the later ones do not.
        EXPECT_EQ(TraceCount("review", "\"event\":\"request\"") == 1, c.review);
        EXPECT_EQ(TraceCount("review", "\"event\":\"launch\"") == 1, c.review);
        EXPECT_FALSE(Player().Body()->IsKinematic()) << "only a loss freezes the ball";
    }
}

TEST_F(Play, TheClockStandsUntilTheStartRunsDuringPlayAndStopsAtTheResult) {
    Load();
    Seconds(2);
    EXPECT_EQ(TextOf("Canvas/clock"), "--:--") << "the label keeps its scene text until the start";
    Game().StartGame();
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Canvas/clock"), "00 : 00") << "the first second of play shows at once";
    // Half a second plus 75 seconds makes 75.5 seconds of play, which is cut down to whole seconds
    // and shown as 01 : 15.
    Seconds(75.f);
    EXPECT_EQ(TextOf("Canvas/clock"), "01 : 15");
    Game().Result(false);
    // Three more seconds would give 01 : 18 if the clock were still running.
    Seconds(3);
    EXPECT_EQ(TextOf("Canvas/clock"), "01 : 15");
}

// Fractions are dropped, not rounded, so 599.99 stays at 09 : 59. Full hours are dropped too: 3725
// seconds is one hour and 125 seconds, which shows as 02 : 05.
TEST(ClockText, MinutesAndSecondsInTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00 : 00"},       {65, "01 : 05"},   {75.5f, "01 : 15"},
                 {599.99f, "09 : 59"}, {3600, "00 : 00"}, {3725, "02 : 05"}};
    for (const Case& c : cases) EXPECT_EQ(Timer::Format(c.seconds), c.text) << c.seconds;
}

class Progression : public SpineWorld {
protected:
    // The level objects are all inactive in the scene data, so an entry is true just for a level
    // that the controller has switched on.
    std::vector<bool> Shown() {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i)
            out.push_back(GameObject::Find("Levels/Level" + std::to_string(i)) != nullptr);
        return out;
    }
    // Sets the field's text and then calls the load directly, so no click or key event has to be
    // simulated.
    void Type(const std::string& text) {
        GameObject::Find("Canvas/field")->GetComponent<InputField>()->SetText(text);
        Levels().LoadLevel();
    }
    // A missing overlay counts as not closing. The state is reached through the "Start" trigger
    // that the scene data gives the overlay's Animator.
    bool OverlayClosing() {
        auto* overlay = GameObject::Find("Canvas/overlay");
        return overlay && overlay->GetComponent<Animator>()->CurrentStateName() == "Close";
    }
};

TEST_F(Progression, AFreshInstallPlaysTheFirstLevelAndHidesTheRest) {
    Load();
    Frames(1);
    EXPECT_EQ(Levels().LevelIndex(), 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(Progression, NextLevelWrapsAfterTheLastAndTheShownLevelWaitsForTheReload) {
    Load({{"LevelIndex", 3}});
    Frames(1);
    Levels().NextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 4);
    // Moving on changes the saved index at once, but level 3 stays visible because the scene has
    // not been loaded again.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, false}));
    // From 4, the last of five, the index goes back to 0.
    Levels().NextLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 0);
    EXPECT_EQ(Levels().LevelIndex(), 0);
}

TEST_F(Progression, AStoredIndexOutOfRangeFallsBackToTheFirstLevelWithAWarning) {
    // The values are the nearest ones on either side of 0..4 and one far outside. The bad value is
    // also replaced in the save, so the next start would not warn again.
    for (int stored : {-1, 5, 42}) {
        SCOPED_TRACE(stored);
        LogCapture log;
        Load({{"LevelIndex", stored}});
        Frames(1);
        EXPECT_EQ(Levels().LevelIndex(), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 0);
        EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false}));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "LevelIndex " + std::to_string(stored) + " is outside 0..4"));
    }
}

TEST_F(Progression, TypingALevelSavesItAndReloadsBehindTheOverlay) {
    Load();
    Frames(1);
    Seconds(1.5f);
    Type(" 2 ");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 2);
    // Together with the waits below this makes about half a second at the first look at the levels
    // and one and a half at the second, one on each side of the reload.
    Frames(2);
    EXPECT_TRUE(OverlayClosing());
    Seconds(0.5f);
    EXPECT_EQ(Shown()[0], true) << "the old scene stays until a second has passed";
    Seconds(1);
    EXPECT_EQ(Levels().LevelIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(Progression, TypedTextThatIsNoLevelChangesNothing) {
    struct Case {
        const char* text;
        // Text that is no whole number is ignored silently. A number that parses but lies outside
        // 0..4 is ignored with a warning.
        bool warns;
    } cases[] = {{"abc", false}, {"", false}, {"1.5", false}, {"5", true}, {"-1", true}, {"77", true}};
    Load({{"LevelIndex", 1}});
    Seconds(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        Type(c.text);
        // Two frames are enough for an accepted level to start closing the overlay, as the test
        // above shows, so an overlay that is not closing here means no reload was begun.
        Frames(2);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 1);
        EXPECT_FALSE(OverlayClosing()) << "no reload";
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warns ? 1 : 0);
    }
}

// Blanks around the number, one sign and leading zeros are accepted. Anything left over after the
// digits rejects the whole text, and so does a number too large for an int. The value -1 parses,
// since the range of levels is not checked at this stage.
TEST(LevelField, ParsesAWholeDecimalNumberOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"2", 2},
                 {"  3\t", 3},
                 {"+4", 4},
                 {"-1", -1},
                 {"007", 7},
                 {"", std::nullopt},
                 {"  ", std::nullopt},
                 {"abc", std::nullopt},
                 {"2a", std::nullopt},
                 {"1.0", std::nullopt},
                 {"+-3", std::nullopt},
                 {"- 3", std::nullopt},
                 {"+", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelController::ParseLevel(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
