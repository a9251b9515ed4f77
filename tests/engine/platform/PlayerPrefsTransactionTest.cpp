// Transactions of the save store: all of a group of writes or none, under commit, early exit,
// exceptions, nesting, a process kill at any moment and writes from another thread; and the trace's
// prefs lines, which describe only what was committed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Opens the file store before each test, so bodies can write at once; a test that closes it has to
// open it again before reading.
class PrefsTransaction : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("prefs-tx");
        ASSERT_FALSE(_dir.empty());
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
    }
    void TearDown() override {
        // A test that stops early may leave the trace pointing at its own local vector, so the
        // capture is cut here before anything else runs.
        engine::Trace::CaptureTo(nullptr);
        PlayerPrefs::Close();
        fs::remove_all(_dir);
    }
    // What a fresh process would read.
    void Reopen() {
        // Closing drops the session, so what is read next comes from the file.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
    }
    fs::path _dir;
};

struct Scenario {
    const char* name;
    // Writes into a store that holds A = 1, B = 1; may throw.
    std::function<void()> run;
    int a, b;  // what the store holds afterwards, -1 for absent C
    int c;
};

// Gives the three keys one value, so a group that was applied only in part shows up as unequal
// numbers.
void WriteABC(int v) {
    PlayerPrefs::SetInt("A", v);
    PlayerPrefs::SetInt("B", v);
    PlayerPrefs::SetInt("C", v);
}

// In the expected values, 2 is a write that was kept, 1 is the value from before, and -1 is a C
// that was never stored.
const Scenario SCENARIOS[] = {
    {"committed", [] { PlayerPrefs::Batch([] { WriteABC(2); }); }, 2, 2, 2},
    {"left without commit",
     [] {
         // The transaction ends with its scope; without a Commit, its destructor undoes the
         // writes.
         PlayerPrefs::Transaction t;
         WriteABC(2);
     },
     1, 1, -1},
    {"thrown inside",
     [] {
         PlayerPrefs::Batch([] {
             WriteABC(2);
             throw std::runtime_error("x");
         });
     },
     1, 1, -1},
    {"thrown in the inner of two, through both",
     [] {
         // The exception passes through both levels: the inner batch gives up B and the outer one
         // A, so neither may keep its 2.
         PlayerPrefs::Batch([] {
             PlayerPrefs::SetInt("A", 2);
             PlayerPrefs::Batch([] {
                 PlayerPrefs::SetInt("B", 2);
                 throw std::runtime_error("x");
             });
         });
     },
     1, 1, -1},
    {"inner rolled back, outer committed",
     [] {
         PlayerPrefs::Batch([] {
             PlayerPrefs::SetInt("A", 2);
             try {
                 PlayerPrefs::Batch([] {
                     PlayerPrefs::SetInt("B", 2);
                     throw std::runtime_error("x");
                 });
             } catch (const std::runtime_error&) {
             }
             // Runs after the inner failure was caught. Only the inner write is undone, so A and C
             // end at 2 while B is back at 1.
             PlayerPrefs::SetInt("C", 2);
         });
     },
     2, 1, 2},
    {"inner committed, outer rolled back",
     [] {
         // The inner commit only hands its writes to the outer transaction, which is then dropped
         // together with them.
         PlayerPrefs::Transaction outer;
         PlayerPrefs::Batch([] { WriteABC(2); });
     },
     1, 1, -1},
    {"delete inside a rolled-back transaction",
     [] {
         PlayerPrefs::Transaction t;
         PlayerPrefs::DeleteKey("A");
         PlayerPrefs::DeleteAll();
     },
     1, 1, -1},
};

TEST_F(PrefsTransaction, HoldsAllOfItsWritesOrNone) {
    for (const Scenario& s : SCENARIOS) {
        SCOPED_TRACE(s.name);
        // The scenarios share one store. Clearing it removes a C left by an earlier one, which
        // would otherwise hide the expected -1.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("A", 1);
        PlayerPrefs::SetInt("B", 1);
        try {
            s.run();
        } catch (const std::runtime_error&) {
        }
        // A transaction left open would take in the writes of the next scenario and could lose
        // them later.
        EXPECT_EQ(PlayerPrefs::TransactionDepth(), 0);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
            EXPECT_EQ(PlayerPrefs::GetInt("A", -1), s.a);
            EXPECT_EQ(PlayerPrefs::GetInt("B", -1), s.b);
            EXPECT_EQ(PlayerPrefs::GetInt("C", -1), s.c);
            // Makes pass 1 read from the file, and leaves the store open for the next scenario.
            Reopen();
        }
    }
}

TEST_F(PrefsTransaction, AThrowGoesOnToTheCallerAndReadsInsideSeeTheWritesSoFar) {
    PlayerPrefs::SetInt("Coins", 10);
    int seen = 0;
    EXPECT_THROW(PlayerPrefs::Batch([&] {
                     // Inside, 10 + 500 reads back as 510. The rollback restores 10 in the store,
                     // while the captured variable keeps what was seen.
                     PlayerPrefs::SetInt("Coins", PlayerPrefs::GetInt("Coins") + 500);
                     seen = PlayerPrefs::GetInt("Coins");
                     throw std::logic_error("bad");
                 }),
                 std::logic_error);
    EXPECT_EQ(seen, 510);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10);
    // The store is usable afterwards, inside and outside transactions.
    EXPECT_TRUE(PlayerPrefs::Batch([] { PlayerPrefs::SetInt("Coins", 20); }));
    PlayerPrefs::SetInt("Other", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("Other"), 1);
}

TEST_F(PrefsTransaction, ClosingTheStoreInsideLosesTheWritesAndLeavesNoTransactionOpen) {
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("A", 5);
        // The store closes while the transaction object is still alive. Its Commit must then
        // report failure, and its destructor, which runs at the end of this block, must cope with
        // a closed store.
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::TransactionDepth(), 0);
        EXPECT_FALSE(t.Commit());
    }
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    EXPECT_EQ(PlayerPrefs::GetInt("A", -1), -1);
    // A write after the reopening must last, which shows that nothing of the abandoned transaction
    // still holds it back.
    PlayerPrefs::SetInt("A", 6);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("A", -1), 6);
}

TEST_F(PrefsTransaction, TraceLinesAppearAtTheOutermostCommitOnlyForWhatWasKept) {
    std::vector<std::string> lines;
    engine::Trace::CaptureTo(&lines);
    PlayerPrefs::Batch([&] {
        PlayerPrefs::SetInt("GameplayCount", 1);
        PlayerPrefs::SetInt("LevelIndex", 1);
        try {
            PlayerPrefs::Batch([] {
                PlayerPrefs::SetInt("Dropped", 1);
                throw std::runtime_error("x");
            });
        } catch (const std::runtime_error&) {
        }
        PlayerPrefs::Batch([] { PlayerPrefs::SetString("Kept", "yes"); });
        EXPECT_TRUE(lines.empty()) << "nothing is traced before the outermost commit";
        PlayerPrefs::SetInt("Coins", 500);
    });
    {
        // Dropped without a commit, so the 999 must leave no line in the trace.
        PlayerPrefs::Transaction rolledBack;
        PlayerPrefs::SetInt("Coins", 999);
    }
    engine::Trace::CaptureTo(nullptr);

    std::vector<std::pair<std::string, nlohmann::json>> got;
    for (const std::string& l : lines) {
        auto j = nlohmann::json::parse(l);
        EXPECT_EQ(j["kind"], "prefs");
        got.emplace_back(j["key"].get<std::string>(), j["value"]);
    }
    // Lines keep the order of the writes: Kept, from the nested batch, stands between LevelIndex
    // and Coins. Dropped is missing because its batch was rolled back.
    const std::vector<std::pair<std::string, nlohmann::json>> want = {
        {"GameplayCount", 1}, {"LevelIndex", 1}, {"Kept", "yes"}, {"Coins", 500}};
    EXPECT_EQ(got, want);
}

TEST_F(PrefsTransaction, AnotherThreadsWriteWaitsForTheEndAndIsNotRolledBack) {
    std::atomic<bool> written{false};
    std::thread other;
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("Main", 1);
        // Started while this thread's transaction is open, so the worker's SetInt has to block
        // until that transaction ends.
        other = std::thread([&] {
            PlayerPrefs::SetInt("Worker", 7);
            written = true;
        });
        // Gives the worker time to reach its write. A worker that starts late cannot make the
        // check fail, since the flag is then still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(written) << "the worker's write went into the open transaction";
    }
    // Joined only after the block has ended the transaction; joining inside it would deadlock,
    // with each thread waiting for the other.
    other.join();
    EXPECT_TRUE(written);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Main", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Worker", -1), 7);
}

// Runs `child` in a forked process that must die by SIGKILL; returns false if it did not.
bool RunKilled(const std::function<void()>& child, int killAfterMicros = -1) {
    // The child must not inherit an open SQLite connection. The store stays closed in the parent
    // as well, so callers open it again before they read.
    PlayerPrefs::Close();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        child();
        // With a negative delay the child normally kills itself inside the callback, and this
        // covers a callback that returns. With a delay given, the loop below keeps the child alive
        // until the parent's signal arrives.
        if (killAfterMicros < 0) raise(SIGKILL);
        for (;;) pause();
    }
    if (killAfterMicros >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros));
        kill(pid, SIGKILL);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A child that left through _exit, for example because its Open failed, makes this false and
    // so fails the caller's assertion.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(PrefsTransaction, AKillBeforeTheCommitKeepsTheOldValuesAndAfterItTheNew) {
    WriteABC(1);
    const fs::path dir = _dir;
    ASSERT_TRUE(RunKilled([dir] {
        if (!PlayerPrefs::Open(dir)) _exit(3);
        PlayerPrefs::Transaction t;
        WriteABC(2);
        // Dies with the transaction still open. No destructor runs, so the old values must come
        // from the state of the files alone.
        raise(SIGKILL);
    }));
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("C"), 1);

    ASSERT_TRUE(RunKilled([dir] {
        if (!PlayerPrefs::Open(dir)) _exit(3);
        PlayerPrefs::Transaction t;
        WriteABC(3);
        // Once Commit has returned true the group must last, although the child dies before it can
        // close the store.
        if (!t.Commit()) _exit(4);
        raise(SIGKILL);
    }));
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("C"), 3);
}

TEST_F(PrefsTransaction, AKillAtARandomMomentNeverLeavesTheGroupOutOfStep) {
    // The child commits groups of three equal values as fast as it can; each kill lands wherever.
    const fs::path dir = _dir;
    // The fixed seed repeats the same delays, between 2 and 40 milliseconds, but where in the
    // child's work each kill lands still varies.
    std::mt19937 rng(1234);
    // A kill before the first commit leaves all three absent (-1): no group was lost then.
    int last = -1;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(RunKilled(
            [dir] {
                if (!PlayerPrefs::Open(dir)) _exit(3);
                // Carries on from the stored value, so a child that finds 41 commits 42 next.
                // Values therefore only grow from round to round, and a smaller one afterwards
                // means that a commit was lost.
                for (int v = PlayerPrefs::GetInt("A") + 1;; ++v) PlayerPrefs::Batch([v] { WriteABC(v); });
            },
            std::uniform_int_distribution<int>(2000, 40000)(rng)));
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
        // Values start at 1, so 0 means no group committed yet (a kill that lands before the first
        // commit, as it does on a slow sanitizer build), which is in step too.
        const int a = PlayerPrefs::GetInt("A", 0);
        EXPECT_EQ(PlayerPrefs::GetInt("B", 0), a);
        EXPECT_EQ(PlayerPrefs::GetInt("C", 0), a);
        EXPECT_GE(a, last) << "a committed group was lost";
        last = a;
    }
    // Without one commit in any round, the comparisons above would have held trivially, with all
    // three keys absent.
    EXPECT_GT(last, 0) << "no child got as far as one commit";
}

}  // namespace
