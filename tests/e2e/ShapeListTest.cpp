// The start screen's shape list in the real game scene: what a save with three shapes shows, and
// taking a shape from its tile through the change-shape rewarded ad, as the program runs it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ShapeSelection.h"
#include "game/words/Ball.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ProgramRun.h"

namespace {

using BRELLIX::ItemInfo;
using BRELLIX::ShapeSelection;
using nlohmann::json;

// A save with three shapes, the heart in use: the start screen a second after the scene came up.
const testsupport::GameLaunch THREE_SHAPES =
    testsupport::GameLaunch().Saved("AvailableShapes", "0,1,2").Saved("ShapeIndex", 2).Saved("GameplayCount", 6);

class ShapeListInGame : public testsupport::GameWorld {
protected:
    ShapeListInGame() : GameWorld("e2e-shapes") {}

    void SetUp() override {
        GameWorld::SetUp();
        if (HasFatalFailure()) return;
        Load(THREE_SHAPES);
        Frames(60);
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
        out.push_back(meshOf(&Player()));
        for (BRELLIX::Ball* ball : engine::FindObjectsOfType<BRELLIX::Ball>()) out.push_back(meshOf(ball));
        return out;
    }
};

TEST_F(ShapeListInGame, ThreeShapesWithTheHeartInUseShowSphereAndCube) {
    ASSERT_NE(ShapeSelection::Instance(), nullptr);
    EXPECT_TRUE(ShapeSelection::Instance()->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Cube"}));
    std::vector<std::string> meshes = BallMeshes();
    ASSERT_GT(meshes.size(), 1u);
    for (const std::string& mesh : meshes) EXPECT_EQ(mesh, "Heart");
    // Their letters are the ones laid on the heart, not the sphere's, and they follow a change of
    // shape: the sphere and the soccer ball share the sphere's letters.
    const struct {
        int shape;
        const char* prefix;
    } shapes[] = {{2, "Heart/"}, {4, "Hexagone/"}, {3, ""}, {1, "Cube/"}, {0, ""}};
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.shape);
        if (c.shape != 2) ShapeSelection::OnShapeChanged.Raise(c.shape);
        int letters = 0;
        for (BRELLIX::Ball* ball : engine::FindObjectsOfType<BRELLIX::Ball>())
            for (engine::MeshFilter* filter : ball->gameObject()->GetComponentsInChildren<engine::MeshFilter>()) {
                if (filter->gameObject() == ball->gameObject()) continue;
                ++letters;
                const std::string name = filter->SharedMesh() ? filter->SharedMesh()->Name() : "<none>";
                const std::string prefix = c.prefix;
                EXPECT_EQ(name.rfind(prefix, 0), 0u) << name << " on " << ball->gameObject()->Name();
                EXPECT_EQ(name.size(), prefix.size() + 1) << name << ": one letter";
            }
        EXPECT_GT(letters, 1);
    }
}

// Every clip the scene played (one-shots and plays) since the last call, by name.
int Played(std::vector<std::string>& trace, const std::string& clip) {
    int n = 0;
    for (const std::string& line : trace)
        n += (line.find("\"event\":\"oneshot\"") != std::string::npos ||
              line.find("\"event\":\"play\"") != std::string::npos) &&
             line.find("\"clip\":\"" + clip + "\"") != std::string::npos;
    trace.clear();
    return n;
}

TEST_F(ShapeListInGame, APressOnAShapeTileClicksOnceAndABuyAddsItsOwnSound) {
    struct Case {
        const char* what;
        bool isFree;
        int coins;
        int bought;  // sounds of a purchase made
    };
    const Case cases[] = {
        {"a priced tile, coins enough", false, 500, 1},
        {"a priced tile, too few coins", false, 50, 0},
        {"a free tile (its ad comes later)", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ItemInfo*> tiles = Tiles();
        ASSERT_FALSE(tiles.empty());
        ItemInfo::Data data;
        data.isFree = c.isFree;
        data.index = 1;
        data.name = "Cube";
        tiles.back()->Refresh(data);
        BRELLIX::CoinManager::Coins = c.coins;
        Played(trace, "UIClick");
        tiles.back()->GetComponent<engine::Button>()->Press();
        const std::vector<std::string> pressed = trace;
        EXPECT_EQ(Played(trace, "UIClick"), 1) << "one press, one click";
        trace = pressed;
        EXPECT_EQ(Played(trace, "StarDing"), c.bought);
        Frames(2);
        trace.clear();
    }
}

// Whole runs of the program over one save: the player clicks the Cube tile on the start screen and
// the simulated viewer watches the ad, closes it early, or never gets one.
class ShapeListRun : public testsupport::ProgramWorld {
protected:
    ShapeListRun() : ProgramWorld("e2e-shaperun") {}

    void SetUp() override {
        ProgramWorld::SetUp();
        if (HasFatalFailure()) return;
        engine::PlayerPrefs::Open(SaveDir());
        engine::PlayerPrefs::SetString("AvailableShapes", "0,1,2");
        engine::PlayerPrefs::SetInt("ShapeIndex", 2);
        engine::PlayerPrefs::SetInt("GameplayCount", 6);
        engine::PlayerPrefs::Close();
    }

    int Play(double seconds, const std::string& ads, const std::string& script) {
        return Launch({"--seconds", std::to_string(seconds), "--ads", ads, "--dump-scene"}, script);
    }

    // The shape meshes the player ball and the letter balls of the shown level wear at the end.
    std::vector<std::string> BallMeshes() const {
        std::vector<std::string> out;
        for (const json* player : All("Player")) out.push_back(SummaryOf(*player, "MeshFilter"));
        for (const json& scene : dump["scenes"])
            if (scene["name"] == "Game") CollectBalls(scene["objects"], true, out);
        return out;
    }
    static void CollectBalls(const json& objects, bool shown, std::vector<std::string>& out) {
        for (const json& o : objects) {
            const bool active = shown && o["active"].get<bool>();
            for (const json& c : o["components"])
                if (c["type"] == "BRELLIX.Ball" && active) out.push_back(SummaryOf(o, "MeshFilter"));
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
    std::vector<json> ShapeWrites() const { return PrefsWrites("ShapeIndex"); }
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
