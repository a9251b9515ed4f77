// The start screen's shape list in the real game scene: what a save with three shapes shows, and
// taking a shape from its tile through the change-shape rewarded ad, as the program runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/TypeRegistration.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ShapeSelection.h"
#include "game/player/PlayerController.h"
#include "game/words/Ball.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using BRELLIX::ItemInfo;
using BRELLIX::ShapeSelection;
using nlohmann::json;

class ShapeListInGame : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("e2e-shapes");
        ASSERT_FALSE(_dir.empty());
        engine::PlayerPrefs::Open(_dir);
        engine::PlayerPrefs::SetString("AvailableShapes", "0,1,2");
        engine::PlayerPrefs::SetInt("ShapeIndex", 2);
        engine::PlayerPrefs::SetInt("GameplayCount", 6);
        app::RegisterAllTypes();
        engine::SceneManager::LoadScene("Game");
        Frames(60);
    }
    void TearDown() override {
        _engine.Quit();
        engine::PlayerPrefs::Close();
        fs::remove_all(_dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine.Frame(1.f / 60.f);
    }

    std::vector<ItemInfo*> Tiles() {
        std::vector<ItemInfo*> out;
        for (engine::Transform* child : ShapeSelection::Instance()->ItemParent()->Children())
            if (child->gameObject()->ActiveSelf())
                if (auto* tile = child->GetComponent<ItemInfo>()) out.push_back(tile);
        return out;
    }
    std::vector<std::string> TileNames() {
        std::vector<std::string> out;
        for (ItemInfo* tile : Tiles())
            out.push_back(tile->transform()->Find("Name")->GetComponent<engine::Text>()->GetText());
        return out;
    }
    // The mesh of every ball on the track that shows a shape: the player's and each letter ball's.
    std::vector<std::string> BallMeshes() {
        std::vector<std::string> out;
        auto meshOf = [](engine::Component* c) {
            auto mesh = c->GetComponent<engine::MeshFilter>()->SharedMesh();
            return mesh ? mesh->Name() : std::string("<none>");
        };
        out.push_back(meshOf(engine::FindObjectOfType<BRELLIX::PlayerController>()));
        for (BRELLIX::Ball* ball : engine::FindObjectsOfType<BRELLIX::Ball>()) out.push_back(meshOf(ball));
        return out;
    }

    engine::Engine _engine;
    fs::path _dir;
};

TEST_F(ShapeListInGame, ThreeShapesWithTheHeartInUseShowSphereAndCube) {
    ASSERT_NE(ShapeSelection::Instance(), nullptr);
    EXPECT_TRUE(ShapeSelection::Instance()->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Cube"}));
    std::vector<std::string> meshes = BallMeshes();
    ASSERT_GT(meshes.size(), 1u);
    for (const std::string& mesh : meshes) EXPECT_EQ(mesh, "Heart");
}

// Whole runs of the program over one save: the player clicks the Cube tile on the start screen and
// the simulated viewer watches the ad, closes it early, or never gets one.
class ShapeListRun : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("e2e-shaperun");
        ASSERT_FALSE(_dir.empty());
        engine::PlayerPrefs::Open(SaveDir());
        engine::PlayerPrefs::SetString("AvailableShapes", "0,1,2");
        engine::PlayerPrefs::SetInt("ShapeIndex", 2);
        engine::PlayerPrefs::SetInt("GameplayCount", 6);
        engine::PlayerPrefs::Close();
    }
    void TearDown() override { fs::remove_all(_dir); }
    std::string SaveDir() const { return (_dir / "saves").string(); }

    int Play(double seconds, const std::string& ads, const std::string& script) {
        const fs::path input = _dir / "input.txt";
        const fs::path tracePath = _dir / "trace.jsonl";
        std::ofstream(input) << script;
        std::vector<std::string> args = {
            "spellrunner", "--headless", "--save-dir", SaveDir(),      "--seconds", std::to_string(seconds),
            "--ads",       ads,          "--input",    input.string(), "--trace",   tracePath.string(),
            "--dump-scene"};
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        int code = app::Main(static_cast<int>(argv.size()), argv.data(), out, err);
        errors = err.str();
        trace.clear();
        std::ifstream in(tracePath);
        for (std::string line; std::getline(in, line);) trace.push_back(json::parse(line));
        dump = out.str().empty() ? json() : json::parse(out.str());
        return code;
    }

    // Every object of the game scene's dump with that name (inactive ones too).
    std::vector<const json*> All(const std::string& name) const {
        std::vector<const json*> out;
        for (const json& scene : dump["scenes"])
            if (scene["name"] == "Game") Collect(scene["objects"], name, out);
        return out;
    }
    static void Collect(const json& objects, const std::string& name, std::vector<const json*>& out) {
        for (const json& o : objects) {
            if (o["name"] == name) out.push_back(&o);
            Collect(o["children"], name, out);
        }
    }
    static std::string Summary(const json& o, const std::string& type) {
        for (const json& c : o["components"])
            if (c["type"] == type) return c.value("summary", "");
        return "<no " + type + ">";
    }
    // The shape meshes the player ball and the letter balls of the shown level wear at the end.
    std::vector<std::string> BallMeshes() const {
        std::vector<std::string> out;
        for (const json* player : All("Player")) out.push_back(Summary(*player, "MeshFilter"));
        for (const json& scene : dump["scenes"])
            if (scene["name"] == "Game") CollectBalls(scene["objects"], true, out);
        return out;
    }
    static void CollectBalls(const json& objects, bool shown, std::vector<std::string>& out) {
        for (const json& o : objects) {
            const bool active = shown && o["active"].get<bool>();
            for (const json& c : o["components"])
                if (c["type"] == "BRELLIX.Ball" && active) out.push_back(Summary(o, "MeshFilter"));
            CollectBalls(o["children"], active, out);
        }
    }
    std::vector<std::string> ActiveTiles() const {
        std::vector<std::string> out;
        for (const char* shape : {"Sphere", "Cube", "Heart", "SoccerBall", "Hexagone"})
            for (const json* tile : All(std::string(shape) + "Tile"))
                if ((*tile)["active"].get<bool>()) out.push_back((*tile)["name"]);
        return out;
    }
    std::vector<json> ShapeWrites() const {
        std::vector<json> out;
        for (const json& line : trace)
            if (line["kind"] == "prefs" && line["key"] == "ShapeIndex") out.push_back(line);
        return out;
    }
    int ListSounds() const {
        int n = 0;
        for (const json& line : trace)
            if (line["kind"] == "audio" && line["event"] == "play" && line.value("source", "") == "ShapeList")
                ++n;
        return n;
    }
    int RewardedShows(const std::string& rewardType) const {
        int n = 0;
        for (const json& line : trace)
            if (line["kind"] == "ad" && line["format"] == "rewarded" && line["event"] == "show" &&
                line.value("rewardType", "") == rewardType)
                ++n;
        return n;
    }

    std::vector<json> trace;
    json dump;
    std::string errors;
    fs::path _dir;
};

TEST_F(ShapeListRun, TakingTheCubeNeedsTheAdWatchedToTheEnd) {
    struct Case {
        const char* ads;
        bool taken;
    } cases[] = {{"watch", true}, {"close", false}, {"nofill", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        TearDown();  // each mode starts from the same fresh save
        SetUp();
        ASSERT_EQ(Play(11, c.ads, "1.5 click CubeTile\n"), 0) << errors;
        std::vector<std::string> meshes = BallMeshes();
        ASSERT_GT(meshes.size(), 1u) << "the player ball and the shown level's letter balls";
        for (const std::string& mesh : meshes) EXPECT_EQ(mesh, c.taken ? "mesh Cube" : "mesh Heart");
        std::vector<json> writes = ShapeWrites();
        if (c.taken) {
            ASSERT_EQ(writes.size(), 1u);
            EXPECT_EQ(writes[0]["value"], 1);
            EXPECT_EQ(ActiveTiles(), (std::vector<std::string>{"SphereTile", "HeartTile"}));
            EXPECT_TRUE(All("CubeTile").empty()) << "the taken tile is gone";
        } else {
            EXPECT_TRUE(writes.empty());
            EXPECT_EQ(ActiveTiles(), (std::vector<std::string>{"SphereTile", "CubeTile"}));
        }
        EXPECT_EQ(RewardedShows("ChangeShape"), std::string(c.ads) == "nofill" ? 0 : 1);
        EXPECT_EQ(ListSounds(), c.taken ? 1 : 0) << "the list's sound plays when a shape is taken";
    }
}

TEST_F(ShapeListRun, TheBallsChangeTheMomentTheRewardIsEarnedAndTheNextLevelStartsWithTheCube) {
    ASSERT_EQ(Play(11, "watch", "1.5 click CubeTile\n"), 0);
    double earnedAt = -1;
    for (const json& line : trace)
        if (line["kind"] == "ad" && line["event"] == "earned") earnedAt = line["t"];
    ASSERT_GT(earnedAt, 1.5);
    std::vector<json> writes = ShapeWrites();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_LE(writes[0]["t"].get<double>() - earnedAt, 0.05) << "granted in the frame after the earned event";

    // A new run over the same save is the next start of the scene.
    ASSERT_EQ(Play(2, "watch", "5 quit\n"), 0);
    for (const std::string& mesh : BallMeshes()) EXPECT_EQ(mesh, "mesh Cube");
    EXPECT_EQ(ActiveTiles(), (std::vector<std::string>{"SphereTile", "HeartTile"}));
}

}  // namespace
