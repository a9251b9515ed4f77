// The durable-write hook is where the browser build copies the save folder to lasting storage: it
// must come once per write that reached the file, with that write already readable from the file,
// and never for writes that are not there yet (inside a transaction) or never will be (rolled back).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "tests/support/ScratchDir.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

class PlayerPrefsDurableWrite : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("prefs-hook");
        ASSERT_FALSE(_dir.empty());
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(_dir));
        // What a second reader of the file sees at each call, as a copy to lasting storage would.
        PlayerPrefs::SetOnDurableWrite([this] { _seen.push_back(OnDisk()); });
    }
    void TearDown() override {
        PlayerPrefs::SetOnDurableWrite(nullptr);
        PlayerPrefs::Close();
        fs::remove_all(_dir);
    }
    // "Coins,Level" as the file holds them, read behind the store's back.
    std::string OnDisk() const {
        sqlite3* db = nullptr;
        std::string out;
        const std::string file = (_dir / PlayerPrefs::FILE_NAME).string();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            for (const char* key : {"Coins", "Level"}) {
                sqlite3_stmt* stmt = nullptr;
                sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
                sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
                const bool found = sqlite3_step(stmt) == SQLITE_ROW;
                out += std::string(out.empty() ? "" : ",") +
                       (found ? std::to_string(sqlite3_column_int(stmt, 0)) : "-");
                sqlite3_finalize(stmt);
            }
        }
        sqlite3_close(db);
        return out;
    }

    fs::path _dir;
    std::vector<std::string> _seen;
};

TEST_F(PlayerPrefsDurableWrite, EachPlainWriteIsOnDiskWhenTheHookRuns) {
    PlayerPrefs::SetInt("Level", 1);
    PlayerPrefs::SetInt("Coins", 40);
    PlayerPrefs::DeleteKey("Level");
    EXPECT_EQ(_seen, (std::vector<std::string>{"-,1", "40,1", "40,-"}));
}

TEST_F(PlayerPrefsDurableWrite, ATransactionCallsOnceAtItsOutermostCommitWithEveryWriteInIt) {
    {
        PlayerPrefs::Transaction outer;
        PlayerPrefs::SetInt("Level", 2);
        {
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetInt("Coins", 75);
            ASSERT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(_seen.empty()) << "an inner commit is not on disk yet";
        ASSERT_TRUE(outer.Commit());
    }
    EXPECT_EQ(_seen, (std::vector<std::string>{"75,2"}));
}

TEST_F(PlayerPrefsDurableWrite, ARolledBackTransactionNeverCalls) {
    {
        PlayerPrefs::Transaction t;
        PlayerPrefs::SetInt("Level", 3);
        PlayerPrefs::SetInt("Coins", 9);
    }
    EXPECT_TRUE(_seen.empty());
    EXPECT_EQ(OnDisk(), "-,-");
}

TEST_F(PlayerPrefsDurableWrite, ClosingAFileStoreCallsButAMemoryStoreNever) {
    PlayerPrefs::SetInt("Level", 4);
    PlayerPrefs::Close();
    ASSERT_EQ(_seen.size(), 2u);
    EXPECT_EQ(_seen.back(), "-,4") << "after the close the file alone holds the write";
    _seen.clear();
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("Level", 5);
    PlayerPrefs::Close();
    EXPECT_TRUE(_seen.empty());
}

}  // namespace
