// The coin wallet: the balance read at set-up and saved on every change, the victory and reward
// awards, and the two count-ups with their timings, measured frame by frame; what a label that holds
// no plain number, a balance at the int limit and a stored value of the wrong type do.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/tween/Tweens.h"
#include "game/core/PlayerPrefsKey.h"
#include "tests/game/economy/EconomyWorld.h"

namespace economytest {
namespace {

using BRELLIX::CoinAnimator;
using BRELLIX::CoinManager;
using engine::PlayerPrefs;

// Follows a CoinManager through awards, spending, reloads and bad stored data, comparing the saved
// balance with what the two labels show. The balance changes and is saved at once, while the
// labels catch up later through counts timed by the animator's amount, delay and flight, held here
// as one set. LoadWallet builds the scene from such a set, and Record samples both labels after
// each frame so that tests can look up when a text first or last appeared. The last two tests
// check the number conversions alone, without a scene.
struct Timing {
    int amount;
    float delay;
    float flight;
};

// Adds the wallet, the animator and the level-complete screen to the shared scene. Each load
// appends to `objects`, so tests that load more than once empty the list first.
class Wallet : public EconomyWorld {
protected:
    // The wallet with both labels, an animator with `t`, and the stand-in screen.
    void LoadWallet(const std::vector<std::pair<std::string, int>>& prefs = {}, Timing t = {10, 0.2f, 0.2f}) {
        objects.push_back({{"id", "wallet"},
                           {"name", "CoinManager"},
                           {"components",
                            {{{"type", "BRELLIX.CoinManager"},
                              {"fields",
                               {{"_coinsText", Ref("total", "Text")}, {"_earnedCoinsText", Ref("earned", "Text")}}}}}}});
        objects.push_back({{"id", "animator"},
                           {"name", "CoinAnimator"},
                           {"components",
                            {{{"type", "BRELLIX.CoinAnimator"},
                              {"fields",
                               {{"_canvas", Ref("canvas")},
                                {"_destination", Ref("total")},
                                {"_coinSprite", "Test/Coin"},
                                {"_size", {60, 60}},
                                {"_amount", t.amount},
                                {"_delay", t.delay},
                                {"_timeToReachDestination", t.flight}}}}}}});
        objects.push_back({{"id", "screen"}, {"name", "LevelComplete"}, {"components", {{{"type", "BRELLIX.LevelComplete"}}}}});
        sprites = {{"Test/Coin", 64, 64}};
        Load(prefs);
        Frames(1);
    }
    // Dereferences the registered instance, so it is usable only after LoadWallet.
    CoinManager& W() { return *CoinManager::Instance(); }

    // Runs `seconds` frame by frame and records both labels after each frame.
    struct Sample {
        int frame;
        std::string earned, total;
    };
    // Sampling starts at frame 1, after the first step. Frame n is therefore at index n - 1, which
    // is why callers subtract one from FramesOf when they index the result.
    std::vector<Sample> Record(float seconds) {
        std::vector<Sample> out;
        for (int i = 1; i <= FramesOf(seconds); ++i) {
            Frames(1);
            out.push_back({i, TextOf("earned"), TextOf("total")});
        }
        return out;
    }
    // The member pointer selects which label to search. The result is -1 if the text was not shown
    // in any sample, which fails the comparisons made with it.
    static int FirstFrame(const std::vector<Sample>& s, std::string Sample::*label, const std::string& text) {
        for (const Sample& x : s)
            if (x.*label == text) return x.frame;
        return -1;
    }
    // Scans the whole recording without stopping at the first match, so it gives the last frame in
    // which the old text was still visible.
    static int LastFrameAt(const std::vector<Sample>& s, std::string Sample::*label, const std::string& text) {
        int last = -1;
        for (const Sample& x : s)
            if (x.*label == text) last = x.frame;
        return last;
    }
    // Drops the leading plus that the earned label shows. The rest must start with a number, since
    // std::stoi throws otherwise.
    static int Number(const std::string& text) { return std::stoi(text[0] == '+' ? text.substr(1) : text); }
};

TEST_F(Wallet, SetUpReadsTheStoredBalanceIntoTheStaticAndTheLabel) {
    struct Case {
        const char* name;
        std::function<void()> store;
        int balance;
        bool warns;
    };
    // A value of the wrong type is converted if possible and reported: the text "1200" gives 1200,
    // a number too large for an int stops at INT_MAX, 250.75 loses its fraction, and text without
    // a number gives 0. A negative integer is of the right type, so it is kept without a warning.
    const Case cases[] = {
        {"fresh install", [] {}, 0, false},
        {"a saved balance", [] { PlayerPrefs::SetInt("Coins", 1500); }, 1500, false},
        {"spent below zero by an older build", [] { PlayerPrefs::SetInt("Coins", -5); }, -5, false},
        {"a number saved as text", [] { PlayerPrefs::SetString("Coins", "1200"); }, 1200, true},
        {"text that is no number", [] { PlayerPrefs::SetString("Coins", "lots"); }, 0, true},
        {"a number past the int range as text", [] { PlayerPrefs::SetString("Coins", "99999999999"); }, INT_MAX, true},
        {"a fraction", [] { PlayerPrefs::SetFloat("Coins", 250.75f); }, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The static outlives a scene, so it is given a value that matches no case. A set-up that
        // failed to overwrite it would be noticed.
        CoinManager::Coins = 77;
        engine::LogCapture log;
        objects = json::array();
        LoadWallet();
        // The store is written before the scene is built, so the load above read an empty one;
        // write the case's entry and load the scene again.
        c.store();
        Reload();
        EXPECT_EQ(CoinManager::Coins, c.balance);
        EXPECT_EQ(TextOf("total"), std::to_string(c.balance));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Saved value Coins is not an integer"), c.warns);
    }
}

TEST_F(Wallet, TheVictoryAwardIsSavedAtOnceAndChangesNoLabel) {
    LoadWallet({{"Coins", 300}});
    // The award is 500, so 300 becomes 800 in the static and in the store. The label stays at 300
    // because the count-up is started by a separate call, UpdateEarnedCoinsOnVictory.
    W().AddCoinsOnVictory();
    EXPECT_EQ(CoinManager::Coins, 800);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 800);
    Frames(30);
    EXPECT_EQ(TextOf("total"), "300");
    EXPECT_EQ(TextOf("earned"), "+0");
    EXPECT_EQ(engine::Tweens::CountOn(W().gameObject()), 0);
}

TEST_F(Wallet, AnAwardAtTheIntLimitStopsThereAndSaysSo) {
    struct Case {
        int stored;
        int afterVictory;
        int afterReward;
    };
    // The victory adds 500 and the reward 1000, each stopping at INT_MAX. In the second case the
    // victory still fits, leaving INT_MAX - 700, and only the reward reaches the limit. In each
    // case at least one award is cut short, so the warning is expected for all three.
    const Case cases[] = {
        {INT_MAX - 100, INT_MAX, INT_MAX},
        {INT_MAX - 1200, INT_MAX - 700, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        objects = json::array();
        LoadWallet({{"Coins", c.stored}});
        engine::LogCapture log;
        W().AddCoinsOnVictory();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.afterVictory);
        W().AddCoinsOnReward();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.afterReward);
        EXPECT_EQ(CoinManager::Coins, c.afterReward);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Saved value Coins cannot go past 2147483647"));
        // Six seconds let the counts run to their end. INT_MAX itself rounds up to 2147483648 as a
        // float, which no int can hold, so the end of a count is where the number could turn
        // negative.
        Frames(FramesOf(6.f));
        EXPECT_GT(Number(TextOf("total")), 0) << "a count near the limit wrapped negative";
    }
}

TEST_F(Wallet, VictoryCountsTheEarnedLabelOverSpawnTimeAndTheTotalFromArrivalForOneSecond) {
    // The first set spawns for 10 * 0.2 = 2 s, and its coins arrive at 0.2 + 2 + 1 = 3.2 s, so the
    // total ends at 4.2 s. The second spawns for 0.5 s, arrives at 2 s and ends at 3 s.
    const Timing timings[] = {{10, 0.2f, 0.2f}, {5, 0.1f, 0.5f}};
    for (const Timing& t : timings) {
        SCOPED_TRACE(std::to_string(t.amount) + " coins every " + std::to_string(t.delay) + " s, flight " +
                     std::to_string(t.flight) + " s");
        objects = json::array();
        // This counter is static and carries over from the previous set of timings, so it is
        // cleared before each load.
        ScreenStandIn::afterEarnedCoins = 0;
        LoadWallet({{"Coins", 1200}}, t);
        W().AddCoinsOnVictory();
        // Taken just before the call, because the screen records an absolute frame number and the
        // check needs the distance from here.
        const std::uint64_t calledAt = engine::Time::FrameCount();
        W().UpdateEarnedCoinsOnVictory();
        const float spawn = t.delay * static_cast<float>(t.amount);
        const float arrival = t.flight + (spawn + 1.f);
        // Recording goes on for half a second after the total's one-second count, so the final
        // samples show that both labels hold their end values.
        auto s = Record(arrival + 1.5f);

        // The earned label: whole numbers climbing linearly, "+500" first shown when the spawn time ends.
        EXPECT_NEAR(FirstFrame(s, &Sample::earned, "+500"), FramesOf(spawn), 1);
        // Halfway through the spawn time a linear count to 500 stands at 250. The tolerance covers
        // the number changing by several units in one frame.
        const Sample& half = s[static_cast<std::size_t>(FramesOf(spawn / 2.f) - 1)];
        EXPECT_NEAR(Number(half.earned), 250, 6);
        for (std::size_t i = 1; i < s.size(); ++i) ASSERT_GE(Number(s[i].earned), Number(s[i - 1].earned));
        // The screen hears of it once, in the frame the earned count ends.
        EXPECT_EQ(ScreenStandIn::afterEarnedCoins, 1);
        EXPECT_NEAR(static_cast<double>(ScreenStandIn::frameOfCall - calledAt), FramesOf(spawn), 1);

        // The total label keeps the old balance until the coins have arrived, then counts for 1 s
        // and ends exactly on the new balance.
        EXPECT_NEAR(LastFrameAt(s, &Sample::total, "1200"), FramesOf(arrival), 1);
        EXPECT_NEAR(FirstFrame(s, &Sample::total, "1700"), FramesOf(arrival + 1.f), 1);
        // Half a second into its count the total should be midway between 1200 and 1700, which is
        // 1450.
        const Sample& mid = s[static_cast<std::size_t>(FramesOf(arrival + 0.5f) - 1)];
        EXPECT_NEAR(Number(mid.total), 1450, 10);
        // The climb must not overshoot the new balance in any frame, not merely end on it.
        for (const Sample& x : s) ASSERT_LE(Number(x.total), 1700);
        EXPECT_EQ(s.back().total, "1700");
        EXPECT_EQ(s.back().earned, "+500");
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1700);
    }
}

TEST_F(Wallet, CountsOfBalancesPastAFloatsWholeNumbersStillEndOnTheBalance) {
    // 16777217 and 16777717 have no exact float; the counts must still end on them.
    LoadWallet({{"Coins", 16777217}});
    W().AddCoinsOnVictory();
    W().UpdateEarnedCoinsOnVictory();
    Frames(FramesOf(5.f));
    EXPECT_EQ(TextOf("total"), "16777717");
    // The new balance 16777617 is odd and above 2^24, where floats hold only even whole numbers,
    // so the downward count faces the same rounding.
    W().UpdateCoins(-100);
    Frames(FramesOf(1.f));
    EXPECT_EQ(TextOf("total"), "16777617");
}

TEST_F(Wallet, TheScreenIsCalledOnlyWhenItIsInTheSceneAtTheStartOfTheCount) {
    LoadWallet();
    // The screen is inactive when the count starts and active again before it ends. It is not
    // called, so its presence is decided at the start and not when the count finishes.
    Find("LevelComplete")->SetActive(false);
    W().UpdateEarnedCoinsOnVictory();
    Find("LevelComplete")->SetActive(true);
    Frames(FramesOf(3.f));
    EXPECT_EQ(ScreenStandIn::afterEarnedCoins, 0);
    EXPECT_EQ(TextOf("earned"), "+500");
}

TEST_F(Wallet, ARewardAddsAThousandAndCountsFromFiveHundredWhateverTheLabelShowed) {
    LoadWallet({{"Coins", 500}});
    // A text unrelated to any award. If the reward count began from the label, the first sample
    // would be near 77 and not just above 500.
    Find("earned")->GetComponent<engine::Text>()->SetText("+77");
    W().AddCoinsOnReward();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1500);
    auto s = Record(4.5f);
    EXPECT_EQ(s.front().earned.substr(0, 2), "+5") << s.front().earned;
    EXPECT_NEAR(Number(s.front().earned), 504, 5);
    // The earned label takes the spawn time of 10 * 0.2 = 2 s. The total waits until 3.2 s and
    // counts for one second, so it ends at 4.2 s.
    EXPECT_NEAR(FirstFrame(s, &Sample::earned, "+1500"), FramesOf(2.f), 1);
    EXPECT_NEAR(FirstFrame(s, &Sample::total, "1500"), FramesOf(4.2f), 1);
    EXPECT_EQ(s.back().total, "1500");
    EXPECT_EQ(ScreenStandIn::afterEarnedCoins, 0) << "the reward count-up calls no screen";
}

TEST_F(Wallet, ARewardDuringTheVictoryCountStartsFromThePartlyCountedNumber) {
    LoadWallet({{"Coins", 0}});
    W().AddCoinsOnVictory();
    W().UpdateEarnedCoinsOnVictory();
    // The total counts from 0 to 500 between 3.2 s and 4.2 s, so at 3.7 s it shows about 250. The
    // two asserts below make sure that the reward really falls in the middle of that count.
    Frames(FramesOf(3.7f));
    const int shown = Number(TextOf("total"));
    ASSERT_GT(shown, 100);
    ASSERT_LT(shown, 400);
    W().AddCoinsOnReward();
    Frames(FramesOf(5.f));
    // Both total counts ran; the later one started from the number then shown and ended last.
    EXPECT_EQ(TextOf("total"), std::to_string(shown + 1000));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1500) << "the labels never change the balance";
}

TEST_F(Wallet, ALabelWithoutAPlainNumberCountsToTheStoredBalance) {
    // Texts that are refused as a starting number: separators, blanks, a plus sign, trailing
    // letters, no digits at all, and a number too large for an int.
    const char* labels[] = {"1,000", "", "lots", "12abc", " 500", "+500", "99999999999"};
    for (const char* label : labels) {
        SCOPED_TRACE(std::string("label \"") + label + "\"");
        objects = json::array();
        LoadWallet({{"Coins", 1000}});
        Find("total")->GetComponent<engine::Text>()->SetText(label);
        W().AddCoinsOnVictory();
        engine::LogCapture log;
        W().UpdateEarnedCoinsOnVictory();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the total-coins label shows no plain number"));
        // The total starts counting at 3.2 s, so a tenth of a second later it has gained about 50
        // of the 500. A value near 1050 shows that it started from 1000 and not from 0 or 1500.
        Frames(FramesOf(3.3f));
        EXPECT_NEAR(Number(TextOf("total")), 1000, 60) << "counts from the balance before the award";
        Frames(FramesOf(1.5f));
        EXPECT_EQ(TextOf("total"), "1500");
    }
}

TEST_F(Wallet, SpendingCancelsTheCountsAndCountsDownInHalfASecond) {
    LoadWallet({{"Coins", 400}});
    W().AddCoinsOnVictory();
    W().UpdateEarnedCoinsOnVictory();
    // One second is half of the earned count's 2 s, so its label is stopped partway and has to
    // keep that number.
    Frames(FramesOf(1.f));
    const std::string earnedThen = TextOf("earned");
    W().UpdateCoins(-100);
    EXPECT_EQ(CoinManager::Coins, 800);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 800);
    // Five seconds reach beyond the 4.2 s at which the cancelled victory count would have ended,
    // so a count that was still running would show up.
    auto s = Record(5.f);
    EXPECT_EQ(s.front().earned, earnedThen) << "the earned count was stopped";
    EXPECT_EQ(s.back().earned, earnedThen);
    // From the old balance 900 down to 800 over 0.5 s, and never counted up again afterwards.
    EXPECT_NEAR(Number(s[static_cast<std::size_t>(FramesOf(0.25f) - 1)].total), 850, 4);
    EXPECT_NEAR(FirstFrame(s, &Sample::total, "800"), FramesOf(0.5f), 1);
    EXPECT_EQ(s.back().total, "800");
}

TEST_F(Wallet, LeavingTheSceneDuringACountLosesNothing) {
    LoadWallet({{"Coins", 250}});
    W().AddCoinsOnVictory();
    W().UpdateEarnedCoinsOnVictory();
    Frames(FramesOf(1.f));
    // The scene is rebuilt in the middle of the count. The award was already saved as 250 + 500 =
    // 750, so the new wallet reads that and shows it at once.
    Reload();
    // Enough time for a count left over from the old scene to disturb the new labels, had it
    // survived the reload.
    Frames(FramesOf(5.f));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 750);
    EXPECT_EQ(CoinManager::Coins, 750);
    EXPECT_EQ(TextOf("total"), "750");
    EXPECT_EQ(TextOf("earned"), "+0");
}

TEST(WalletLabels, ReportedValuesAreTruncatedTowardsZeroAndKeptInTheIntRange) {
    struct Case {
        float value;
        int shown;
    };
    // The fraction is cut off on both sides of zero, so -1.7 gives -1 and not -2. Converting a NaN
    // or an out-of-range float to int is undefined in C++, so those need fixed results: 0 for NaN
    // and the nearest int limit for the others.
    const Case cases[] = {{0.f, 0},         {499.99f, 499},      {500.f, 500},     {65.9f, 65},
                          {-0.5f, 0},       {-1.7f, -1},         {3e9f, INT_MAX},  {-3e9f, INT_MIN},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_EQ(CoinManager::TruncateToInt(c.value), c.shown) << c.value;
}

TEST(WalletLabels, OnlyPlainDecimalIntegersParse) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // An empty optional keeps "no number" apart from a parsed 0. The whole text must match, so
    // blanks, separators, a plus sign or trailing letters refuse it. The value 2147483648 is one
    // past INT_MAX and is refused, not cut down to the limit.
    const Case cases[] = {{"0", 0},           {"1500", 1500},        {"-20", -20},      {"", std::nullopt},
                          {"1,000", std::nullopt}, {" 5", std::nullopt}, {"5 ", std::nullopt}, {"+5", std::nullopt},
                          {"2147483648", std::nullopt}, {"12abc", std::nullopt}, {"-", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(CoinManager::ParsePlainInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace economytest
