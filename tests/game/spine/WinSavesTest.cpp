// What a win saves: the count, the next level index and the coin award change together, in the
// frame of the result, whatever moment the process is killed at; saved counts at the int limit or
// of the wrong type never wrap negative.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "game/economy/CoinManager.h"
#include "tests/game/spine/SpineWorld.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using spinetest::SpineWorld;

namespace {

// Sits on the win panel, so its creation runs inside the win steps; it can kill the process there.
class WinPanelProbe : public Behaviour {
public:
    static inline bool killOnAwake = false;
    static inline int depthAtAwake = -1;
    void Awake() override {
        depthAtAwake = PlayerPrefs::TransactionDepth();
        if (killOnAwake) raise(SIGKILL);
    }
};

class WinSaves : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        Registry::Add<WinPanelProbe>("Test.WinPanelProbe");
        WinPanelProbe::killOnAwake = false;
        WinPanelProbe::depthAtAwake = -1;
        BRELLIX::CoinManager::Coins = 0;
        scene["objects"].push_back({{"id", "wallet"},
                                    {"name", "CoinManager"},
                                    {"components", {{{"type", "BRELLIX.CoinManager"}}}}});
        Object("canvas")["children"][4]["components"].push_back({{"type", "Test.WinPanelProbe"}});
        _saveDir = testsupport::MakeScratchDir("winsave");
        ASSERT_FALSE(_saveDir.empty());
    }
    void TearDown() override {
        SpineWorld::TearDown();
        std::filesystem::remove_all(_saveDir);
    }
    struct Saved {
        int count, level, coins;
        bool operator==(const Saved&) const = default;
        friend void PrintTo(const Saved& s, std::ostream* os) {
            *os << "GameplayCount " << s.count << ", LevelIndex " << s.level << ", Coins " << s.coins;
        }
    };
    static Saved Read() {
        return {PlayerPrefs::GetInt("GameplayCount", -1), PlayerPrefs::GetInt("LevelIndex", -1),
                PlayerPrefs::GetInt("Coins", -1)};
    }
    // In a child process: the scene over a file store holding `before`, then a win; the child is
    // killed inside the win steps or right after them. Returns what the store holds afterwards.
    Saved WinKilled(Saved before, bool insideTheWin) {
        PlayerPrefs::Close();
        EXPECT_TRUE(PlayerPrefs::Open(_saveDir));
        PlayerPrefs::SetInt("GameplayCount", before.count);
        PlayerPrefs::SetInt("LevelIndex", before.level);
        PlayerPrefs::SetInt("Coins", before.coins);
        PlayerPrefs::Close();
        pid_t child = fork();
        if (child == 0) {
            Load({{"GameplayCount", before.count}, {"LevelIndex", before.level}, {"Coins", before.coins}});
            if (!PlayerPrefs::Open(_saveDir)) _exit(3);
            WinPanelProbe::killOnAwake = insideTheWin;
            Frames(1);
            Game().Result(true);
            raise(SIGKILL);
            _exit(4);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not die by the kill";
        EXPECT_TRUE(PlayerPrefs::Open(_saveDir));
        Saved after = Read();
        PlayerPrefs::Close();
        return after;
    }
    std::filesystem::path _saveDir;
};

TEST_F(WinSaves, AWinSavesCountLevelAndCoinsAsOneGroupInTheFrameOfTheResult) {
    Load();
    Frames(1);
    trace.clear();
    Game().Result(true);
    EXPECT_EQ(WinPanelProbe::depthAtAwake, 1) << "the win panel is shown while the win's saves are open";
    EXPECT_EQ(Read(), (Saved{1, 1, 500}));
    EXPECT_EQ(BRELLIX::CoinManager::Coins, 500);
    // All three prefs lines come together after the result line, in the same frame.
    std::vector<std::string> keys;
    bool resultSeen = false;
    for (const std::string& line : trace) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "result") resultSeen = true;
        if (j["kind"] != "prefs") continue;
        EXPECT_TRUE(resultSeen);
        keys.push_back(j["key"]);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"GameplayCount", "LevelIndex", "Coins"}));
}

TEST_F(WinSaves, AKillDuringTheWinLeavesTheStateBeforeItAndAfterItTheStateAfter) {
    const Saved before{3, 3, 1500};
    EXPECT_EQ(WinKilled(before, true), before) << "killed in the middle of the win steps";
    EXPECT_EQ(WinKilled(before, false), (Saved{4, 4, 2000})) << "killed right after the win steps";
}

TEST_F(WinSaves, CountsAtTheIntLimitOrOfTheWrongTypeAreCutAndReported) {
    struct Case {
        const char* name;
        std::function<void()> store;
        const char* label;
        Saved after;
        const char* warning;
    };
    const Case cases[] = {
        {"the win count at the limit",
         [] { PlayerPrefs::SetInt("GameplayCount", INT_MAX); },
         "LEVEL 2147483648",
         {INT_MAX, 1, 500},
         "Saved value GameplayCount cannot go past 2147483647"},
        {"the balance near the limit",
         [] { PlayerPrefs::SetInt("Coins", INT_MAX - 10); },
         "LEVEL 1",
         {1, 1, INT_MAX},
         "Saved value Coins cannot go past 2147483647"},
        {"the win count saved as text",
         [] { PlayerPrefs::SetString("GameplayCount", "7"); },
         "LEVEL 8",
         {8, 1, 500},
         "Saved value GameplayCount is not an integer (\"7\"); using 7"},
        {"the balance saved as words",
         [] { PlayerPrefs::SetString("Coins", "many"); },
         "LEVEL 1",
         {1, 1, 500},
         "Saved value Coins is not an integer (\"many\"); using 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Load();
        c.store();
        SceneManager::LoadScene("Spine");
        Frames(1);
        EXPECT_EQ(TextOf("Canvas/levelLabel"), c.label);
        Game().Result(true);
        EXPECT_EQ(Read(), c.after);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    }
}

}  // namespace
