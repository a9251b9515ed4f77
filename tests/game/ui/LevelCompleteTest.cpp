// The level-complete screen's timeline on its own and with the wallet and the unlock progress: what
// is shown at each moment after the win panel comes up, the star sounds, the background's height,
// and the two buttons that wait for the earned count.
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/economy/CoinAnimator.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemManager.h"
#include "game/ui/LevelComplete.h"
#include "tests/game/ui/UiWorld.h"

namespace {

using BRELLIX::LevelComplete;
using uitest::UiWorld;

// Plays a LevelComplete component through frames stepped at a fixed rate and checks which objects
// show at chosen moments. A test builds the panel, plus unlock progress or a wallet where it needs
// them, while the activation batch is open. Wake then closes the batch, Win shows the panel and
// sets time zero, and RunTo steps up to each check. The builders are tied together by object
// names, so an object must be made before a component's fields refer to it. Many checks sit 0.05 s
// on either side of an expected change, which leaves room for a few frames of rounding.
class LevelCompleteScreen : public UiWorld {
protected:
    // The win panel as the game scene lays it out, hidden until the win.
    void BuildPanel() {
        // The panel is switched off before anything is added to it, so Wake alone does not start
        // the sequence; Win does.
        panel = Make("WinPanel");
        panel->SetActive(false);
        Make("Objective", panel);
        auto* victory = Make("VictoryPanel", panel);
        auto* background = Picture("Background", victory, engine::Color::White());
        // Star gives each image a dim grey, so Lit is false for all three until the component
        // turns them white.
        for (const char* star : {"Star0", "Star1", "Star2"}) Star(star, background);
        Label("Result", background);
        Make("Particles", background);
        auto* box = Make("EarnedCoins", background);
        // BuildWallet's fields also refer to this label by name, so BuildPanel has to run before
        // BuildWallet.
        Label("EarnedLabel", box);
        Make("UnlockArea", background);
        Make("ClaimRewardsButton", victory)->AddComponent<engine::Button>();
        Make("HomeButton", victory)->AddComponent<engine::Button>();
        screen = Add<LevelComplete>(panel, R"({
            "_resultText": {"ref": "Result"}, "_claimRewardsButton": {"ref": "ClaimRewardsButton"},
            "_homeButton": {"ref": "HomeButton"}, "_objectivePanel": {"ref": "Objective"},
            "_victoryPanel": {"ref": "VictoryPanel"}, "_background": {"ref": "Background"},
            "_earnedCoins": {"ref": "EarnedCoins"}, "_starParticles": {"ref": "Particles"},
            "_stars": [{"ref": "Star0"}, {"ref": "Star1"}, {"ref": "Star2"}],
            "_unlockArea": {"ref": "UnlockArea"}})");
    }
    // The unlock progress with the four shapes after the sphere and a bar of 0..99.
    void BuildItems() {
        // The slider starts hidden, so a later check that it is active shows that the unlock
        // progress brought it up.
        auto* slider = Make("ItemSlider");
        slider->SetActive(false);
        auto* bar = slider->AddComponent<engine::Slider>();
        bar->SetMaxValue(99.f);
        Label("ProgressText")->SetActive(false);
        // The item names are also the PlayerPrefs keys under which the tests store and read
        // progress, so renaming one here means changing those calls too.
        Add<BRELLIX::ItemManager>(Make("ItemManager"), R"({
            "_items": [{"_name": "Cube"}, {"_name": "Heart"}, {"_name": "SoccerBall"}, {"_name": "Hexagone"}],
            "_itemSlider": {"ref": "ItemSlider"}, "_progressText": {"ref": "ProgressText"}})");
    }
    // The wallet with its two labels and the coin animator at its initial settings.
    void BuildWallet() {
        Label("TotalLabel");
        Add<BRELLIX::CoinManager>(
            Make("CoinManager"),
            R"({"_coinsText": {"ref": "TotalLabel"}, "_earnedCoinsText": {"ref": "EarnedLabel"}})");
        // Made before the animator, whose fields look it up by name. "Canvas" needs no such line
        // because SetUp has already registered it.
        Make("Destination");
        Add<BRELLIX::CoinAnimator>(
            Make("CoinAnimator"),
            R"({"_canvas": {"ref": "Canvas"}, "_destination": {"ref": "Destination"}})");
    }
    // The win: the game controller shows the panel.
    void Win() {
        // The mark is taken with no frame between it and the activation, so RunTo's times count
        // from the moment the panel came up.
        panel->SetActive(true);
        Mark();
    }
    engine::Vector2 BackgroundSize() {
        return Find("Background")->GetComponent<engine::RectTransform>()->SizeDelta();
    }

    // BuildPanel sets both pointers. They are null before the first build, and each new SetUp
    // needs another BuildPanel before they are used again.
    engine::GameObject* panel = nullptr;
    LevelComplete* screen = nullptr;
};

struct Moment {
    double at;  // seconds after the panel came up
    bool objective, victory, background, result;
    const char* text;  // null: not checked
    int lit;           // stars lit so far
    bool particles, coins;
};

// Brackets each step of the timeline with a row just before and just after it: the card at 2 s,
// the stars at 3, 3.5 and 4 s, and the coin box at 4.5 s. The row at 7 s checks that nothing moves
// on afterwards. Rows must stay in rising order, because RunTo only steps forward and does nothing
// for a time already passed.
TEST_F(LevelCompleteScreen, EachMomentOfTheSequenceShowsWhatItShould) {
    BuildPanel();
    Wake();
    Win();
    // No frame has been stepped since Win, so this sees only what the activation itself did.
    EXPECT_FALSE(Active("Objective")) << "everything waits for the first frame";
    const Moment moments[] = {
        {0.1, true, false, false, false, nullptr, 0, false, false},
        {1.95, true, false, false, false, nullptr, 0, false, false},
        {2.05, false, true, true, false, nullptr, 0, false, false},
        {2.95, false, true, true, false, nullptr, 0, false, false},
        {3.05, false, true, true, true, "NICE !", 1, false, false},
        {3.45, false, true, true, true, "NICE !", 1, false, false},
        {3.55, false, true, true, true, "GREAT !", 2, false, false},
        {3.95, false, true, true, true, "GREAT !", 2, false, false},
        {4.05, false, true, true, true, "PERFECT !", 3, true, false},
        {4.45, false, true, true, true, "PERFECT !", 3, true, false},
        {4.55, false, true, true, true, "PERFECT !", 3, true, true},
        {7.0, false, true, true, true, "PERFECT !", 3, true, true},
    };
    for (const Moment& m : moments) {
        RunTo(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(Active("Objective"), m.objective);
        EXPECT_EQ(Active("VictoryPanel"), m.victory);
        EXPECT_EQ(Active("Background"), m.background);
        EXPECT_EQ(Active("Result"), m.result);
        if (m.text) {
            EXPECT_EQ(TextOf("Result"), m.text);
        }
        // Lit gives a bool, so the sum is the number of lit stars. Together with the next two
        // checks it also fixes the order: a sum of 2 with Star0 lit and Star2 dark leaves only
        // Star1.
        EXPECT_EQ(Lit("Star0") + Lit("Star1") + Lit("Star2"), m.lit);
        EXPECT_EQ(Lit("Star0"), m.lit >= 1);
        EXPECT_EQ(Lit("Star2"), m.lit >= 3) << "the stars light in display order";
        EXPECT_EQ(Active("Particles"), m.particles);
        EXPECT_EQ(Active("EarnedCoins"), m.coins);
        EXPECT_FALSE(Active("ClaimRewardsButton")) << "no wallet, so no count ends and no button shows";
        EXPECT_FALSE(Active("HomeButton"));
    }
    EXPECT_EQ(screen->StarIndex(), 3) << "the chain stops after the third star";
}

// Star k is expected to light at 3 + 0.5k seconds. Each one is checked shortly before and shortly
// after that time, for its sound and for the tilt the praise text has been given.
TEST_F(LevelCompleteScreen, EachStarRingsOnceAsItLightsAndTheTextTiltsAWholeAngle) {
    BuildPanel();
    Wake();
    Win();
    const char* stars[] = {"Star0", "Star1", "Star2"};
    const double lights[] = {3.0, 3.5, 4.0};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        RunTo(lights[k] - 0.05);
        // Looks for any audio line that names this star's source, not only play events, so the
        // source must be silent up to this point.
        EXPECT_EQ(Count("audio", std::string("\"source\":\"") + stars[k] + "\""), 0);
        RunTo(lights[k] + 0.05);
        // The stars share one clip name, so this count runs over all of them and reaches k + 1.
        // The next check ties a single line to this star's own source.
        EXPECT_EQ(Count("audio", std::string("\"event\":\"play\",\"clip\":\"StarDing\"")), k + 1);
        EXPECT_EQ(Count("audio", std::string("\"source\":\"") + stars[k] + "\""), 1);
        const float tilt = Find("Result")->transform()->LocalEulerAngles().z;
        // Folds an angle from the upper half of the circle to its negative twin, so 350 becomes
        // -10 and can be compared with the range -10 to 9.
        const float signed_ = tilt > 180.f ? tilt - 360.f : tilt;
        EXPECT_GE(signed_, -10.f);
        EXPECT_LE(signed_, 9.f);
        // The distance to the nearest whole number must be almost nothing. The tolerance covers
        // the float error of turning a rotation back into degrees.
        EXPECT_NEAR(signed_, std::round(signed_), 1e-3f);
    }
}

// No wallet is built here, so the test reports the end of the count itself and the button delays
// can be checked apart from the coin timing.
TEST_F(LevelCompleteScreen, TheButtonsComeOneAndTwoSecondsAfterTheEarnedCount) {
    BuildPanel();
    Wake();
    Win();
    // Five seconds is past the last step of the opening sequence, the coin box at 4.5 s, so only
    // the buttons are still to come.
    RunTo(5.0);
    screen->AfterEarnedCoins();
    // Moves time zero to the call above; the times in the table are seconds after the count ended,
    // not after the win.
    Mark();
    const struct {
        double at;
        bool claim, home;
    } steps[] = {{0.5, false, false}, {0.95, false, false}, {1.05, true, false},
                 {1.95, true, false}, {2.05, true, true},   {3.0, true, true}};
    for (const auto& s : steps) {
        RunTo(s.at);
        SCOPED_TRACE(s.at);
        EXPECT_EQ(Active("ClaimRewardsButton"), s.claim);
        EXPECT_EQ(Active("HomeButton"), s.home);
    }
}

// The card is 1168 high while some item is below 99, and 768 when all are full or the scene has no
// ItemManager. The row with the cube at 66 shows that one unfinished item is enough for the tall
// card.
TEST_F(LevelCompleteScreen, TheBackgroundIsTallerAndHoldsTheUnlockAreaWhileAnItemCanStillBeUnlocked) {
    struct Case {
        const char* name;
        bool items;
        int cubeProgress;  // stored before the win; every other item holds 99 when `allButCube`
        bool allButCube;
        float height;
    };
    const Case cases[] = {
        {"fresh save", true, 0, false, 1168.f},
        {"only the cube left", true, 66, true, 1168.f},
        {"everything unlocked", true, 99, true, 768.f},
        {"no unlock progress in the scene", false, 0, false, 768.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the world of the previous case and starts a new one by hand, so stored progress and
        // objects do not carry over. The last world is left for the fixture's own TearDown.
        TearDown();
        SetUp();
        // Must follow SetUp, which opens the in-memory store, and come before Win, since the
        // card's height is checked before a frame has run.
        engine::PlayerPrefs::SetInt("Cube", c.cubeProgress);
        if (c.allButCube)
            for (const char* other : {"Heart", "SoccerBall", "Hexagone"})
                engine::PlayerPrefs::SetInt(other, 99);
        BuildPanel();
        if (c.items) BuildItems();
        Wake();
        Win();
        EXPECT_EQ(BackgroundSize().x, 1024.f);
        EXPECT_EQ(BackgroundSize().y, c.height) << "sized on creation, before anything shows";
        EXPECT_FALSE(Active("Background"));
        // The unlock area comes with the tall card only; it shows as soon as the card does.
        EXPECT_EQ(Find("UnlockArea")->ActiveSelf(), c.height > 1000.f);
        // The card shows at 2 s. Until then its hidden parent keeps the area inactive in the
        // hierarchy, which is why the check above reads the area's own flag.
        RunTo(2.1);
        EXPECT_EQ(Active("UnlockArea"), c.height > 1000.f);
    }
}

// Joins the three parts: the box shows at 4.5 s, the count runs from about 5 s to 7 s, its end
// moves the item on, and the buttons follow at 8 and 9 s.
TEST_F(LevelCompleteScreen, WithTheWalletTheCountEndsAtSevenAndTheItemStepsOnBeforeTheButtons) {
    BuildPanel();
    BuildItems();
    BuildWallet();
    Wake();
    Win();
    RunTo(4.95);
    EXPECT_EQ(TextOf("EarnedLabel"), "") << "the count starts when the box's pop has ended";
    RunTo(5.1);
    // rfind with position 0 tests for a prefix. Only the leading plus sign is checked, because the
    // number is still rising at this moment.
    EXPECT_EQ(TextOf("EarnedLabel").rfind('+', 0), 0u);
    RunTo(6.95);
    // The default of 0 makes a key that was never written read the same as no progress.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Cube", 0), 0) << "the progress waits for the count";
    RunTo(7.05);
    EXPECT_EQ(TextOf("EarnedLabel"), "+500");
    // One win adds 33, so from 0 it takes three to reach the 99 that counts as full.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Cube", 0), 33);
    EXPECT_TRUE(Active("ItemSlider"));
    RunTo(7.95);
    EXPECT_FALSE(Active("ClaimRewardsButton"));
    RunTo(8.05);
    EXPECT_TRUE(Active("ClaimRewardsButton"));
    EXPECT_FALSE(Active("HomeButton"));
    RunTo(9.05);
    EXPECT_TRUE(Active("HomeButton"));
}

}  // namespace
