// Scene singletons and the settings-asset lookup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameTypes.h"
#include "game/core/Singleton.h"
#include "game/settings/GameSettings.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Covers two kinds of single instance: a component that registers itself in a scene, and the
// settings object looked up among stored assets. The scene tests build Manager objects directly or
// through a registered scene loader, then use the label and the set-up count to tell which
// instance survived. The lookup tests write JSON files into a scratch asset root before the first
// Instance call, because the result of that call is kept and returned by later ones.
// GameSettings::ResetForTests clears it around each of those tests.
class Manager : public Singleton<Manager> {
public:
    int setUps = 0;
    std::string label;

protected:
    void OnAwake() override { ++setUps; }
};

// An unrelated component on the duplicate's object. Its disappearance shows that the object itself
// is removed and not just the second Manager.
class Sidekick : public Behaviour {};

constexpr float kDt = 1.f / 60.f;

TEST(SceneSingleton, FirstInstanceWinsAndADuplicateRemovesItsWholeObject) {
    Engine e;
    auto* first = GameObject::Create("first")->AddComponent<Manager>();
    auto* dupObject = GameObject::Create("second");
    // The checks use Ref handles because these turn false once their target is destroyed; a raw
    // pointer could not be tested after that.
    Ref<Sidekick> sidekick = dupObject->AddComponent<Sidekick>();
    Ref<GameObject> second = dupObject;
    auto* dup = dupObject->AddComponent<Manager>();
    e.Frame(kDt);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->setUps, 1);
    EXPECT_FALSE(second) << "the duplicate's object goes, with everything on it";
    EXPECT_FALSE(sidekick);
    (void)dup;
}

TEST(SceneSingleton, AReloadedSceneRegistersAfreshAndAKeptOneStays) {
    Engine e;
    int loads = 0;
    // Each run of the loader numbers its manager, so a label such as "load2" tells which load
    // built the registered instance.
    SceneManager::Register("Game", [&](Scene&, std::string&) {
        ++loads;
        auto* m = GameObject::Create("manager")->AddComponent<Manager>();
        m->label = "load" + std::to_string(loads);
        return true;
    });
    SceneManager::LoadScene("Game");
    Manager* before = Manager::Instance();
    ASSERT_NE(before, nullptr);
    SceneManager::LoadScene("Game");
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->label, "load2");
    // The count belongs to the instance, so 1 here means the second manager was set up once in its
    // own right.
    EXPECT_EQ(Manager::Instance()->setUps, 1);
}

TEST(SceneSingleton, KeepFlagSurvivesReloadsAndTheNewCopyIsGone) {
    Engine e;
    int loads = 0;
    SceneManager::Register("Game", [&](Scene&, std::string&) {
        ++loads;
        auto* go = GameObject::Create("kept");
        // The keep flag comes from scene data, before Awake: build inside the load's batch.
        auto* m = go->AddComponent<Manager>();
        m->_dontDestroyOnLoad = true;
        m->label = "load" + std::to_string(loads);
        return true;
    });
    SceneManager::LoadScene("Game");
    SceneManager::LoadScene("Game");
    e.Frame(kDt);
    ASSERT_NE(Manager::Instance(), nullptr);
    // The second load also built a manager and labelled it "load2"; finding "load1" shows that the
    // earlier one kept its place.
    EXPECT_EQ(Manager::Instance()->label, "load1");
    int copies = 0;
    // All loaded scenes are searched, since a kept object need not belong to the scene that was
    // just loaded. Each matching name adds 1 to the count.
    for (Scene* s : Lifecycle::Get().LoadedScenes())
        for (GameObject* r : s->RootObjects()) copies += r->Name() == "kept";
    EXPECT_EQ(copies, 1);
}

// Gives each test its own asset root on disk and an empty settings lookup. The root is deleted
// afterwards, so files written by one test cannot raise the asset count in the next.
class SettingsLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset files name their type as text, so the game types are registered before any
        // file is read.
        BRELLIX::RegisterGameTypes();
        BRELLIX::GameSettings::ResetForTests();
        _root = testsupport::MakeScratchDir("settings");
        ASSERT_FALSE(_root.empty());
        std::filesystem::create_directories(_root / "resources");
        SetAssetRoot(_root);
    }
    void TearDown() override {
        BRELLIX::GameSettings::ResetForTests();
        std::filesystem::remove_all(_root);
    }
    // The message is pasted into the JSON without escaping, so it must hold no quotes or
    // backslashes. The temporary stream closes at the end of the statement, which leaves the file
    // complete when the method returns.
    void WriteAsset(const std::string& name, const std::string& message) {
        std::ofstream(_root / "resources" / (name + ".json"))
            << R"({"type": "BRELLIX.GameSettings", "fields": {"shareMessage": ")" << message << R"("}})";
    }
    std::filesystem::path _root;
};

TEST_F(SettingsLookup, NoAssetMakesAFreshOneOnceWithItsInitialValues) {
    Engine e;
    LogCapture log;
    auto* settings = BRELLIX::GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[SingletonScriptable<BRELLIX.GameSettings>] An instance is needed in the scene and no "
                             "existing instances were found, so a new instance will be created."));
    EXPECT_EQ(settings->shareMessage, "Hey, Check this game out.");
    EXPECT_FALSE(settings->SoundStatus());
    // With the log emptied, the second lookup must return the same pointer and write nothing,
    // which shows that the creation happens once.
    log.Clear();
    EXPECT_EQ(BRELLIX::GameSettings::Instance(), settings);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsLookup, TwoAssetsWarnWithTheCountAndTheFirstIsKept) {
    WriteAsset("A", "first");
    WriteAsset("B", "second");
    Engine e;
    LogCapture log;
    auto* settings = BRELLIX::GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // A.json holds "first" and B.json holds "second", so the message shows which of the two was
    // kept.
    EXPECT_EQ(settings->shareMessage, "first");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "There should never be more than one SingletonScriptable of type BRELLIX.GameSettings in "
                             "the scene, but 2 were found."));
    EXPECT_EQ(Resources::LoadAll<BRELLIX::GameSettings>("").size(), 1u) << "the extra asset is destroyed";
    // The surplus was dealt with in the first lookup, so a repeated one has nothing left to warn
    // about.
    log.Clear();
    BRELLIX::GameSettings::Instance();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsLookup, OneStoredAssetIsUsedAsItIs) {
    WriteAsset("GameSettings", "stored");
    Engine e;
    auto* settings = BRELLIX::GameSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->shareMessage, "stored");
    EXPECT_EQ(settings->url_Android, BRELLIX::GameSettings::PLACEHOLDER_URL) << "fields not in the file keep defaults";
}

// The child turns its findings into an exit code, because the parent sees only how it ended and
// its error output. Zero requires both lookups after Quit to return null and exactly two warnings
// to be logged, one for each lookup. The lookup before Quit makes sure an instance existed, so
// null is not just the result of having none.
TEST_F(SettingsLookup, EveryAccessAfterQuittingWarnsAndReturnsNothing) {
    // The flag never resets, so the quitting run happens in a child process.
    EXPECT_EXIT(
        {
            Engine e;
            BRELLIX::GameSettings::Instance();
            LogCapture log;
            Application::Quit();
            bool none = BRELLIX::GameSettings::Instance() == nullptr && BRELLIX::GameSettings::Instance() == nullptr;
            bool warned = log.Count(LogLevel::Warning) == 2 &&
                          log.Contains("[SingletonScriptable<BRELLIX.GameSettings>] Instance will not be returned "
                                       "because the application is quitting.");
            std::exit(none && warned ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
