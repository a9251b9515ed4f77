// The victory screen's timeline: the panel and title pops, the stars and the praise text, the
// earned-coins box with the coin flight, and the claim button that comes in and keeps pulsing.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/economy/CoinAnimator.h"
#include "game/ui/Victory.h"
#include "tests/game/ui/UiWorld.h"

namespace {

using BRELLIX::Victory;
using uitest::UiWorld;

// Runs a Victory component along its timeline and checks tweens, visibility, text and scale at
// chosen moments. A test calls BuildPanel, then Wake, then Win, which shows the panel and sets
// time zero for RunTo. Pops are recognised by a tween running on the object, and later steps by
// objects becoming active. The coin animator is built only for the test that counts flying coins,
// so the others show that the sequence runs without one.
class VictoryScreen : public UiWorld {
protected:
    void BuildPanel(bool withAnimator = false) {
        panel = Make("VictoryWinPanel");
        // Hidden before the component is added, so the sequence waits for Win and not for Wake.
        panel->SetActive(false);
        auto* area = Picture("Area", panel, engine::Color::White());
        Label("Title", area);
        Label("Praise", area)->SetActive(false);
        // The stars start both hidden and grey; the timeline test counts one only when it is
        // active and white.
        for (const char* star : {"Filled0", "Filled1", "Filled2"}) Picture(star, area)->SetActive(false);
        auto* box = Make("CoinsBox", area);
        box->SetActive(false);
        Label("Earned", box);
        auto* claim = Make("ClaimButton", area);
        claim->AddComponent<engine::Button>();
        claim->SetActive(false);
        Label("ClaimLabel", claim);
        screen = Add<Victory>(panel, R"({
            "_titleText": {"ref": "Title"}, "_perfectionText": {"ref": "Praise"},
            "_claimCoinText": {"ref": "ClaimLabel"}, "_earnedCoinsText": {"ref": "Earned"},
            "_area": {"ref": "Area"}, "_claimButton": {"ref": "ClaimButton"},
            "_filledStars": [{"ref": "Filled0"}, {"ref": "Filled1"}, {"ref": "Filled2"}]})");
        // Destination is made first because the animator's fields look it up by name.
        if (withAnimator) {
            Make("Destination");
            Add<BRELLIX::CoinAnimator>(Make("CoinAnimator"),
                                       R"({"_canvas": {"ref": "Canvas"}, "_destination": {"ref": "Destination"}})");
        }
    }
    void Win() {
        panel->SetActive(true);
        Mark();
    }
    engine::Vector3 ScaleOf(const std::string& name) { return Find(name)->transform()->LocalScale(); }

    engine::GameObject* panel = nullptr;
    Victory* screen = nullptr;
};

TEST_F(VictoryScreen, EachMomentOfTheSequenceShowsWhatItShould) {
    BuildPanel();
    Wake();
    Win();
    const struct {
        double at;
        bool areaPop, titlePop;
        int shown;  // filled stars shown and lit
        const char* praise;
        bool box, claim;
    } moments[] = {
        {0.5, true, false, 0, nullptr, false, false},
        {1.5, false, true, 0, nullptr, false, false},
        {2.05, false, false, 1, "NICE !", false, false},
        {2.55, false, false, 2, "GREAT !", false, false},
        {3.05, false, false, 3, "PERFECT !", false, false},
        {3.45, false, false, 3, "PERFECT !", false, false},
        {3.55, false, false, 3, "PERFECT !", true, false},
        {5.45, false, false, 3, "PERFECT !", true, false},
        {5.55, false, false, 3, "PERFECT !", true, true},
    };
    for (const auto& m : moments) {
        RunTo(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(engine::Tweens::IsTweening(Find("Area")), m.areaPop);
        EXPECT_EQ(engine::Tweens::IsTweening(Find("Title")), m.titlePop);
        int shown = 0;
        // Each term is a bool that adds 0 or 1, so a star that is active but still grey is not
        // counted.
        for (const char* star : {"Filled0", "Filled1", "Filled2"}) shown += Active(star) && Lit(star);
        EXPECT_EQ(shown, m.shown);
        // A null praise in the table means that the label must be hidden, not that it goes
        // unchecked.
        EXPECT_EQ(Active("Praise"), m.praise != nullptr);
        if (m.praise) {
            EXPECT_EQ(TextOf("Praise"), m.praise);
        }
        EXPECT_EQ(Active("CoinsBox"), m.box);
        EXPECT_EQ(Active("ClaimButton"), m.claim);
    }
}

// One pulse takes a second out and a second back. Counted from 6.1 s, the scale is 1.05 halfway
// out at 6.6, 1.1 at 7.1, 1.05 again at 7.6 and 1 at 8.1; the sample at 9.1 shows that it repeats.
TEST_F(VictoryScreen, TheClaimButtonPulsesBetweenItsSizeAndATenthMoreFromSixPointOneSeconds) {
    BuildPanel();
    Wake();
    // The depth is given an odd value before the win, so a pop or pulse that wrote all three axes
    // would be noticed.
    Find("ClaimButton")->transform()->SetLocalScale({1.f, 1.f, 0.7f});
    Win();
    // Falls in the short rest between the end of the pop and the start of the pulse at 6.1 s.
    RunTo(6.05);
    EXPECT_FALSE(engine::Tweens::IsTweening(Find("ClaimButton"))) << "a tenth of a second of rest after the pop";
    const struct {
        double at;
        float scale;
    } pulse[] = {{6.6, 1.05f}, {7.1, 1.1f}, {7.6, 1.05f}, {8.1, 1.f}, {9.1, 1.1f}};
    for (const auto& p : pulse) {
        RunTo(p.at);
        SCOPED_TRACE(p.at);
        // The pulse covers 0.1 in a second, about 0.0017 in a frame, so 0.003 leaves room for a
        // sample that lands one frame late.
        EXPECT_NEAR(ScaleOf("ClaimButton").x, p.scale, 0.003f);
        EXPECT_NEAR(ScaleOf("ClaimButton").y, p.scale, 0.003f);
        EXPECT_EQ(ScaleOf("ClaimButton").z, 0.7f) << "depth untouched";
    }
}

// The win sets the limit back to three, so the third star and its praise still come. The check at
// 3.3 s lies after that star at 3 s and before the coin box at 3.5 s.
TEST_F(VictoryScreen, ALimitSetBeforeTheWinIsReplacedByThree) {
    BuildPanel();
    Wake();
    screen->SetLimit(1);
    Win();
    RunTo(3.3);
    EXPECT_EQ(screen->Limit(), 3);
    EXPECT_TRUE(Active("Filled2"));
    EXPECT_EQ(TextOf("Praise"), "PERFECT !");
    EXPECT_FALSE(Active("CoinsBox"));
}

TEST_F(VictoryScreen, TheCoinsFlyWhenTheBoxPops) {
    BuildPanel(true);
    Wake();
    Win();
    // Counts the canvas's direct children whose names begin with "CoinImage" and that are switched
    // on, so hidden copies are left out.
    auto coinCopies = [&] {
        int n = 0;
        for (engine::Transform* child : canvas->transform()->Children())
            n += child->gameObject()->Name().rfind("CoinImage", 0) == 0 && child->gameObject()->ActiveSelf();
        return n;
    };
    RunTo(3.45);
    EXPECT_EQ(coinCopies(), 0);
    // Just after the box shows at 3.5 s only one coin is out. The later check expects ten, so the
    // coins appear one after another and not all at once.
    RunTo(3.6);
    EXPECT_EQ(coinCopies(), 1) << "the first coin shows with the box";
    RunTo(5.45);
    EXPECT_EQ(coinCopies(), 10);
}

}  // namespace
