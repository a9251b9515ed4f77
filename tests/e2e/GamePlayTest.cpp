// The real game scene played headless, each run with a fresh save directory: the first level's
// label, the start control, a loss in the gap, the retry, the testers' level field and the level
// index after wins.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/settings/DeveloperOptions.h"
#include "tests/game/settings/TestPassword.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDir.h"

namespace {

using nlohmann::json;

constexpr const char* START = "1.5 click StartButton\n";
constexpr const char* STEER_LEFT = "1.6 axis Horizontal -1\n";

class GamePlay : public testsupport::ProgramWorld {
protected:
    GamePlay() : ProgramWorld("e2e") {}

    // One headless run of the game scene; `script` is the input script's text (none when empty).
    // Fills `trace` and `dump` (the --dump-scene output) and returns the exit code.
    int Play(double seconds, const std::string& script = "") {
        return Launch({"--scene", "Game", "--seconds", std::to_string(seconds), "--dump-scene"}, script);
    }
    std::vector<json> Progression(const std::string& status) const {
        std::vector<json> out;
        for (const json& line : Lines("analytics"))
            if (line.value("call", "") == "progression" && line["status"] == status) out.push_back(line);
        return out;
    }
    // The active flags of the level objects under "Levels", in playing order.
    std::vector<bool> LevelsShown() const {
        std::vector<bool> out;
        if (const json* root = Find("Levels"))
            for (const json& level : (*root)["children"]) out.push_back(level["active"].get<bool>());
        return out;
    }
    // Only level `index` of at least three levels is shown.
    bool OnlyLevelShown(std::size_t index) const {
        std::vector<bool> shown = LevelsShown();
        if (shown.size() < 3 || index >= shown.size()) return false;
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != (i == index)) return false;
        return true;
    }
    json PlayerPosition() const {
        const json* player = Find("Player");
        return player ? (*player)["position"] : json();
    }
};

TEST_F(GamePlay, AFreshSaveShowsTheFirstLevelAndWaitsForTheStart) {
    ASSERT_EQ(Play(2), 0) << errors;
    EXPECT_EQ(Summary("LevelLabel", "Text"), "LEVEL 1");
    EXPECT_TRUE(OnlyLevelShown(0));
    EXPECT_TRUE(Active("StartButton"));
    EXPECT_FALSE(Active("Transition")) << "the overlay is gone a second after the load";
    EXPECT_TRUE(Progression("start").empty());
    const json waiting = PlayerPosition();
    ASSERT_FALSE(waiting.is_null());
    ASSERT_EQ(Play(4), 0) << errors;
    EXPECT_EQ(PlayerPosition(), waiting) << "the ball waits at the start";
}

TEST_F(GamePlay, TheStartControlStartsTheRunOnce) {
    ASSERT_EQ(Play(3, std::string(START) + "2.0 click StartButton\n"), 0) << errors;
    auto inputs = Lines("input");
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0]["status"], "applied");
    EXPECT_EQ(inputs[1]["status"], "inactive") << "the start control hides itself";
    auto starts = Progression("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["progression01"], "0");
    const double rolled = PlayerPosition()[2].get<double>();
    ASSERT_EQ(Play(1), 0) << errors;
    EXPECT_GT(rolled, PlayerPosition()[2].get<double>() + 5.0) << "the ball rolls";
}

TEST_F(GamePlay, SteeringIntoTheGapLosesTheLevel) {
    ASSERT_EQ(Play(8, std::string(START) + STEER_LEFT), 0) << errors;
    auto results = Lines("result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["win"], false);
    EXPECT_EQ(results[0]["levelIndex"], 0);
    EXPECT_EQ(results[0]["gameplayCount"], 0);
    auto fails = Progression("fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["progression01"], "0");
    EXPECT_TRUE(Progression("complete").empty());
    EXPECT_TRUE(PrefsWrites("GameplayCount").empty()) << "a loss leaves the count alone";
    EXPECT_TRUE(Active("GameOverPanel"));
    EXPECT_FALSE(Active("WinPanel"));
    const json* player = Find("Player");
    EXPECT_LT((*player)["position"][1].get<double>(), -1.0) << "the ball is down in the gap";
    EXPECT_LT((*player)["position"][0].get<double>(), -1.0) << "on the left, away from the bridge";

    ASSERT_EQ(Play(2), 0) << errors;
    EXPECT_EQ(Summary("LevelLabel", "Text"), "LEVEL 1") << "the same level again";
}

TEST_F(GamePlay, KeepingToTheBridgeLaneCrossesTheFirstGap) {
    ASSERT_EQ(Play(6.5, START), 0) << errors;
    EXPECT_TRUE(Lines("result").empty()) << "still rolling past the first gap";
    EXPECT_GT((*Find("Player"))["position"][2].get<double>(), 40.5) << "past the far side of the gap";
}

TEST_F(GamePlay, RetryReloadsBehindTheOverlayAndShowsTheSameLevel) {
    ASSERT_EQ(Play(1), 0) << errors;
    const json atStart = PlayerPosition();
    ASSERT_EQ(Play(11, std::string(START) + STEER_LEFT + "7.0 click RetryButton\n"), 0) << errors;
    auto inputs = Lines("input");
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[2]["status"], "applied") << "the retry control is reachable on the game-over panel";
    std::vector<double> loads;
    for (const json& line : Lines("scene"))
        if (line["event"] == "loaded" && line["name"] == "Game") loads.push_back(line["t"].get<double>());
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_GE(loads[1], 8.0) << "the overlay closes for a second first";
    EXPECT_LT(loads[1], 8.2);
    EXPECT_EQ(Summary("LevelLabel", "Text"), "LEVEL 1");
    EXPECT_TRUE(OnlyLevelShown(0));
    EXPECT_TRUE(Active("StartButton")) << "a new play waits for the start";
    EXPECT_FALSE(Active("GameOverPanel"));
    EXPECT_FALSE(Active("Transition"));
    EXPECT_EQ(PlayerPosition(), atStart) << "the ball is back at the start";
}

TEST_F(GamePlay, TypingALevelIntoTheTestersFieldLoadsIt) {
    // The testers' field belongs to developer mode: hidden from players, unlocked by the hidden login.
    ASSERT_EQ(Play(2, "1.5 type LevelInput 2\n"), 0) << errors;
    EXPECT_EQ(Lines("input")[0]["status"], "inactive");
    EXPECT_TRUE(PrefsWrites("LevelIndex").empty());

    const std::string saved = BRELLIX::DeveloperOptions::Password;
    const std::string password = settingstest::MakeTestPassword();
    BRELLIX::DeveloperOptions::Password = password;
    const std::string login = "1.5 press DevHold\n6.6 release DevHold\n6.8 type PasswordField " + password +
                              "\n6.9 click LoginButton\n";
    ASSERT_EQ(Play(10, login + "7.5 type LevelInput 2\n7.6 click LoadLevelButton\n"), 0) << errors;
    auto writes = PrefsWrites("LevelIndex");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]["value"], 2);
    EXPECT_TRUE(OnlyLevelShown(2));
    EXPECT_EQ(Summary("LevelLabel", "Text"), "LEVEL 1") << "the label counts wins, not the index";
    EXPECT_TRUE(Active("Testers")) << "developer mode outlives the reload that loaded the level";

    ASSERT_EQ(Play(8.5, login + "7.5 type LevelInput abc\n7.6 click LoadLevelButton\n"), 0) << errors;
    BRELLIX::DeveloperOptions::Password = saved;
    EXPECT_TRUE(PrefsWrites("LevelIndex").empty()) << "letters change nothing";
    EXPECT_TRUE(OnlyLevelShown(2));
}

// Wins cannot be played yet (the finale is still to come), so the test reports one to the real scene's
// controller, in process, the way the ball's fall will.
class ReportedWin : public testsupport::GameWorld {
protected:
    ReportedWin() : GameWorld("e2e-win") {}

    // Loads the game scene over the save directory, starts, reports a win; returns the saved values.
    // `shown` is the level the launch opened on, what the saves before it chose.
    std::pair<int, int> WinOnce() {
        Load();
        Frame();
        shown = BRELLIX::LevelController::Instance()->LevelIndex();
        Frames(89);
        auto* game = BRELLIX::GameController::Instance();
        EXPECT_NE(game, nullptr);
        if (!game) return {-1, -1};
        levelCount = BRELLIX::LevelController::Instance()->LevelCount();
        game->StartGame();
        Frames(30);
        game->Result(true);
        Frames(30);
        EXPECT_NE(engine::GameObject::Find("Canvas/WinPanel"), nullptr);
        std::pair<int, int> saved{engine::PlayerPrefs::GetInt("GameplayCount"),
                                  engine::PlayerPrefs::GetInt("LevelIndex")};
        Close();
        return saved;
    }
    int ShownLevel() {
        Load();
        Frame();
        const int index = BRELLIX::LevelController::Instance()->LevelIndex();
        Close();
        return index;
    }

    int levelCount = 0;
    int shown = -1;
};

TEST_F(ReportedWin, EachWinCountsAndAdvancesTheLevelWrappingAfterTheLast) {
    // After as many wins as there are levels the first is played again; one more leaves the second.
    // Each launch that plays the next win is also the one that shows what the last win saved.
    ASSERT_EQ(WinOnce(), std::make_pair(1, 1));
    EXPECT_EQ(shown, 0) << "a fresh save opens on the first level";
    ASSERT_GE(levelCount, 3);
    for (int won = 2; won <= levelCount + 1; ++won) {
        SCOPED_TRACE(won);
        const int index = won % levelCount;
        EXPECT_EQ(WinOnce(), std::make_pair(won, index));
        EXPECT_EQ(shown, (won - 1) % levelCount) << "the launch after a win shows the level it saved";
    }
    EXPECT_EQ(ShownLevel(), (levelCount + 1) % levelCount);
}

TEST(Binary, RunsHeadlessFromTheCommandLine) {
    const testsupport::ScratchDir scratch("e2e-bin");
    ASSERT_FALSE(scratch.Path().empty());
    const std::string dir = scratch.Path().string();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // argv, not a shell: nothing in the path is interpreted.
        execl(SPELLRUNNER_BIN, "spellrunner", "--headless", "--scene", "Game", "--seconds", "1", "--save-dir",
              dir.c_str(), "--trace", (dir + "/trace.jsonl").c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir + "/trace.jsonl");
    std::string first;
    bool loaded = false;
    for (std::string line; std::getline(in, line);)
        loaded = loaded ||
                 line.find("\"kind\":\"scene\",\"event\":\"loaded\",\"name\":\"Game\"") != std::string::npos;
    EXPECT_TRUE(loaded);
}

}  // namespace
