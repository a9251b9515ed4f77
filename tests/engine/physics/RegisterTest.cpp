// Physics components read from scene data: fields by their property names, constraints by name
// or number, and a loaded world that behaves as one built in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/AssetRoot.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Register.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

// `running`: loading needs an engine.
SceneLoader::Result LoadJson(const Engine& /*running*/, const std::string& json) {
    // The asset root outlives this call, so the old one is kept and put back before returning;
    // later tests then don't inherit the scratch path.
    auto previous = AssetRoot();
    const testsupport::ScratchDir scratch("physics-data");
    const std::filesystem::path& base = scratch.Path();
    EXPECT_FALSE(base.empty());
    std::filesystem::create_directories(base / "assets/scenes");
    SetAssetRoot(base / "assets");
    SceneLoader::Install();
    RegisterPhysicsTypes();
    RegisterPhysicsTypes();  // twice is harmless
    // The stream is a temporary that closes at the end of this statement, so the text is flushed
    // to disk before Load opens the file.
    std::ofstream(base / "assets/scenes/T.json") << json;
    auto result = SceneLoader::Load(base / "assets/scenes/T.json");
    SetAssetRoot(previous);
    return result;
}

// Loads four objects that together cover numbers, vectors, booleans, vertex lists and both
// spellings of constraints, then steps the engine to see the values act on the bodies.
TEST(PhysicsDataTest, FieldsLoadAndTheWorldRuns) {
    Engine engine;
    auto result = LoadJson(engine, R"({"objects": [
        {"name": "Ground", "tag": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"name": "Ball", "position": [0, 2, 0], "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.25, 0]}},
            {"type": "Rigidbody", "fields": {"mass": 2, "drag": 0.5, "angularDrag": 0.1, "useGravity": true,
                                             "constraints": "FreezeRotation"}}]},
        {"name": "Parked", "position": [3, 5, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2}},
            {"type": "Rigidbody", "fields": {"isKinematic": true, "constraints": 6}}]},
        {"name": "Gate", "position": [5, 0, 0], "components": [
            {"type": "MeshCollider", "fields": {"isTrigger": true,
                                                "vertices": [[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, 0, 1]]}}]}
    ]})");
    // Stops here on a failed load, because the lookups below dereference what they find. The check
    // for an empty error list keeps the message from indexing into nothing.
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);

    auto* ball = GameObject::Find("Ball")->GetComponent<Rigidbody>();
    auto* sphere = GameObject::Find("Ball")->GetComponent<SphereCollider>();
    EXPECT_FLOAT_EQ(ball->Mass(), 2.f);
    EXPECT_FLOAT_EQ(ball->Drag(), 0.5f);
    EXPECT_FLOAT_EQ(ball->AngularDrag(), 0.1f);
    EXPECT_EQ(ball->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.25f);
    EXPECT_EQ(sphere->Center(), Vector3(0.f, 0.25f, 0.f));
    auto* parked = GameObject::Find("Parked")->GetComponent<Rigidbody>();
    EXPECT_TRUE(parked->IsKinematic());
    // The scene gives this as the number 6, which has to be read as a bit mask: the X and Y
    // position flags combined.
    EXPECT_EQ(parked->Constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY);
    auto* capsule = GameObject::Find("Parked")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
    auto* gate = GameObject::Find("Gate")->GetComponent<MeshCollider>();
    EXPECT_TRUE(gate->IsTrigger());
    // Each inner triple of the data has to become one vertex, so four triples give four vertices
    // rather than twelve loose numbers.
    EXPECT_EQ(gate->Vertices().size(), 4u);

    // Values written straight into the fields take effect: the ball's offset sphere lands on the
    // ground (origin at y = 0), the kinematic body stays, the frozen rotation keeps it upright.
    for (int i = 0; i < 120; ++i) engine.Frame(1.f / 60.f);
    // The ground's centre is at -0.5 and its height is 1, so its top is at 0. The sphere's centre
    // is 0.25 above the ball's origin and its radius is 0.25, so its lowest point is the origin
    // itself. Two seconds are ample for the drop of 2 m, which takes about 0.64 s without drag.
    EXPECT_NEAR(ball->transform()->Position().y, 0.f, 0.02f);
    EXPECT_EQ(ball->AngularVelocity(), Vector3::Zero());
    // Compared exactly, since neither gravity nor a rounding write-back may touch a kinematic
    // body's transform.
    EXPECT_EQ(parked->transform()->Position(), Vector3(3.f, 5.f, 0.f));
}

TEST(PhysicsDataTest, UnknownFieldIsRefused) {
    Engine engine;
    auto result = LoadJson(engine, R"({"objects": [{"name": "B", "components": [
        {"type": "BoxCollider", "fields": {"sizee": [1, 1, 1]}}]}]})");
    // The misspelled "sizee" has to fail the load as a whole, not be skipped with the box left at
    // its default size.
    EXPECT_FALSE(result.ok);
}

TEST(PhysicsDataTest, TypesAreRegisteredUnderTheirNames) {
    Engine engine;
    RegisterPhysicsTypes();
    for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        const ComponentInfo* info = Registry::Find(name);
        // An assert rather than an expect, because the next line reads through the pointer.
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->create) << name;
    }
    // The base type must still have an entry of its own; what sets it apart from the five above is
    // the empty `create`.
    const ComponentInfo* base = Registry::Find("Collider");
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->create) << "the abstract base cannot be added by data";
}

}  // namespace
}  // namespace engine
