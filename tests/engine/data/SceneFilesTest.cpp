// Scene files through SceneManager: names and paths resolve to files, asynchronous loads complete on
// a later frame, and a refused file leaves a load failure with the loader's message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace datatest {
namespace {

using engine::GameObject;
using engine::SceneManager;

// Scenes written as small JSON files are loaded through SceneManager, and the tests then look up
// objects by name and read the recorded lifecycle events. The fixture puts one loadable and one
// refused scene in place before each of its tests. Asynchronous loading is stepped by hand with
// engine.Frame, so the frame in which something happens can be checked. The last two tests work
// without the fixture: one swaps the global asset root and puts it back, the other creates its own
// engines in turn to compare the documents they get.
class SceneFiles : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Write("scenes/Game.json", R"({"objects": [{"name": "Player", "components": [{"type": "Test.Probe"}]}]})");
        // This is valid JSON, so the refusal comes from the component type and not from parsing;
        // object x would show up if a refused load left anything behind.
        Write("scenes/Broken.json", R"({"objects": [{"name": "x", "components": [{"type": "Test.Nope"}]}]})");
    }
};

TEST_F(SceneFiles, NamesAndPathsResolveToSceneFiles) {
    EXPECT_TRUE(SceneManager::Exists("Game"));
    EXPECT_TRUE(SceneManager::Exists("scenes/Game.json"));
    EXPECT_TRUE(SceneManager::Exists(File("scenes/Game.json").string()));
    EXPECT_FALSE(SceneManager::Exists("Menu"));
    // The path climbs out of the root before naming a folder again, so it must not resolve.
    EXPECT_FALSE(SceneManager::Exists("../assets/scenes/Game.json"));

    SceneManager::LoadScene("Game");
    ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Game");
    EXPECT_NE(GameObject::Find("Player"), nullptr);

    SceneManager::LoadScene("scenes/Game.json");
    // One root and not two: the second load replaces the first scene instead of adding to it.
    EXPECT_EQ(SceneManager::GetActiveScene()->RootObjects().size(), 1u);
}

// Asks for an asynchronous load from its first Update, as game code does.
class AsyncLoader : public engine::Behaviour {
public:
    // Null until the first Update; once set, it also keeps later Updates from starting another
    // load.
    std::shared_ptr<engine::AsyncOperation> op;
    void Update() override {
        if (!op) op = SceneManager::LoadSceneAsync("Game");
    }
};

TEST_F(SceneFiles, AsyncLoadCompletesOnALaterFrame) {
    GameObject* host = GameObject::Create("host");
    auto* loader = host->AddComponent<AsyncLoader>();
    // The load replaces the active scene, and the test still reads loader->op afterwards, so the
    // host has to survive the change.
    SceneManager::DontDestroyOnLoad(host);
    // This frame only runs the Update that asks for the load; nothing of the scene may exist yet.
    engine.Frame(1 / 60.f);
    ASSERT_TRUE(loader->op);
    EXPECT_FALSE(loader->op->IsDone());
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
    EXPECT_TRUE(Events().empty());

    engine.Frame(1 / 60.f);
    EXPECT_TRUE(loader->op->IsDone());
    ASSERT_NE(GameObject::Find("Player"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Game");
    // Building the scene runs these three hooks within the loading frame, while Start waits for
    // the next one.
    EXPECT_EQ(Events(), (std::vector<std::string>{"OnValidate Player other=none target=none", "Awake Player",
                                                  "OnEnable Player"}));
    engine.Frame(1 / 60.f);
    EXPECT_EQ(Events().back(), "Start Player");
}

TEST_F(SceneFiles, ARefusedSceneIsNotLoadedAndSaysWhy) {
    std::string failedName, failedError;
    SceneManager::SceneLoadFailed().Subscribe([&](const std::string& name, const std::string& error) {
        failedName = name;
        failedError = error;
    });
    engine::LogCapture log;
    SceneManager::LoadScene("Broken");
    // The event carries the name as the caller gave it; the file's path and the JSON pointer to
    // the bad value are in the message.
    EXPECT_EQ(failedName, "Broken");
    EXPECT_EQ(failedError, "assets/scenes/Broken.json: /objects/0/components/0/type: unknown component type 'Test.Nope'");
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown component type 'Test.Nope'"));
}

TEST_F(SceneFiles, ReloadingPicksUpAChangedFile) {
    SceneManager::LoadScene("Game");
    EXPECT_NE(GameObject::Find("Player"), nullptr);
    Write("scenes/Game.json", R"({"objects": [{"name": "Renamed"}, {"name": "Second"}]})");
    SceneManager::LoadScene("Game");
    EXPECT_EQ(GameObject::Find("Player"), nullptr);
    EXPECT_NE(GameObject::Find("Second"), nullptr);
}

// Both texts have the same length and are written moments apart, so size and modification time may
// not tell them apart; the second load must still read BBBB.
TEST_F(SceneFiles, ASameSizeRewriteRightAfterALoadIsSeen) {
    Write("scenes/Same.json", R"({"objects": [{"name": "AAAA"}]})");
    SceneManager::LoadScene("Same");
    EXPECT_NE(GameObject::Find("AAAA"), nullptr);
    Write("scenes/Same.json", R"({"objects": [{"name": "BBBB"}]})");
    SceneManager::LoadScene("Same");
    EXPECT_EQ(GameObject::Find("AAAA"), nullptr);
    EXPECT_NE(GameObject::Find("BBBB"), nullptr);
}

TEST(AssetRootTest, PathsStayInsideTheRoot) {
    auto before = engine::AssetRoot();
    engine::SetAssetRoot("/srv/game/assets");
    EXPECT_EQ(engine::AssetPath("prefabs/A.json")->generic_string(), "/srv/game/assets/prefabs/A.json");
    // Going up is allowed while the result stays inside: levels/../scenes ends in scenes, whereas
    // levels/../../x.json ends one folder above the root.
    EXPECT_EQ(engine::AssetPath("levels/../scenes/G.json")->generic_string(), "/srv/game/assets/scenes/G.json");
    EXPECT_FALSE(engine::AssetPath("../etc/passwd"));
    EXPECT_FALSE(engine::AssetPath("levels/../../x.json"));
    EXPECT_FALSE(engine::AssetPath("/etc/passwd"));
    EXPECT_FALSE(engine::AssetPath(""));
    EXPECT_EQ(engine::DisplayPath("/srv/game/assets/levels/L.json"), "assets/levels/L.json");
    EXPECT_EQ(engine::DisplayPath("/tmp/other.json"), "/tmp/other.json");
    // The root is shared by the whole process, so later tests would otherwise inherit the made-up
    // one.
    engine::SetAssetRoot(before);
}

// Parsed files outlive the engine that read them: a later engine gets the same document while the
// file is unchanged, and reads it again once it has changed in between.
TEST(DocumentCacheTest, ALaterEngineSharesUnchangedFilesAndRereadsChangedOnes) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time off each other's file.
    const fs::path file = fs::temp_directory_path() / ("spell-doc-cache-" + std::to_string(::getpid()) + ".json");
    auto write = [&](const std::string& text, int minutesAgo) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        // Settled files only are served from the cache, so the writes are dated in the past.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    };
    write(R"({"objects": [{"name": "First"}]})", 10);
    std::shared_ptr<const nlohmann::json> first;
    std::string problem;
    {
        engine::Engine e;
        first = engine::SceneLoader::Document(file, problem);
        ASSERT_NE(first, nullptr) << problem;
    }
    {
        engine::Engine e;
        // This compares pointers, not contents: the second engine must get the very same document.
        EXPECT_EQ(engine::SceneLoader::Document(file, problem), first);
    }
    // Both the date, 5 instead of 10 minutes ago, and the length differ from the first version,
    // and the file still counts as settled.
    write(R"({"objects": [{"name": "Second, longer"}]})", 5);
    {
        engine::Engine e;
        auto again = engine::SceneLoader::Document(file, problem);
        ASSERT_NE(again, nullptr) << problem;
        // As first still holds the old document, its address cannot be reused, so a different
        // pointer proves a new one.
        EXPECT_NE(again, first);
        EXPECT_EQ((*again)["objects"][0]["name"], "Second, longer");
    }
    fs::remove(file);
}

}  // namespace
}  // namespace datatest
