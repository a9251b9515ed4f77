/*
 * Builds the visual prefabs from their JSON files and checks that they can be drawn and have the
 * children that other code looks up by name. Each test starts its own engine, installs the scene
 * loader, and registers the render types and the generated content before it instantiates
 * anything. One test walks whole object trees, while the others check particle settings and child
 * paths in named prefabs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/AssetRoot.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Register.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/ContentRegistry.h"
#include "tests/support/SilentMusic.h"

namespace BRELLIX::Content {
namespace {

// Every renderer in the tree has a mesh and exactly one material per sub-mesh.
void ExpectDrawable(engine::Transform* t, int& renderers) {
    // Traces nest with the recursion, so a failure message lists the object names from the
    // prefab's root down to the faulty object.
    SCOPED_TRACE(t->gameObject()->Name());
    auto* filter = t->gameObject()->GetComponent<engine::MeshFilter>();
    auto* renderer = t->gameObject()->GetComponent<engine::MeshRenderer>();
    // An object has both a mesh filter and a mesh renderer, or neither.
    EXPECT_EQ(filter == nullptr, renderer == nullptr);
    if (auto* particles = t->gameObject()->GetComponent<engine::ParticleSystemRenderer>()) {
        ++renderers;
        // Particle objects are counted as drawable without a mesh filter. A failed ASSERT leaves
        // only this call, so the object's children are skipped while the caller carries on with
        // its siblings.
        ASSERT_EQ(particles->SharedMaterials().size(), 1u);
        ASSERT_TRUE(particles->SharedMaterials()[0]);
        EXPECT_TRUE(particles->SharedMaterials()[0]->MainTexture()) << "particles are textured";
    }
    if (filter) {
        ++renderers;
        ASSERT_TRUE(filter->SharedMesh());
        // Materials pair with sub-meshes by index, so the two counts must agree.
        ASSERT_EQ(static_cast<int>(renderer->SharedMaterials().size()), filter->SharedMesh()->SubMeshCount());
        for (const auto& m : renderer->SharedMaterials()) EXPECT_TRUE(m);
    }
    // The counter is passed by reference, so the total covers the whole tree and not just one
    // level.
    for (int i = 0; i < t->ChildCount(); ++i) ExpectDrawable(t->GetChild(i), renderers);
}

TEST(VisualPrefabs, EveryPrefabBuildsWithTheGeneratedMeshesAndMaterials) {
    engine::Engine e;
    engine::SceneLoader::Install();
    engine::RegisterRenderTypes();
    // Declared before the content is registered and kept in scope until the test ends.
    const testsupport::SilentMusic silent;
    ContentRegistry::RegisterAll();
    const auto folder = engine::AssetRoot() / "prefabs" / "visual";
    int files = 0;
    // Looks at this folder alone, without descending into subfolders, and skips files that aren't
    // JSON. A new prefab is therefore picked up without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        // The loader is given a path relative to the asset root, unlike the full path used to list
        // the folder.
        const std::string path = "prefabs/visual/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        std::string error;
        engine::GameObject* root = engine::SceneLoader::InstantiatePrefab(path, nullptr, false, error);
        ASSERT_NE(root, nullptr) << error;
        // The root object must be named after its file: StarBurst.json has to give a root called
        // StarBurst.
        EXPECT_EQ(root->Name(), entry.path().stem().string());
        int renderers = 0;
        ExpectDrawable(root->transform(), renderers);
        EXPECT_GE(renderers, 1);
    }
    // Guards against a folder that is empty or has lost files, where the loop would pass after
    // checking little or nothing.
    EXPECT_GE(files, 19);
}

TEST(VisualPrefabs, TheStarBurstHasStarsGlowAndSparksThatFadeOut) {
    engine::Engine e;
    engine::SceneLoader::Install();
    engine::RegisterRenderTypes();
    const testsupport::SilentMusic silent;
    ContentRegistry::RegisterAll();
    std::string error;
    auto* root =
        engine::SceneLoader::InstantiatePrefab("prefabs/visual/StarBurst.json", nullptr, false, error);
    ASSERT_NE(root, nullptr) << error;
    for (const char* name : {"Stars", "Glow", "Sparks"}) {
        SCOPED_TRACE(name);
        // The three effects are looked up by name below the root, so renaming one in the JSON file
        // fails here.
        engine::Transform* child = root->transform()->Find(name);
        ASSERT_NE(child, nullptr);
        auto* ps = child->gameObject()->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(ps->Main().playOnAwake) << "it plays when a letter is taken";
        // The glow and sparks are recoloured through their gradient, which must be in gradient mode.
        if (std::string(name) != "Stars") {
            EXPECT_TRUE(ps->ColorOverLifetime().enabled);
            EXPECT_EQ(ps->ColorOverLifetime().color.mode, engine::GradientPickMode::Gradient);
            // At 1, the end of a particle's life, alpha must have reached zero, so particles fade
            // out and don't vanish abruptly.
            EXPECT_NEAR(ps->ColorOverLifetime().color.Evaluate(1.f).a, 0.f, 1e-4f);
        }
    }
}

TEST(VisualPrefabs, MovingPartsHaveTheNamedChildrenTheirComponentsDrive) {
    engine::Engine e;
    engine::SceneLoader::Install();
    engine::RegisterRenderTypes();
    const testsupport::SilentMusic silent;
    ContentRegistry::RegisterAll();
    struct Case {
        const char* prefab;
        std::vector<const char*> paths;
    };
    // Each entry pairs a prefab's file name with the paths of children it must have; a slash steps
    // down one level.
    const Case cases[] = {{"Spike", {"SpikeGFX"}},
                          {"PunchingBox", {"Spring", "Spring/PunchPosition", "Glove"}},
                          {"JumpPad", {"Spring", "Spring/PunchPosition", "Plate"}},
                          {"RotatingBar", {"Bar"}},
                          {"Cannon", {"Seat"}},
                          {"LetterBall", {"Letter"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefab);
        std::string error;
        auto* root = engine::SceneLoader::InstantiatePrefab(
            std::string("prefabs/visual/") + c.prefab + ".json", nullptr, false, error);
        ASSERT_NE(root, nullptr) << error;
        for (const char* path : c.paths) {
            engine::Transform* t = root->transform();
            std::string rest = path;
            // Resolves the path one name at a time. For "Spring/PunchPosition" the first pass
            // finds Spring and keeps "PunchPosition"; the second has no slash left, so it takes
            // the whole rest and empties it. A name that isn't found makes t null, which ends the
            // loop and fails the check below.
            while (t && !rest.empty()) {
                const auto slash = rest.find('/');
                t = t->Find(rest.substr(0, slash));
                rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
            }
            EXPECT_NE(t, nullptr) << path;
        }
    }
}

}  // namespace
}  // namespace BRELLIX::Content
