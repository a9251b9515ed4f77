// The real program killed with SIGKILL at random moments, hundreds of times, on one save directory:
// after every kill the store passes SQLite's integrity check, is never judged damaged, no saved
// value goes backwards, and the values a win writes together stay in step.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::array<const char*, 4> ITEMS = {"Cube", "Heart", "SoccerBall", "Hexagone"};

// What a kill left in the store, read the way the next start of the game reads it.
struct Saved {
    int count = 0;
    int level = 0;
    int coins = 0;
    std::array<int, ITEMS.size()> items{};
};

Saved Read(const fs::path& save) {
    Saved s;
    engine::PlayerPrefs::Open(save);
    s.count = engine::PlayerPrefs::GetInt("GameplayCount", 0);
    s.level = engine::PlayerPrefs::GetInt("LevelIndex", 0);
    s.coins = engine::PlayerPrefs::GetInt("Coins", 0);
    for (std::size_t i = 0; i < ITEMS.size(); ++i) s.items[i] = engine::PlayerPrefs::GetInt(ITEMS[i], 0);
    engine::PlayerPrefs::Close();
    return s;
}

// SQLite's full check of the file as the kill left it; "ok" or its complaint.
std::string IntegrityCheck(const fs::path& file) {
    if (!fs::exists(file)) return "ok";
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            result = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

bool AnyMovedAside(const fs::path& save) {
    for (const auto& entry : fs::directory_iterator(save))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// Starts one headless bot run on the save directory, tracing to `trace` when given; returns its
// process id.
pid_t Start(const fs::path& save, const fs::path& trace = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        // The game's own lines would drown the test's; only the store matters here.
        if (FILE* null = std::freopen("/dev/null", "w", stdout)) (void)null;
        if (FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
        if (trace.empty())
            execl(SPELLRUNNER_BIN, "spellrunner", "--headless", "--autoplay", "1", "--save-dir", save.c_str(),
                  static_cast<char*>(nullptr));
        else
            execl(SPELLRUNNER_BIN, "spellrunner", "--headless", "--autoplay", "1", "--save-dir", save.c_str(),
                  "--trace", trace.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits until the run's trace shows the level's result, after which the win is written.
bool WaitForResult(const fs::path& trace, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        std::ifstream in(trace);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text.find("\"kind\":\"result\"") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

int Finish(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

TEST(CrashDurability, HundredsOfKillsAtRandomMomentsNeverDamageOrRewindTheSave) {
    const testsupport::ScratchDir scratch("kills");
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path save = scratch.Path() / "save";
    const fs::path file = save / engine::PlayerPrefs::FILE_NAME;

    // Three whole runs first: what one win writes, and how long a run lasts. The length is the
    // median of the three: on a busy machine the first start of the program can take twice as long
    // as the rest, and kills timed against it would mostly land after the run had ended.
    std::vector<Clock::duration> lengths;
    int coinsPerWin = 0;
    for (int run = 1; run <= 3; ++run) {
        const auto calibrateFrom = Clock::now();
        const int calibration = Finish(Start(save));
        lengths.push_back(Clock::now() - calibrateFrom);
        ASSERT_TRUE(WIFEXITED(calibration) && WEXITSTATUS(calibration) == 0) << "status " << calibration;
        const Saved after = Read(save);
        ASSERT_EQ(after.count, run);
        ASSERT_GT(after.coins, 0);
        if (run == 1) coinsPerWin = after.coins;
        ASSERT_EQ(after.coins, coinsPerWin * run) << "each win pays the same";
    }
    std::sort(lengths.begin(), lengths.end());
    const auto runLength = lengths[1];
    const Saved first = Read(save);

    // A few hundred by default; SPELL_KILLS changes it, SPELL_KILL_SECONDS bounds the wall time.
    // The bound stays well inside ctest's 300 s limit for one test, which also covers the
    // calibration run and the checks: at 300 s a busy machine timed the test out instead.
    const int kills = EnvInt("SPELL_KILLS", 240);
    const auto budget = std::chrono::seconds(EnvInt("SPELL_KILL_SECONDS", 200));
    std::mt19937 random(20261225);
    // Two kills in three land anywhere from the start to a little past a whole run (start-up, the
    // store opening, play); the third waits for the level's result and lands within 3 ms of it,
    // inside the win's writes or just after them. A run that ends first is a run.
    const long runMicros = std::chrono::duration_cast<std::chrono::microseconds>(runLength).count();
    std::uniform_int_distribution<long> anywhere(0, runMicros * 11 / 10);
    std::uniform_int_distribution<long> afterResult(0, 3000);
    const fs::path trace = scratch.Path() / "trace.jsonl";

    Saved last = first;
    std::map<int, int> levelOfCount{{first.count, first.level}};
    int done = 0, killed = 0, advanced = 0;
    const auto from = Clock::now();
    for (; done < kills && Clock::now() - from < budget; ++done) {
        SCOPED_TRACE("kill " + std::to_string(done));
        const bool atTheWin = done % 3 == 2;
        fs::remove(trace);
        const pid_t pid = Start(save, atTheWin ? trace : fs::path());
        ASSERT_GT(pid, 0);
        if (atTheWin) {
            if (!WaitForResult(trace, Clock::now() + std::chrono::seconds(60))) {
                kill(pid, SIGKILL);
                Finish(pid);
                FAIL() << "the run never reached its result";
            }
            std::this_thread::sleep_for(std::chrono::microseconds(afterResult(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(anywhere(random)));
        }
        kill(pid, SIGKILL);
        const int status = Finish(pid);
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;

        ASSERT_EQ(IntegrityCheck(file), "ok");
        const Saved now = Read(save);
        ASSERT_FALSE(AnyMovedAside(save)) << "a kill left a store the game judged damaged";
        ASSERT_GE(now.count, last.count) << "the count of played levels went backwards";
        ASSERT_LE(now.count, last.count + 1) << "one run won more than one level";
        ASSERT_GE(now.coins, last.coins) << "coins went backwards";
        for (std::size_t i = 0; i < ITEMS.size(); ++i) ASSERT_GE(now.items[i], last.items[i]) << ITEMS[i];
        ASSERT_EQ(now.coins, coinsPerWin * now.count) << "coins out of step with the wins counted";
        auto [at, fresh] = levelOfCount.emplace(now.count, now.level);
        ASSERT_EQ(at->second, now.level) << "the level index out of step with the count";
        if (now.count > last.count) {
            ++advanced;
            ASSERT_NE(now.level, last.level) << "a counted win that did not move the level on";
        }
        (void)fresh;
        last = now;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - from).count();
    std::printf(
        "crash durability: %d kills (%d mid-run, %d runs got to count a win) in %.1f s; "
        "a whole run takes %.0f ms\n",
        done, killed, advanced, seconds, std::chrono::duration<double, std::milli>(runLength).count());
    RecordProperty("kills", done);
    RecordProperty("killedMidRun", killed);
    RecordProperty("winsCounted", advanced);
    // The budget may cut a slow machine short, but never below a meaningful number of kills.
    EXPECT_GE(done, std::min(kills, 100));
    EXPECT_GT(killed, done / 2) << "most runs were still going when they were killed";
    EXPECT_GT(advanced, 0) << "no kill came late enough for a win: the moments do not cover the writes";
}

}  // namespace
