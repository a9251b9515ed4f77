// The start screen's shape list in the real game scene: what a save with three shapes shows, and
// taking a shape from its tile through the tile's button and the change-shape reward.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ShapeSelection.h"
#include "game/player/PlayerController.h"
#include "game/services/AdManager.h"
#include "game/services/RewardedAds.h"
#include "game/words/Ball.h"

namespace {

namespace fs = std::filesystem;
using BRELLIX::ItemInfo;
using BRELLIX::ShapeSelection;

class ShapeListInGame : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/spell-e2e-shapes-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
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

TEST_F(ShapeListInGame, TakingTheCubeChangesEveryBallAtOnceSavesItAndRebuildsTheList) {
    // The scene's ads may not be in place: then a rewarded format of our own stands in, and with no ad
    // manager ads count as off, so the reward is granted as soon as it is asked for.
    if (!BRELLIX::AdManager::m_RewardedAds) {
        engine::GameObject* ads = engine::GameObject::Create("TestRewardedAds");
        BRELLIX::AdManager::m_RewardedAds = ads->AddComponent<BRELLIX::RewardedAds>();
    }
    ASSERT_FALSE(BRELLIX::AdManager::AdsOn()) << "this run grants without showing an ad";
    ASSERT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Cube"}));
    ItemInfo* cube = Tiles().at(1);
    engine::Ref<engine::GameObject> cubeObject = cube->gameObject();
    cube->GetComponent<engine::Button>()->Press();

    for (const std::string& mesh : BallMeshes()) EXPECT_EQ(mesh, "Cube");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShapeIndex", -1), 1);
    EXPECT_FALSE(cube->GetComponent<engine::Button>()->Interactable());
    EXPECT_TRUE(cube->transform()->Find("UnlockBurst")->gameObject()->ActiveSelf());

    Frames(130);
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Heart"}));
    EXPECT_FALSE(cubeObject);

    // The next level starts with the cube.
    engine::SceneManager::LoadScene("Game");
    Frames(30);
    for (const std::string& mesh : BallMeshes()) EXPECT_EQ(mesh, "Cube");
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Sphere", "Heart"}));
}

}  // namespace
