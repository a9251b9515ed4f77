/*
 * Loads the real ContactSheet scene and checks that the generated content appears in it. The
 * fixture registers component types and content, loads the scene, then flattens its objects into
 * one list that the tests search by name or by component. Expected items come from the shape
 * names, the prefab folder and the sprite library, so content added there without a place on the
 * sheet makes a test fail. Meshes, materials and sprites are compared by pointer with what
 * Resources returns for a path, which relies on both sides sharing one loaded object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Register.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Register.h"
#include "engine/ui/Sprite.h"
#include "game/content/ContentRegistry.h"
#include "game/content/ShapeMeshes.h"
#include "tests/support/SilentMusic.h"

namespace BRELLIX::Content {
namespace {

using engine::GameObject;
using engine::Resources;
using engine::Transform;

// Visits the parent before its children, depth first. Children are reached by index, so the
// visitor must not add or remove any while the walk runs.
void Walk(Transform* t, const std::function<void(GameObject*)>& visit) {
    visit(t->gameObject());
    for (int i = 0; i < t->ChildCount(); ++i) Walk(t->GetChild(i), visit);
}

// The contact sheet is the one screen that shows every generated piece of content at once; it must keep
// loading, and keep showing everything, as the content grows.
class ContactSheetTest : public ::testing::Test {
protected:
    // The order matters: the loader and component types come first, then the content that the
    // scene refers to by path, and the scene last.
    void SetUp() override {
        engine::SceneLoader::Install();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        {
            const testsupport::SilentMusic silent;  // the sheet shows pictures only
            ContentRegistry::RegisterAll();
        }
        const auto result = engine::SceneLoader::Load(engine::AssetRoot() / "scenes" / "ContactSheet.json");
        // All the loader's errors are joined first, so one failed run shows the complete list.
        std::string errors;
        for (const auto& e : result.errors) errors += e + "\n";
        ASSERT_TRUE(result.ok) << errors;
        for (GameObject* root : result.roots)
            Walk(root->transform(), [&](GameObject* go) { _all.push_back(go); });
    }
    // Returns the first match in walk order, or null; with duplicate names the later objects can't
    // be reached this way.
    GameObject* Named(const std::string& name) const {
        for (GameObject* go : _all)
            if (go->Name() == name) return go;
        return nullptr;
    }
    // Takes at most one component of the type from each object, so the result counts objects, not
    // components.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (GameObject* go : _all)
            if (auto* c = go->GetComponent<T>()) out.push_back(c);
        return out;
    }
    // Null for an object without a mesh filter.
    static std::shared_ptr<engine::Mesh> MeshOf(GameObject* go) {
        auto* filter = go->GetComponent<engine::MeshFilter>();
        return filter ? filter->SharedMesh() : nullptr;
    }

    // gtest builds a new fixture for each test, so each one has its own engine and loads the sheet
    // again. The raw pointers in _all belong to that engine's scene and hold only while no object
    // is destroyed.
    engine::Engine _engine;
    std::vector<GameObject*> _all;
};

TEST_F(ContactSheetTest, ACameraAndASunLookAtIt) {
    EXPECT_EQ(All<engine::Camera>().size(), 1u);
    // At least one directional light is enough; other lights may stand beside it, whereas the
    // camera must be the only one.
    bool sun = false;
    for (auto* light : All<engine::Light>()) sun = sun || light->GetType() == engine::LightType::Directional;
    EXPECT_TRUE(sun);
}

TEST_F(ContactSheetTest, ShowsTheFiveShapesInOrderAndEveryLetterBallInItsOwnColour) {
    GameObject* shapes = Named("Shapes");
    ASSERT_NE(shapes, nullptr);
    // Must stop the test on a mismatch, because the loop uses the child's index to read
    // SHAPE_NAMES, and a surplus child would read past its end.
    ASSERT_EQ(shapes->transform()->ChildCount(), static_cast<int>(SHAPE_NAMES.size()));
    for (int i = 0; i < shapes->transform()->ChildCount(); ++i) {
        GameObject* shape = shapes->transform()->GetChild(i)->gameObject();
        const std::string expected = "Shapes/" + std::string(SHAPE_NAMES[static_cast<std::size_t>(i)]);
        EXPECT_EQ(MeshOf(shape), Resources::Load<engine::Mesh>(expected)) << expected;
        // One material per sub-mesh, or the soccer ball loses its pentagons.
        EXPECT_EQ(static_cast<int>(shape->GetComponent<engine::MeshRenderer>()->SharedMaterials().size()),
                  MeshOf(shape)->SubMeshCount())
            << expected;
    }
    // For 'A' the object is BallA, its material LetterMaterials/A, and its child named Letter
    // carries the mesh Letters/A.
    for (char c = 'A'; c <= 'Z'; ++c) {
        SCOPED_TRACE(c);
        GameObject* ball = Named(std::string("Ball") + c);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->GetComponent<engine::MeshRenderer>()->SharedMaterial(),
                  Resources::Load<engine::Material>(std::string("LetterMaterials/") + c));
        Transform* letter = ball->transform()->Find("Letter");
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(MeshOf(letter->gameObject()), Resources::Load<engine::Mesh>(std::string("Letters/") + c));
    }
}

TEST_F(ContactSheetTest, PlacesEveryVisualPrefab) {
    // Instances keep the prefab's root name; letter balls are renamed after their letter (checked above).
    const std::set<std::string> notShownByName = {"LetterBall"};
    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::AssetRoot() / "prefabs" / "visual")) {
        // The file name without its extension is the name looked for on the sheet, so a prefab
        // file must be named like its root object.
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || notShownByName.count(name)) continue;
        ++checked;
        EXPECT_NE(Named(name), nullptr) << name << " is missing from the sheet";
    }
    // A lower bound, so that an empty folder or a filter that skips too much can't pass with
    // nothing checked.
    EXPECT_GE(checked, 18);
}

TEST_F(ContactSheetTest, ItsStripShowsEverySpriteShapePictureAndSilhouette) {
    // Raw pointers are enough here, since the sheet's images hold their sprites for as long as the
    // scene lives.
    std::set<const engine::Sprite*> shown;
    for (auto* image : All<engine::Image>())
        if (image->Sprite()) shown.insert(image->Sprite().get());
    const SpriteSet& sprites = ContentRegistry::Library().sprites;
    std::vector<std::string> paths;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test: "Particle" in the middle of a name doesn't exclude it.
    for (const auto& img : sprites.ui) {
        // The particle pictures are drawn by the star burst, not by the interface.
        if (img.name.rfind("Particle", 0) != 0) paths.push_back("Sprites/" + img.name);
    }
    for (const auto& img : sprites.shapePictures) paths.push_back("ShapePictures/" + img.name);
    for (const auto& img : sprites.silhouettes) paths.push_back("Silhouettes/" + img.name);
    // At least 19 paths, so empty sprite lists can't make the loop below pass without checking
    // anything.
    EXPECT_GE(paths.size(), 10u + 5u + 4u);
    for (const auto& path : paths) {
        auto sprite = Resources::Load<engine::Sprite>(path);
        // Separates a picture that can't be loaded from one that loads but isn't on the strip.
        ASSERT_TRUE(sprite) << path;
        EXPECT_TRUE(shown.count(sprite.get())) << path << " is missing from the strip";
    }
}

}  // namespace
}  // namespace BRELLIX::Content
