/*
 * Checks the key-value save store from two sides: through its static calls, and by reading or
 * planting the SQLite file underneath them. The store's state is shared by the whole process, so
 * tests take it through Open, writes, Close and a second Open; a value that survives that trip
 * must have come from the file. The damage tests plant a bad file while the store is closed, open
 * it, then compare the copy set aside with the bytes recorded beforehand. Other tests kill a child
 * process after its writes, read the trace lines that writes produce, or check how the default
 * directory follows the environment.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// A fresh save directory per test, removed afterwards; the store is closed on both ends so no
// connection leaks from one test (or from a parent process) into the next.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // Leaves the store closed, so that a test can plant a file in the directory before it calls
    // Open itself.
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("prefs");
        ASSERT_FALSE(_dir.empty());
        PlayerPrefs::Close();
    }
    void TearDown() override {
        // The connection goes first, so SQLite holds no open files in the directory while it is
        // being deleted.
        PlayerPrefs::Close();
        fs::remove_all(_dir);
    }
    fs::path File() const { return _dir / PlayerPrefs::FILE_NAME; }
    // Lists the databases that were set aside, one entry per damaged store. Their -wal and -shm
    // companions share the prefix and are filtered out, so a database moved with both still counts
    // as 1. Directory order is unspecified: callers index the result only after checking that its
    // size is 1, or sort what they read from it.
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(_dir)) {
            std::string name = e.path().filename().string();
            if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                out.push_back(e.path());
        }
        return out;
    }
    static void WriteFile(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& p) {
        // A file that cannot be opened reads as an empty string, so a test that cares whether a
        // file exists has to ask for that separately.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The SQLite storage class of an entry, read behind the store's back.
    std::string StorageClass(const std::string& key) const {
        // A second connection, opened read-only so that looking cannot create or change the file.
        // It may be used while the store is open, and then sees committed writes only. "absent"
        // comes back both for a missing row and for a file that does not open.
        sqlite3* db = nullptr;
        std::string out = "absent";
        if (sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        // Needed after a failed open too, since SQLite normally hands back a handle together with
        // the error.
        sqlite3_close(db);
        return out;
    }

    fs::path _dir;
};

TEST_F(PlayerPrefsTest, ValuesKeepTheirTypeInMemoryAndOnDiskAcrossReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    EXPECT_EQ(PlayerPrefs::Directory(), _dir);
    PlayerPrefs::SetInt("Coins", 1500);
    PlayerPrefs::SetInt("Negative", -7);
    PlayerPrefs::SetString("AvailableShapes", "0,1,3");
    PlayerPrefs::SetString("Numeric", "42");
    PlayerPrefs::SetFloat("Volume", 0.25f);

    // Pass 0 reads in the session that wrote the values. The Close and Open at the end of the body
    // make pass 1 read them from the file, and leave the store open once more when the loop ends.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same session" : "after reopening");
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1500);
        // The default differs from the stored -7, so a lookup that missed would show up as 3.
        EXPECT_EQ(PlayerPrefs::GetInt("Negative", 3), -7);
        EXPECT_EQ(PlayerPrefs::GetString("AvailableShapes"), "0,1,3");
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
        // A string that looks like a number is still a string, and the other way round.
        EXPECT_EQ(PlayerPrefs::GetInt("Numeric", -1), -1);
        // A getter of the wrong type returns its default and converts nothing: Coins holds the
        // integer 1500, yet GetString gives "none" and GetFloat gives 9, not 1500.
        EXPECT_EQ(PlayerPrefs::GetString("Coins", "none"), "none");
        EXPECT_EQ(PlayerPrefs::GetFloat("Coins", 9.f), 9.f);
        EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetInt("Missing", 12), 12);
        EXPECT_EQ(PlayerPrefs::GetString("Missing", "dflt"), "dflt");
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
    }
    // The getters alone cannot show how a value lies in the file. A column with numeric affinity
    // would turn the text "42" into an integer on insertion, so Numeric has to come out as "text".
    EXPECT_EQ(StorageClass("Coins"), "integer");
    EXPECT_EQ(StorageClass("Numeric"), "text");
    EXPECT_EQ(StorageClass("AvailableShapes"), "text");
    EXPECT_EQ(StorageClass("Volume"), "real");
}

TEST_F(PlayerPrefsTest, OverwritingChangesTheTypeAndDeletesRemoveEntries) {
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    PlayerPrefs::SetInt("Sound", 1);
    PlayerPrefs::SetString("Sound", "on");
    // The key has one entry whose type follows the last write, so the earlier integer 1 must not
    // be found any more.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "on");
    EXPECT_EQ(StorageClass("Sound"), "text");

    PlayerPrefs::SetInt("A", 1);
    PlayerPrefs::SetInt("B", 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("A"));
    PlayerPrefs::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    EXPECT_EQ(PlayerPrefs::GetInt("A", 5), 5);
    EXPECT_TRUE(PlayerPrefs::HasKey("B"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
    // Reopening shows that the deletion reached the file and not just the running session.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreDataNeverSql) {
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    const std::vector<std::string> keys = {
        "x'); DROP TABLE prefs;--", "\"quoted\"", "", "Item_Cube", "ключ", "a%b_c",
    };
    // Written before the hostile keys and read back at the end: a key or value that ran as SQL and
    // dropped or emptied the table would take this entry with it.
    PlayerPrefs::SetInt("Sentinel", 99);
    // Each key gets its index plus one, so "Item_Cube" holds 4 and "a%b_c" holds 6. Two keys that
    // were folded into one would make one of the reads return the other's number.
    for (std::size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i) + 1);
    // The explicit length of 3 keeps the zero byte and the "b" after it; built from the literal
    // alone, the string would stop at "a". Storing or reading it as a C string would lose the same
    // two bytes.
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetString("Binary", withNul);
    PlayerPrefs::SetString("Injected", "'; DELETE FROM prefs; --");

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i], -1), static_cast<int>(i) + 1);
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));      // no prefix matching
    EXPECT_FALSE(PlayerPrefs::HasKey("aXb_c"));  // no LIKE wildcards
    EXPECT_EQ(PlayerPrefs::GetInt("Sentinel"), 99);
    EXPECT_EQ(PlayerPrefs::GetString("Binary"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("Injected"), "'; DELETE FROM prefs; --");
}

TEST_F(PlayerPrefsTest, ASetSurvivesTheProcessBeingKilledRightAfterItReturns) {
    // The child is killed the instant its writes return: nothing may be waiting in a buffer.
    for (int round = 0; round < 3; ++round) {
        // Closed before the fork, because an SQLite connection must not be carried into a child
        // process. From the second round on, the parent still has the store open from its own
        // checks.
        PlayerPrefs::Close();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves through _exit, which skips the exit handlers and stream flushing it
            // inherited from the test runner. Status 3 means the store did not open.
            if (!PlayerPrefs::Open(_dir)) _exit(3);
            // The last write wins: round 2 writes 200 to 220, and the parent must read 220. The
            // range differs per round, so a value left by an earlier round cannot pass.
            for (int i = 0; i <= 20; ++i) PlayerPrefs::SetInt("Coins", round * 100 + i);
            PlayerPrefs::SetString("Word", "ROUND" + std::to_string(round));
            raise(SIGKILL);
            // Reached only if the signal did not end the process; a normal exit then fails the
            // WIFSIGNALED check in the parent.
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        // The killed child never closed its connection, so this Open meets whatever journal files
        // it left behind. It must recover the writes from them and must not take the leftovers for
        // damage, which the check for corrupt copies confirms.
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
        EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), round * 100 + 20);
        EXPECT_EQ(PlayerPrefs::GetString("Word"), "ROUND" + std::to_string(round));
        EXPECT_TRUE(CorruptCopies().empty());
    }
}

// One way for the save file to be unusable. The maker runs with the store closed and the directory
// empty, and must leave the store closed again.
struct Damage {
    const char* name;
    // Writes the bad file into the save directory.
    void (*make)(const fs::path& file);
};

// Builds a genuine database through the store itself, with 200 values of 100 characters, or 20000
// bytes of text, so it spans several pages. The Close at the end releases the file before a caller
// damages it.
void MakeRealStore(const fs::path& file) {
    PlayerPrefs::Open(file.parent_path());
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("Key" + std::to_string(i), std::string(100, 'x'));
    PlayerPrefs::Close();
}

const Damage DAMAGES[] = {
    {"text instead of a database",
     [](const fs::path& f) {
         std::ofstream(f, std::ios::binary) << "{\"Coins\": 500}\nnot sqlite at all\n";
     }},
    {"random bytes",
     [](const fs::path& f) {
         std::ofstream out(f, std::ios::binary);
         // Computed, not drawn at random, so each run plants the same 8192 bytes: 13 for i = 0,
         // then 7932 & 0xff = 252 for i = 1.
         for (int i = 0; i < 8192; ++i) out.put(static_cast<char>((i * 7919 + 13) & 0xff));
     }},
    {"database header overwritten",
     [](const fs::path& f) {
         MakeRealStore(f);
         // Opening for both reading and writing keeps the existing contents. Only the first 16
         // bytes change, which is where SQLite keeps its format signature, while the pages behind
         // them stay intact.
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.write("GARBAGE GARBAGE!", 16);
     }},
    {"a prefs table of another shape",
     [](const fs::path& f) {
         // A valid database whose table has the right name but neither a key nor a value column,
         // so finding a table called prefs is not enough to accept a file.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name, data, extra); INSERT INTO prefs VALUES(1, 2, 3);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"a database of another program",
     [](const fs::path& f) {
         // Also a valid database, but with no prefs table at all. It must be refused, not adopted
         // by adding the missing table to someone else's data.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE users(id, name); INSERT INTO users VALUES(1, 'ann');", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
     }},
};

TEST_F(PlayerPrefsTest, AnUnreadableFileIsMovedAsideNeverDeletedAndTheGameStartsEmpty) {
    // The stamp is exact to the second; the optional number at the end leaves room for further
    // copies made within that second.
    const std::regex stamped(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        // Each case starts from an empty directory, or the copy left by the case before would
        // raise the count above 1.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        damage.make(File());
        // Recorded before Open, which renames the file; the copy is compared with these bytes
        // later.
        const std::string badBytes = ReadFile(File());
        WriteFile(_dir / "prefs.sqlite3-wal", "stale journal");

        // A new capture for each case, so the warning of an earlier one cannot satisfy the check.
        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a readable save store"));
        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(std::regex_match(copies[0].filename().string(), stamped)) << copies[0];
        EXPECT_EQ(ReadFile(copies[0]), badBytes);
        // The stale journal goes with its database so it cannot be replayed into the new one.
        EXPECT_EQ(ReadFile(copies[0].string() + "-wal"), "stale journal");

        EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
        // Key1 really was stored in the case with the overwritten header, so finding it would mean
        // that the new store had taken over old contents.
        EXPECT_FALSE(PlayerPrefs::HasKey("Key1"));
        // The replacement must be a working file store, not a fallback in memory: the value has to
        // survive a close and another open.
        PlayerPrefs::SetInt("Coins", 7);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 7);
        PlayerPrefs::Close();
    }
}

// Writes a database with `sql` behind the store's back; in WAL mode its last writes stay in the
// -wal file, not merged, as a crash of the other program would leave them.
void MakeForeignDatabase(const fs::path& file, const char* sql, bool wal) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    if (wal) {
        // Switched before the SQL runs, so the tables and rows it creates go to the log and not to
        // the main file.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // Closing the last connection normally merges the log into the database and deletes it.
        // This setting turns that off, so the -wal file is still there afterwards.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, ARefusedStoreIsMovedAsideByteForByteWithItsJournal) {
    struct Case {
        const char* name;
        const char* sql;
        bool wal;
    };
    const Case cases[] = {
        {"a prefs table without a unique key",
         "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('Coins', 5);", false},
        {"a prefs table of other columns", "CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES(1, 2);",
         false},
        {"a prefs table without a unique key, in WAL mode",
         "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('Coins', 5);", true},
        {"another program's database in WAL mode",
         "CREATE TABLE users(id, name); INSERT INTO users VALUES(1, 'ann');", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        MakeForeignDatabase(File(), c.sql, c.wal);
        // Both files are recorded before Open. Merely opening a WAL database and closing it again
        // can merge and remove its log, so the store's inspection has to avoid that to leave these
        // bytes as they were.
        const std::string dbBytes = ReadFile(File());
        const fs::path wal = File().string() + "-wal";
        // Checks the setup itself: a WAL case that left no log behind would test nothing beyond
        // the plain ones.
        ASSERT_EQ(fs::exists(wal), c.wal);
        const std::string walBytes = c.wal ? ReadFile(wal) : "";
        if (c.wal) {
            ASSERT_FALSE(walBytes.empty());
        }

        engine::LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a readable save store"));
        auto copies = CorruptCopies();
        ASSERT_EQ(copies.size(), 1u);
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not two
        // binary files.
        EXPECT_TRUE(ReadFile(copies[0]) == dbBytes) << "the refused file was changed";
        // A log has to travel with its database, and none may appear beside a copy that had none.
        EXPECT_EQ(fs::exists(copies[0].string() + "-wal"), c.wal);
        if (c.wal) {
            EXPECT_TRUE(ReadFile(copies[0].string() + "-wal") == walBytes) << "its journal was changed";
        }
        EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
        PlayerPrefs::Close();
    }
}

// A file whose key index lost rows still reads as a database, but lookups by key miss stored values:
// it is damage, and is moved aside like any other, rather than opened and silently half-read.
TEST_F(PlayerPrefsTest, AStoreWhoseKeyIndexLostRowsIsMovedAside) {
    const fs::path sample = fs::path(SPELL_SOURCE_DIR) / "fuzz/corpus/save_store/damaged-index.sqlite3";
    ASSERT_TRUE(fs::exists(sample));
    // The store gets a copy, since opening the sample in place would move it aside within the
    // source tree.
    fs::copy_file(sample, File());
    const std::string bytes = ReadFile(File());

    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not a readable save store"));
    const auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0]) == bytes) << "the refused file was changed";
    PlayerPrefs::Close();
}

TEST_F(PlayerPrefsTest, AMovedAsideStoreTakesItsSharedMemoryFileToo) {
    WriteFile(File(), "not a database" + std::string(5000, '?'));
    WriteFile(File().string() + "-wal", "journal bytes");
    WriteFile(File().string() + "-shm", "index bytes");
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0].string() + "-wal") == "journal bytes");
    EXPECT_TRUE(ReadFile(copies[0].string() + "-shm") == "index bytes");
    // The new store's own files, if any, are SQLite's, not the old ones.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path mine = File().string() + suffix;
        if (fs::exists(mine)) {
            EXPECT_TRUE(ReadFile(mine) != "journal bytes") << mine;
            EXPECT_TRUE(ReadFile(mine) != "index bytes") << mine;
        }
    }
}

TEST_F(PlayerPrefsTest, AFileStoreRunsInWalModeWithFullSync) {
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    // In WAL mode, FULL makes SQLite sync the log at each commit, where NORMAL may leave the
    // latest commits unsynced until a checkpoint.
    PlayerPrefs::ConnectionSettings settings = PlayerPrefs::Settings();
    EXPECT_EQ(settings.journalMode, "wal");
    EXPECT_EQ(settings.synchronous, 2) << "2 is FULL: a commit is synced before it returns";
    PlayerPrefs::SetInt("Coins", 1);
    // An existing store opened again gets the same settings: they live on the connection.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    // SQLite records WAL mode in the file, but synchronous starts from its default on each new
    // connection, so Open has to set it every time.
    settings = PlayerPrefs::Settings();
    EXPECT_EQ(settings.journalMode, "wal");
    EXPECT_EQ(settings.synchronous, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1);
}

TEST_F(PlayerPrefsTest, RepeatedDamageKeepsEveryCopy) {
    for (int i = 0; i < 3; ++i) {
        // Releases the healthy store that the previous round opened, before its file is
        // overwritten with broken text.
        PlayerPrefs::Close();
        WriteFile(File(), "broken #" + std::to_string(i) + std::string(600, '!'));
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
    }
    auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 3u);
    std::vector<std::string> contents;
    // The first 9 characters are "broken #" and the digit, enough to tell the copies apart. Rounds
    // can follow each other within one second, so this also shows that a copy never replaces an
    // earlier one of the same stamp.
    for (auto& c : copies) contents.push_back(ReadFile(c).substr(0, 9));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken #0", "broken #1", "broken #2"}));
}

// SQLite takes a file of zero length for a new, empty database, so it is used in place, with no
// copy and no warning.
TEST_F(PlayerPrefsTest, AnEmptyFileIsAnEmptyStoreNotDamage) {
    WriteFile(File(), "");
    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(_dir));
    EXPECT_TRUE(CorruptCopies().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    PlayerPrefs::SetInt("LevelIndex", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelIndex"), 3);
}

TEST_F(PlayerPrefsTest, AnUnusableDirectoryFallsBackToMemoryAndSaysSo) {
    // A regular file stands where a parent directory is needed, so creating the save directory
    // fails whatever rights the test runs with.
    WriteFile(_dir / "notadir", "x");
    engine::LogCapture log;
    // False means that progress is not kept, not that the store is unusable: reads and writes go
    // on in memory, and the empty Directory() tells the two states apart.
    EXPECT_FALSE(PlayerPrefs::Open(_dir / "notadir" / "saves"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "progress will not be kept"));
    EXPECT_TRUE(PlayerPrefs::Directory().empty());
    PlayerPrefs::SetInt("Coins", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    EXPECT_EQ(ReadFile(_dir / "notadir"), "x");
}

TEST_F(PlayerPrefsTest, WithoutOpenTheStoreLivesInMemoryOnly) {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("Coins", 11);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 11);
    EXPECT_TRUE(PlayerPrefs::Directory().empty());
    // A second call starts a new, empty store and does not return to the one in use.
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
}

TEST_F(PlayerPrefsTest, EverySetIsTracedWithTheValueAsStored) {
    std::vector<std::string> lines;
    engine::Trace::CaptureTo(&lines);
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("Coins", 500);
    PlayerPrefs::SetString("Coins", "500");
    PlayerPrefs::SetFloat("Volume", 0.5f);
    PlayerPrefs::DeleteKey("Coins");
    // Detached before the checks, because the capture points at a vector local to this test.
    engine::Trace::CaptureTo(nullptr);

    // Three sets and one delete give a line each, and opening the store adds none.
    ASSERT_EQ(lines.size(), 4u);
    std::vector<nlohmann::json> j;
    for (auto& l : lines) j.push_back(nlohmann::json::parse(l));
    for (auto& line : j) EXPECT_EQ(line["kind"], "prefs");
    EXPECT_EQ(j[0]["key"], "Coins");
    // The integer 500 and the text "500" must stay distinguishable in the trace, just as they are
    // in the store.
    EXPECT_TRUE(j[0]["value"].is_number_integer());
    EXPECT_EQ(j[0]["value"], 500);
    EXPECT_TRUE(j[1]["value"].is_string());
    EXPECT_EQ(j[1]["value"], "500");
    EXPECT_TRUE(j[2]["value"].is_number_float());
    // 0.5 is exact in both float and double, so widening the stored value adds no rounding error.
    EXPECT_DOUBLE_EQ(j[2]["value"].get<double>(), 0.5);
    EXPECT_TRUE(j[3]["value"].is_null());
    // The flag marks the entry as a delete, with null standing where a set would carry its value.
    EXPECT_EQ(j[3]["deleted"], true);
}

using testsupport::ScopedEnv;

// Needs no fixture, since only the returned path is compared and no store is opened. The XDG rules
// call for an absolute path, so "relative/dir" is ignored and the directory under HOME is used.
TEST(PlayerPrefsDirectory, FollowsXdgDataHomeElseTheHomeDirectory) {
    struct Case {
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/spellrunner"},
        {nullptr, "/home/player/.local/share/spellrunner"},
        {"", "/home/player/.local/share/spellrunner"},
        {"relative/dir", "/home/player/.local/share/spellrunner"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Lives for one iteration, so each case sets the variable, or unsets it for a null
        // pointer, on its own.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PlayerPrefs::DefaultDirectory(), fs::path(c.expected));
    }
}

}  // namespace
