// Test fixture for the shape list: a scene with the shape selection (a scroll list, its content and
// an audio source), a tile template, a game controller that loads the five shape meshes, the player
// ball and two letter balls. A test fills the save store, loads, steps frames and reads tiles back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameController.h"
#include "game/core/SceneTypes.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ShapeSelection.h"
#include "tests/support/DataWorld.h"

namespace shapetest {

using nlohmann::json;
using testsupport::Ref;
using testsupport::SHAPES;

// The default is json::object() because an empty pair of braces would give null here and not an
// empty object.
inline json Rect(json fields = json::object()) {
    return {{"type", "RectTransform"}, {"fields", fields}};
}

// What the save store holds before a load.
struct Save {
    const char* availableShapes = nullptr;  // null: the key is absent
    // Each Load writes this number, even at 0, and without checking it, so a test can save 5 or -1
    // to see how the game reacts.
    int shapeIndex = 0;
    int coins = 0;
};

// Each Load starts a new engine, so a pointer got from Selection(), Tiles() or Child() must not be
// used after the next Load. A test that loops over cases fetches its tiles again in each round.
class ShapeWorld : public testsupport::DataWorld {
protected:
    ShapeWorld() : DataWorld("shapes") {}
    // The default scene is put into `scene` before the test body runs, so a test can patch the
    // JSON before it calls Load, which writes it to disk.
    void SetUp() override {
        DataWorld::SetUp();
        scene = DefaultScene();
    }
    void TearDown() override {
        DataWorld::TearDown();
        // CurrentItemInfo is static and would carry a clicked tile into the next test; the test
        // for a missing click relies on this reset.
        BRELLIX::ShapeSelection::CurrentItemInfo.Reset();
    }

    // A fresh engine and save store holding `save`, then the scene loaded; no frame run yet.
    void Load(const Save& save = {}) {
        // The engine comes first because the saved values below go into its new store. The scene
        // comes last: its objects refer by name to the meshes, pictures and material registered
        // here.
        StartEngine();
        // Null leaves the key out, while an empty string is stored as a value; the damaged-save
        // test counts on the difference.
        if (save.availableShapes) engine::PlayerPrefs::SetString("AvailableShapes", save.availableShapes);
        engine::PlayerPrefs::SetInt("ShapeIndex", save.shapeIndex);
        engine::PlayerPrefs::SetInt("Coins", save.coins);
        for (const char* shape : SHAPES) {
            engine::Resources::Register(std::string("Shapes/") + shape,
                                        std::make_shared<engine::Mesh>(shape));
            engine::Resources::Register(
                std::string("ShapePictures/") + shape,
                std::make_shared<engine::Sprite>(nullptr, engine::Rect{}, engine::Vector2{0.5f, 0.5f}, 100.f,
                                                 std::string("Picture") + shape));
        }
        auto red = std::make_shared<engine::Material>("Standard");
        red->SetColor(engine::Color(1, 0, 0, 1));
        engine::Resources::Register("Test/Red", red);
        // Each stream is a temporary, flushed and closed at the end of its statement, so both
        // files are complete when LoadScene reads them.
        std::ofstream(_root / "prefabs" / "Tile.json") << TilePrefab().dump(1);
        std::ofstream(_root / "scenes" / "Shapes.json") << scene.dump(1);
        // Emptied on each load, so events of an earlier case are not counted again.
        trace.clear();
        engine::Trace::CaptureTo(&trace);
        engine::SceneManager::LoadScene("Shapes");
        // ASSERT_NE needs a void function and, when it fails, ends Load but not the test that
        // called it.
        ASSERT_NE(BRELLIX::ShapeSelection::Instance(), nullptr) << _engine->Scenes().LastError();
    }

    BRELLIX::ShapeSelection& Selection() { return *BRELLIX::ShapeSelection::Instance(); }
    // The live tiles under the list's content, in order (tiles on their way out are inactive).
    std::vector<BRELLIX::ItemInfo*> Tiles() {
        std::vector<BRELLIX::ItemInfo*> out;
        for (engine::Transform* child : Selection().ItemParent()->Children())
            if (child->gameObject()->ActiveSelf())
                if (auto* tile = child->GetComponent<BRELLIX::ItemInfo>()) out.push_back(tile);
        return out;
    }
    // Reads the text on each label and not the tile's index, so it checks what the player sees.
    // The order is that of Tiles(), and the tests compare it too.
    std::vector<std::string> TileNames() {
        std::vector<std::string> out;
        for (auto* tile : Tiles())
            out.push_back(Child(tile, "Name")->GetComponent<engine::Text>()->GetText());
        return out;
    }
    static engine::GameObject* Child(BRELLIX::ItemInfo* tile, const std::string& name) {
        engine::Transform* t = tile->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    // A missing object or mesh comes back as a text in angle brackets, so a comparison fails with
    // a readable message where a null pointer would crash.
    static std::string MeshOf(const std::string& object) {
        auto* go = engine::GameObject::Find(object);
        if (!go) return "<missing " + object + ">";
        auto mesh = go->GetComponent<engine::MeshFilter>()->SharedMesh();
        return mesh ? mesh->Name() : "<no mesh>";
    }

    // Ids serve the references inside the prefab and names serve Child(), which is why "label" is
    // found as "Name". Burst starts inactive, so a test that finds it active knows the tile was
    // taken. The height of 200 enters the sums of the scrolling test.
    static json TilePrefab() {
        json clickCall = {{"target", Ref("tile")}, {"component", "BRELLIX.ItemInfo"}, {"method", "OnClick"}};
        // nlohmann turns a brace list into an object when each element is a pair that starts with
        // a string, and into an array otherwise. Adding or dropping one pair of braces can
        // therefore change the structure of the document without a compile error.
        return {{"root",
                 {{"id", "tile"},
                  {"name", "ShapeTile"},
                  {"components",
                   {Rect({{"sizeDelta", {200, 200}}}),
                    {{"type", "Image"}},
                    {{"type", "Button"}, {"fields", {{"onClick", {clickCall}}}}},
                    {{"type", "BRELLIX.ItemInfo"},
                     {"fields",
                      {{"_unlockParticles", Ref("burst")},
                       {"_itemImage", Ref("picture")},
                       {"_itemNameText", Ref("label")},
                       {"_free", Ref("free")},
                       {"_price", Ref("price")}}}}}},
                  {"children",
                   {{{"id", "picture"}, {"name", "Picture"}, {"components", {Rect(), {{"type", "Image"}}}}},
                    {{"id", "label"}, {"name", "Name"}, {"components", {Rect(), {{"type", "Text"}}}}},
                    {{"id", "free"}, {"name", "Free"}, {"components", {Rect()}}},
                    {{"id", "price"}, {"name", "Price"}, {"components", {Rect()}}},
                    {{"id", "burst"},
                     {"name", "Burst"},
                     {"active", false},
                     {"components", {Rect(), {{"type", "Image"}}}}}}}}}};
    }

    // The id is also the object's name, so MeshOf("BallA") finds it, and `_ballMesh` points back
    // at the ball's own object.
    static json LetterBall(const std::string& id, float z) {
        return {{"id", id},
                {"name", id},
                {"position", {0.75, 0.5, z}},
                {"components",
                 {{{"type", "MeshFilter"}, {"fields", {{"_mesh", "Shapes/Sphere"}}}},
                  {{"type", "MeshRenderer"}, {"fields", {{"_materials", {"Test/Red"}}}}},
                  {{"type", "BRELLIX.Ball"}, {"fields", {{"_ballMesh", Ref(id)}}}}}}};
    }

    static json DefaultScene() {
        // `_shapes` follows the order of SHAPES, and the tile test expects picture k to belong to
        // ShapeNames[k], so both lists must keep the same order.
        json shapes = json::array();
        for (const char* shape : SHAPES) shapes.push_back(std::string("ShapePictures/") + shape);
        json objects = json::array();
        objects.push_back({{"id", "game"},
                           {"name", "GameController"},
                           {"components", {{{"type", "BRELLIX.GameController"}}}}});
        objects.push_back({{"id", "player"},
                           {"name", "Player"},
                           {"position", {0, 0.5, 0}},
                           {"components",
                            {{{"type", "Rigidbody"}},
                             {{"type", "SphereCollider"}, {"fields", {{"radius", 0.5}}}},
                             {{"type", "MeshFilter"}, {"fields", {{"_mesh", "Shapes/Sphere"}}}},
                             {{"type", "MeshRenderer"}, {"fields", {{"_materials", {"Test/Red"}}}}},
                             {{"type", "BRELLIX.PlayerController"},
                              {"fields", {{"_rb", Ref("player")}, {"_ballRenderer", Ref("player")}}}}}}});
        objects.push_back(LetterBall("BallA", 10));
        objects.push_back(LetterBall("BallB", 20));
        objects.push_back(
            {{"id", "wallet"}, {"name", "CoinManager"}, {"components", {{{"type", "BRELLIX.CoinManager"}}}}});
        // As in the game: a vertical list whose content is a column that grows with its tiles.
        json fit = {{"type", "ContentSizeFitter"}, {"fields", {{"verticalFit", "PreferredSize"}}}};
        // With child control off the tiles keep their own 200 units, and the fitter makes the
        // content as high as they need: n tiles take 200n + 10(n - 1), so three take 620.
        json column = {{"type", "VerticalLayoutGroup"},
                       {"fields",
                        {{"spacing", 10},
                         {"childControlWidth", false},
                         {"childControlHeight", false},
                         {"childForceExpandWidth", false},
                         {"childForceExpandHeight", false}}}};
        // The content hangs from the top edge, with anchors and pivot at y = 1, so it grows
        // downwards and its top stays in place. The audio source does not play on awake; otherwise
        // the play events counted for a click would include one more.
        json list = {{"id", "list"},
                     {"name", "ShapeList"},
                     {"components",
                      {Rect({{"sizeDelta", {300, 500}}}),
                       {{"type", "RectMask2D"}},
                       {{"type", "ScrollRect"},
                        {"fields",
                         {{"content", Ref("content")},
                          {"horizontal", false},
                          {"vertical", true},
                          {"movementType", "Clamped"}}}},
                       {{"type", "AudioSource"}, {"fields", {{"_playOnAwake", false}}}},
                       {{"type", "BRELLIX.ShapeSelection"},
                        {"fields",
                         {{"_scrollRect", Ref("list")},
                          {"_itemPrefab", {{"prefab", "prefabs/Tile.json"}}},
                          {"_itemParent", Ref("content")},
                          {"_shapes", shapes}}}}}},
                     {"children",
                      {{{"id", "content"},
                        {"name", "Content"},
                        {"components",
                         {Rect({{"anchorMin", {0, 1}},
                                {"anchorMax", {1, 1}},
                                {"pivot", {0.5, 1}},
                                {"sizeDelta", {0, 0}}}),
                          column, fit}}}}}};
        objects.push_back({{"id", "canvas"},
                           {"name", "Canvas"},
                           {"components", {Rect(), {{"type", "Canvas"}}}},
                           {"children", {list}}});
        return {{"objects", objects}};
    }

};

}  // namespace shapetest
