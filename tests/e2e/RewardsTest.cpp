// A win pays, counts and unlocks, on the real game scene headless: the save store in the frame of
// the result, the level-complete screen's counts and buttons as a player sees them, the third win's
// new ball and the fourth win's next item, and the save after the real program is killed mid-win.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/economy/Item.h"
#include "game/economy/ItemManager.h"
#include "game/economy/ItemToUnlock.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::MakeScratchDir;

using testsupport::ProgramRun;
using testsupport::RunProgram;

TEST(Rewards, TheFirstWinSavesTheCoinsTheCountAndTheLevelInTheFrameOfTheResult) {
    const testsupport::ScratchDir scratch("e2e-coins");
    ASSERT_FALSE(scratch.Path().empty());
    const ProgramRun run = RunProgram(scratch.Path(), {"--autoplay", "1"});
    ASSERT_EQ(run.code, 0) << run.errors;
    std::int64_t resultFrame = -1;
    for (const json& line : run.trace)
        if (line["kind"] == "result") resultFrame = line["frame"].get<std::int64_t>();
    ASSERT_GE(resultFrame, 0);
    json stored = json::object();
    for (const json& line : run.trace)
        if (line["kind"] == "prefs" && line["frame"].get<std::int64_t>() <= resultFrame)
            stored[line["key"].get<std::string>()] = line["value"];
    EXPECT_EQ(stored.value("Coins", -1), 500);
    EXPECT_EQ(stored.value("GameplayCount", -1), 1);
    EXPECT_EQ(stored.value("LevelIndex", -1), 1);
    for (const json& line : run.trace) {
        if (line["kind"] == "prefs" && line["key"] == "Coins") {
            EXPECT_EQ(line["frame"].get<std::int64_t>(), resultFrame) << "credited with the win, not later";
        }
    }
}

TEST(Rewards, PastTheCountsTheLabelsShowTheNewBalanceAndTheFirstItemsProgress) {
    const testsupport::ScratchDir scratch("e2e-counts");
    ASSERT_FALSE(scratch.Path().empty());
    // Two levels to play, stopped on the first one's finished screen before the home control is pressed.
    const ProgramRun run = RunProgram(scratch.Path(), {"--autoplay", "2", "--seconds", "39.9", "--dump-scene"});
    engine::PlayerPrefs::Open(testsupport::SaveDirIn(scratch.Path()));
    const int cube = engine::PlayerPrefs::GetInt("Cube", -1);
    const int coins = engine::PlayerPrefs::GetInt("Coins", -1);
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(run.dump.is_object()) << run.errors;
    EXPECT_EQ(cube, 33);
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(run.Summary("CoinsLabel", "Text"), "500");
    EXPECT_EQ(run.Summary("EarnedCoinsText", "Text"), "+500");
    EXPECT_EQ(run.Summary("ProgressText", "Text"), "PROGRESS : 33%");
    EXPECT_EQ(run.Summary("ResultText", "Text"), "PERFECT !");
    EXPECT_TRUE(run.Active("ClaimRewardsButton"));
    EXPECT_TRUE(run.Active("HomeButton"));
    EXPECT_TRUE(run.Active("ItemSlider"));
}

// The game scene in this process with the bot, stepped frame by frame so each frame can be looked at.
class LiveRewards : public testsupport::GameWorld {
protected:
    LiveRewards() : GameWorld("e2e-live-rewards") { playPastQuit = true; }

    void TearDown() override {
        if (_token) BRELLIX::ItemManager::OnItemUnlocked.Unsubscribe(_token);
        _token = 0;
        GameWorld::TearDown();
    }
    // `saved` is written to a fresh store before the scene loads.
    void Load(int levels, const std::vector<std::pair<std::string, int>>& saved = {}) {
        testsupport::GameLaunch launch = testsupport::GameLaunch().Bot(levels);
        launch.saved = saved;
        if (_token) BRELLIX::ItemManager::OnItemUnlocked.Unsubscribe(_token);
        _token = BRELLIX::ItemManager::OnItemUnlocked.Subscribe(
            [this](BRELLIX::Item item) { unlocked.push_back(item._name); });
        GameWorld::Load(launch);
    }
    // Coin copies shown over the coin area.
    static int FlyingCoins() {
        engine::GameObject* area = engine::GameObject::Find("CoinFlyArea");
        int n = 0;
        if (area)
            for (engine::Transform* child : area->transform()->Children())
                n += child->gameObject()->Name().rfind("CoinImage", 0) == 0 &&
                     child->gameObject()->ActiveSelf();
        return n;
    }
    int ResultCount() const { return TraceCount("result"); }

    std::vector<std::string> unlocked;

private:
    int _token = 0;
};

TEST_F(LiveRewards, TheEarnedCountTheFlyingCoinsTheTotalCountAndTheButtonsFollowEachOther) {
    Load(2);
    ASSERT_TRUE(RunUntil([&] { return ResultCount() == 1; }, 60.0));
    const double won = Now();
    std::vector<std::string> earned, total;
    int mostCoins = 0;
    double earnedEnd = -1., totalEnd = -1., claimAt = -1., homeAt = -1., progressAt = -1.;
    RunUntil(
        [&] {
            const std::string e = TextOf("EarnedCoinsText"), t = TextOf("CoinsLabel");
            // Each label as a player sees it, once it is on screen.
            if (e != "<none>" && (earned.empty() || earned.back() != e)) earned.push_back(e);
            if (t != "<none>" && (total.empty() || total.back() != t)) total.push_back(t);
            if (e == "+500" && earnedEnd < 0.) earnedEnd = Now() - won;
            if (t == "500" && totalEnd < 0.) totalEnd = Now() - won;
            if (TextOf("ProgressText") == "PROGRESS : 33%" && progressAt < 0.) progressAt = Now() - won;
            if (Shown("ClaimRewardsButton") && claimAt < 0.) claimAt = Now() - won;
            if (Shown("HomeButton") && homeAt < 0.) homeAt = Now() - won;
            mostCoins = std::max(mostCoins, FlyingCoins());
            return homeAt >= 0. && totalEnd >= 0.;
        },
        15.0);
    ASSERT_GE(earned.size(), 3u);
    EXPECT_EQ(earned.front(), "+0");
    EXPECT_EQ(earned.back(), "+500");
    for (std::size_t k = 1; k < earned.size(); ++k)
        EXPECT_LT(std::stoi(earned[k - 1].substr(1)), std::stoi(earned[k].substr(1))) << "counts up";
    ASSERT_GE(total.size(), 3u);
    EXPECT_EQ(total.front(), "0");
    EXPECT_EQ(total.back(), "500") << "ends exactly on the balance";
    for (std::size_t k = 1; k < total.size(); ++k) EXPECT_LT(std::stoi(total[k - 1]), std::stoi(total[k]));
    EXPECT_EQ(mostCoins, 10) << "ten coins at once over the screen before they fly";
    // The screen's own clock: the coins box pops at 4.5 s, the count starts at 5 s and runs 2 s; the
    // total count starts 3.2 s after it and lasts 1 s.
    EXPECT_NEAR(earnedEnd, 7.0, 0.1);
    EXPECT_NEAR(totalEnd, 9.2, 0.1);
    EXPECT_NEAR(progressAt, 8.0, 0.1) << "the bar fills for a second after the count";
    EXPECT_NEAR(claimAt, earnedEnd + 1.0, 0.05);
    EXPECT_NEAR(homeAt, earnedEnd + 2.0, 0.05);
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(LiveRewards, TheThirdWinUnlocksTheCubeAndTheFourthStartsTheHeart) {
    // Two wins behind: the cube stands at 66.
    Load(2, {{"GameplayCount", 2}, {"LevelIndex", 2}, {"Cube", 66}, {"Coins", 1000}});
    ASSERT_TRUE(RunUntil([&] { return ResultCount() == 1; }, 80.0));
    ASSERT_TRUE(RunUntil([&] { return Shown("UnlockItemPanel"); }, 12.0)) << "the popup opens";
    EXPECT_EQ(unlocked, std::vector<std::string>{"Cube"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Cube", 0), 99);
    auto* popup = engine::FindObjectOfType<BRELLIX::ItemToUnlock>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->Parent()->gameObject()->Name(), "UnlockItemPanel");
    // The bot closes the popup and goes on through the home control to the fourth win.
    ASSERT_TRUE(RunUntil([&] { return ResultCount() == 2; }, 90.0)) << "the next level was played";
    RunUntil([] { return engine::PlayerPrefs::GetInt("Heart", 0) == 33; }, 12.0);
    EXPECT_EQ(unlocked, std::vector<std::string>{"Cube"}) << "raised once";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Cube", 0), 99);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Heart", 0), 33);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", 0), 2000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GameplayCount", 0), 4);
}

// The real program killed with SIGKILL at seeded moments around the win: the save it leaves must be
// a state before or after a whole win, never half of one.
TEST(RewardsKilled, AKillDuringAWinNeverSplitsTheSavedValues) {
    // The index wraps after the scene's last level: count them as the level controller lists them.
    int levelCount = 0;
    {
        std::ifstream in(fs::path(SPELL_SOURCE_DIR) / "assets/scenes/Game.json");
        const json scene = json::parse(in);
        for (const json& o : scene["objects"])
            for (const json& c : o.value("components", json::array()))
                if (c.value("type", "") == "BRELLIX.LevelController")
                    levelCount = static_cast<int>(c["fields"]["_allLevels"].size());
    }
    ASSERT_GT(levelCount, 1);
    const fs::path dir = MakeScratchDir("e2e-kill");
    ASSERT_FALSE(dir.empty());
    const fs::path save = dir / "save";
    const fs::path trace = dir / "trace.jsonl";
    std::mt19937 random(20261225);
    constexpr int KILLS = 16;
    int killedMidWin = 0;
    for (int k = 0; k < KILLS; ++k) {
        SCOPED_TRACE(k);
        fs::remove(trace);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            execl(SPELLRUNNER_BIN, "spellrunner", "--headless", "--autoplay", "1", "--save-dir", save.c_str(),
                  "--trace", trace.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Wait for the result line, then kill a few hundred microseconds to a few milliseconds later:
        // inside the win's writes or just after them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool sawResult = false;
        std::ifstream in;
        std::string line;
        while (!sawResult && std::chrono::steady_clock::now() < deadline) {
            if (!in.is_open()) in.open(trace);
            // Lines are flushed whole; a line read up to the end of the file may still be growing.
            if (in.is_open() && std::getline(in, line) && !in.eof()) {
                sawResult = line.find("\"kind\":\"result\"") != std::string::npos;
                continue;
            }
            if (in.is_open() && in.eof()) {
                in.clear();
                in.seekg(-static_cast<std::streamoff>(line.size()), std::ios::cur);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ASSERT_TRUE(sawResult);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        killedMidWin += WIFSIGNALED(status);

        engine::PlayerPrefs::Open(save);
        const int count = engine::PlayerPrefs::GetInt("GameplayCount", 0);
        const int level = engine::PlayerPrefs::GetInt("LevelIndex", 0);
        const int coins = engine::PlayerPrefs::GetInt("Coins", 0);
        int progress = 0;
        for (const char* item : {"Cube", "Heart", "SoccerBall", "Hexagone"})
            progress += engine::PlayerPrefs::GetInt(item, 0);
        engine::PlayerPrefs::Close();
        EXPECT_EQ(level, count % levelCount) << "the level index moves with the count";
        EXPECT_EQ(coins, 500 * count) << "every counted win paid, and nothing else did";
        EXPECT_LE(progress, 33 * count);
        EXPECT_LE(count, k + 1);
    }
    EXPECT_GT(killedMidWin, KILLS / 2) << "most runs were still going when they were killed";
    fs::remove_all(dir);
}

}  // namespace
