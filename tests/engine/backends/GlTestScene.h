// An offscreen GL context shared by the render tests (skipped when none can be made), a fresh
// engine and renderer per test, and helpers to build the small scenes the tests look at.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/SdlGlContext.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace engine {
class GameObject;
class Mesh;
class Material;
}  // namespace engine

namespace gltest {

constexpr int W = 540;
constexpr int H = 960;

struct Rgb {
    int r, g, b;
};

// A cube of side `size` with outward normals, wound clockwise seen from outside.
std::shared_ptr<engine::Mesh> Cube(float size);
// A square facing -z.
std::shared_ptr<engine::Mesh> Square(float size);

class GlScene : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A camera at (0, 1, -6) looking along +z with a plain sky of `background` at the top.
    engine::GameObject* AddCamera(engine::Color background);
    engine::GameObject* AddSun();
    engine::GameObject* AddMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                std::shared_ptr<engine::Material> material, engine::Vector3 position);
    engine::GameObject* Canvas();

    engine::gl::Image8 Capture();
    static Rgb At(const engine::gl::Image8& image, int x, int yFromTop);

    static std::unique_ptr<engine::gl::SdlGlContext> context;
    static std::string contextError;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    engine::GameObject* canvas = nullptr;
};

}  // namespace gltest
