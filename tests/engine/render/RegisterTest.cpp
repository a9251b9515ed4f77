// Render components read from scene data: fields by member name, nested particle modules and
// gradients, and keys given out of order sorted by OnValidate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Register.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

// Gives each test a scratch asset directory and an engine, and loads scenes from JSON text through
// the real loader, so the registered field names and conversions are what is tested.
class RenderDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset root is global. It is saved before the first check that can fail, because
        // TearDown runs even when SetUp is cut short and must have the right path to put back.
        _previous = AssetRoot();
        _base = testsupport::MakeScratchDir("render-data");
        ASSERT_FALSE(_base.empty());
        std::filesystem::create_directories(_base / "assets/scenes");
        SetAssetRoot(_base / "assets");
        SceneLoader::Install();
        RegisterRenderTypes();
        RegisterRenderTypes();  // idempotent
    }
    void TearDown() override {
        SetAssetRoot(_previous);
        std::filesystem::remove_all(_base);
    }
    // The stream is a temporary that closes at the end of its statement, so the text is completely
    // on disk before Load opens the file. Each call overwrites the same T.json.
    SceneLoader::Result LoadScene(const std::string& json) {
        std::ofstream(_base / "assets/scenes/T.json") << json;
        return SceneLoader::Load(_base / "assets/scenes/T.json");
    }

    Engine _engine;
    std::filesystem::path _base;
    std::filesystem::path _previous;
};

TEST_F(RenderDataTest, CameraLightRendererAndParticlesFromJson) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    auto body = std::make_shared<Material>("Standard");
    // The paths must be registered before the load, since the scene's "Shapes/Sphere" and
    // "Materials/Body" strings are resolved to these very objects; the checks below compare the
    // pointers.
    Resources::Register("Shapes/Sphere", mesh);
    Resources::Register("Materials/Body", body);
    auto result = LoadScene(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fields": {"_fieldOfView": 40, "_background": "#336699", "_clearFlags": "SolidColor"}}]},
        {"name": "Sun", "components": [{"type": "Light", "fields": {"_type": "Directional", "_intensity": 1.5}}]},
        {"name": "Ball", "components": [
            {"type": "MeshFilter", "fields": {"_mesh": "Shapes/Sphere"}},
            {"type": "MeshRenderer", "fields": {"_materials": ["Materials/Body"]}}]},
        {"name": "Stars", "components": [{"type": "ParticleSystem", "fields": {
            "_main": {"duration": 0.5, "looping": false, "startLifetime": {"mode": "TwoConstants", "constantMin": 0.2, "constantMax": 0.4},
                      "startColor": {"mode": "Color", "colorMin": [1, 0, 0, 1]}, "maxParticles": 50},
            "_emission": {"rateOverTime": {"constantMin": 0}, "bursts": [{"time": 0, "minCount": 7, "maxCount": 7}]},
            "_shape": {"shapeType": "Sphere", "radius": 0.5},
            "_colorOverLifetime": {"enabled": true, "color": {"mode": "Gradient", "gradient": {
                "colorKeys": [{"color": [0, 0, 1, 1], "time": 1}, {"color": [1, 1, 1, 1], "time": 0}],
                "alphaKeys": [{"alpha": 0, "time": 1}, {"alpha": 1, "time": 0}]}}}}}]}
    ]})");
    // The first error is printed only if there is one, so a failed load with an empty list does
    // not read past its end.
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);

    Camera* cam = Camera::Main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 40.f);
    EXPECT_EQ(cam->ClearFlags(), CameraClearFlags::SolidColor);
    // The blue byte of #336699 is 0x99 = 153, and 153 / 255 = 0.6.
    EXPECT_NEAR(cam->BackgroundColor().b, 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->Intensity(), 1.5f);
    GameObject* ball = GameObject::Find("Ball");
    EXPECT_EQ(ball->GetComponent<MeshFilter>()->SharedMesh(), mesh);
    EXPECT_EQ(ball->GetComponent<MeshRenderer>()->SharedMaterial(), body);

    auto* ps = GameObject::Find("Stars")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying()) << "play on awake";
    // The scene text lists the key at time 1 before the key at time 0, for colour and alpha alike.
    // Evaluating at 0 must give the alpha of the key at time 0, which is 1.
    const Gradient& g = ps->ColorOverLifetime().color.gradient;
    EXPECT_FLOAT_EQ(g.ColorKeys().front().time, 0.f) << "OnValidate sorted the keys";
    EXPECT_FLOAT_EQ(g.Evaluate(0.f).a, 1.f);
    // One frame is enough for the burst and far shorter than the smallest lifetime of 0.2 s. With
    // a rate of 0 the burst is the only source, so the count is exactly 7.
    _engine.Frame(1 / 60.f);
    EXPECT_EQ(ps->ParticleCount(), 7);
    for (const Particle& p : ps->Particles()) {
        EXPECT_GE(p.startLifetime, 0.2f);
        EXPECT_LE(p.startLifetime, 0.4f);
        EXPECT_EQ(p.startColor, Color::Red());
        // The particles were born in this frame and have not moved yet, so they still lie within
        // the emitting sphere's radius.
        EXPECT_LE(p.position.Magnitude(), 0.5f + 1e-5f);
    }
}

// Fields go by their member name with the leading underscore. A name without it must fail the load
// with one error that quotes it, rather than leave the camera silently at its default.
TEST_F(RenderDataTest, TyposAreRefused) {
    auto result =
        LoadScene(R"({"objects": [{"components": [{"type": "Camera", "fields": {"fieldOfView": 40}}]}]})");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("unknown field 'fieldOfView'"), std::string::npos) << result.errors[0];
}

}  // namespace
}  // namespace engine
