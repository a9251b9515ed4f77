// The track's types as level data names them: a level file with every hazard, pad and finale piece
// loads through the real loader, and the scene's controls reach the finale's methods by name.
#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/data/AssetRoot.h"
#include "engine/data/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"
#include "game/core/SceneTypes.h"
#include "game/track/Cannon.h"
#include "game/track/Rotator.h"
#include "tests/support/ScratchDir.h"

using namespace engine;

namespace {

// Loads a complete level from JSON through the engine's scene loader and checks that the
// components come to life with the authored fields and that scene controls can call their methods
// by name. The fixture writes into a scratch directory used as the asset root, then creates the
// engine and registers the game's types, which must happen before a level names them. One test
// loads the level, steps three frames and presses the fire button; the other queries the registry
// without loading a scene.
constexpr float DT = 1.f / 60.f;

// References use ids, while the tests find objects by name and path, so the two may differ: the
// object with id spikeBody is found as Spike/Body. A reference may point to an object that appears
// later in the text, as the spike's does to its own child. The cannon and the idle bar start with
// a disabled component, and the meter panel starts inactive with its slider parts inside.
constexpr const char* LEVEL = R"({"objects": [
  {"id": "gc", "name": "GameController", "components": [{"type": "BRELLIX.GameController"}]},
  {"name": "Barrel", "position": [10, 1, 30], "components": [
    {"type": "BRELLIX.Fennimow.SpikeBarrel", "fields": {"_dir": [1, 0, 0], "_distance": 2, "_speed": 5}}]},
  {"id": "spike", "name": "Spike", "components": [
    {"type": "BRELLIX.Spike", "fields": {"_spikeGFX": {"ref": "spikeBody"}, "_startPos": [0, 0.5, 0], "_endPos": [0, -1, 0]}}],
   "children": [{"id": "spikeBody", "name": "Body"}]},
  {"name": "Box", "components": [{"type": "BRELLIX.PunchingBox", "fields": {
     "_spring": {"ref": "spring"}, "_punch": {"ref": "glove"}, "_punchPosition": {"ref": "tip"}}}],
   "children": [{"id": "spring", "name": "Spring", "scale": [1, 1, 0.55], "children": [{"id": "tip", "name": "Tip"}]},
                {"id": "glove", "name": "Glove"}]},
  {"name": "IdleBar", "components": [
    {"type": "BRELLIX.Rotator", "enabled": false, "fields": {"_dir": [0, 1, 0], "_rotationSpeed": 90}}]},
  {"name": "Blade", "components": [{"type": "BoxCollider"}, {"type": "BRELLIX.ObjectCollision"}]},
  {"name": "Pad", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "BRELLIX.Jump"},
    {"type": "BRELLIX.JumpTrigger", "fields": {"_spring": {"ref": "padSpring"}, "_punch": {"ref": "plate"},
                                               "_punchPosition": {"ref": "padTip"}}}],
   "children": [{"id": "padSpring", "name": "Spring", "children": [{"id": "padTip", "name": "Tip"}]},
                {"id": "plate", "name": "Plate"}]},
  {"name": "FinishLine", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "BRELLIX.FinishLine"}]},
  {"name": "CannonBase", "position": [0, 2, 200], "children": [
    {"id": "cannon", "name": "Cannon", "components": [
      {"type": "BRELLIX.Cannon", "enabled": false, "fields": {"power": 0.25, "duration": 0.5, "slowDownAmount": 1,
                                                              "initialDuration": 0}}],
     "children": [{"name": "SpawnPoint"}]}]},
  {"id": "panel", "name": "MeterPanel", "active": false, "children": [
    {"id": "bar", "name": "Bar", "components": [{"type": "Slider", "fields": {"minValue": -100, "maxValue": 100}}]},
    {"id": "needle", "name": "Needle"},
    {"name": "Meter", "components": [{"type": "BRELLIX.ForceSlider", "fields": {"_slider": {"ref": "bar"}, "_needle": {"ref": "needle"}}}]}]},
  {"name": "Multipliers", "components": [{"type": "BRELLIX.Multipliers"}],
   "children": [{"name": "X1"}, {"name": "X2"}, {"name": "X3"}]},
  {"name": "FireButton", "components": [{"type": "Button", "fields": {"onClick": [
    {"target": {"ref": "gc"}, "component": "BRELLIX.GameController", "method": "FireCannon"}]}}]}
]})";

class TrackSceneData : public ::testing::Test {
protected:
    void SetUp() override {
        _root = testsupport::MakeScratchDir("track-scene");
        // With an empty path the directories below would be created relative to the working
        // directory, so setup stops here.
        ASSERT_FALSE(_root.empty());
        std::filesystem::create_directories(_root / "scenes");
        SetAssetRoot(_root);
        _engine = std::make_unique<Engine>();
        // Makes the type names used in the level and in the method table known to the registry.
        BRELLIX::RegisterSceneTypes();
        PlayerPrefs::OpenInMemory();
    }
    void TearDown() override {
        // The engine goes first, so its objects are torn down while the preferences are still open
        // and the asset directory still exists.
        _engine.reset();
        PlayerPrefs::Close();
        std::filesystem::remove_all(_root);
    }
    std::filesystem::path _root;
    std::unique_ptr<Engine> _engine;
};

TEST_F(TrackSceneData, LevelWithEveryTrackPieceLoadsAndItsControlsReachTheFinale) {
    // The stream is a temporary and closes at the end of this statement, so the file is fully
    // written before the load reads it.
    std::ofstream(_root / "scenes" / "Track.json") << LEVEL;
    SceneManager::LoadScene("Track");
    // Reports a load failure by its message and stops, rather than letting the lookups below
    // return null.
    ASSERT_EQ(Engine::Get().Scenes().LastError(), "");
    for (int i = 0; i < 3; ++i) _engine->Frame(DT);

    // The barrel is authored at 10 and starts 2 back at 8. Three frames at 5 units per second add
    // 0.25, giving 8.25, with one frame of slack.
    EXPECT_NEAR(GameObject::Find("Barrel")->transform()->Position().x, 8.f + 5.f * 3 * DT, 5.f * DT + 1e-3f);
    // The body has no position in the level, so -1 comes from the spike's _endPos. Three frames
    // are well within the half second it stays sunk.
    EXPECT_FLOAT_EQ(GameObject::Find("Spike/Body")->transform()->LocalPosition().y, -1.f);
    // The level gives X3 no position either; the Multipliers component has to place it.
    EXPECT_EQ(GameObject::Find("Multipliers/X3")->transform()->LocalPosition().z, 40.f);
    auto* idle = GameObject::Find("IdleBar");
    ASSERT_NE(idle->GetComponent<BRELLIX::Rotator>(), nullptr) << "a rotator disabled in level data waits";
    EXPECT_EQ(idle->transform()->EulerAngles(), Vector3::Zero());

    // The instance must be reachable although the component is disabled, or the fire control could
    // not enable it.
    auto* cannon = BRELLIX::Cannon::Instance();
    ASSERT_NE(cannon, nullptr);
    EXPECT_FALSE(cannon->Enabled());
    // The press follows the onClick entry in the level: the reference gc finds the controller
    // object, and FireCannon is called on it by name.
    GameObject::Find("FireButton")->GetComponent<Button>()->Press();
    EXPECT_TRUE(cannon->Enabled()) << "the fire control enables the cannon";
}

// Guards the names that level data relies on. Renaming a method or leaving it unregistered still
// compiles, and would otherwise show up only when a control is used.
TEST_F(TrackSceneData, FinaleMethodsAreCallableFromSceneData) {
    struct Row {
        const char* type;
        const char* method;
        ArgKind arg;
    };
    // The argument kind is part of the lookup: Initialize must be found as taking a float, the
    // others as taking nothing.
    const Row rows[] = {
        {"BRELLIX.GameController", "FireCannon", ArgKind::None},
        {"BRELLIX.PlayerController", "Launch", ArgKind::None},
        {"BRELLIX.CameraFollow", "FocusOnCannon", ArgKind::None},
        {"BRELLIX.Cannon", "Fire", ArgKind::None},
        {"BRELLIX.Cannon", "Prepare", ArgKind::None},
        {"BRELLIX.ForceSlider", "Initialize", ArgKind::Float},
        {"BRELLIX.ForceSlider", "Stop", ArgKind::None},
        {"BRELLIX.Multipliers", "Shuffle", ArgKind::None},
        {"BRELLIX.Spike", "InitStartPos", ArgKind::None},
        {"BRELLIX.Spike", "InitEndPos", ArgKind::None},
        {"BRELLIX.Rotator", "Rotate", ArgKind::None},
    };
    for (const Row& r : rows) {
        const ComponentInfo* info = Registry::Find(r.type);
        // Stops at a missing type, because info is dereferenced next. A missing method just fails
        // its row, so one run lists them all.
        ASSERT_NE(info, nullptr) << r.type;
        EXPECT_NE(info->FindMethod(r.method, r.arg), nullptr) << r.type << "." << r.method;
    }
}

}  // namespace
