// Meshes and pictures the demo scene is drawn with, made in code: a box, a banded sphere, the
// track (surface, lane lines and rails as three sub-meshes), a flat panel, and small textures.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class Texture2D;
}  // namespace engine

namespace app::DemoMeshes {

std::shared_ptr<engine::Mesh> Box(engine::Vector3 size);
// Sub-mesh 0 the even bands, 1 the odd ones, so two materials stripe it.
std::shared_ptr<engine::Mesh> Sphere(float radius, int rings, int segments, int bands = 1);
// x from -halfWidth to +halfWidth, z from 0 to length; uvs in metres / 2 for a repeating texture.
std::shared_ptr<engine::Mesh> Track(float halfWidth, float length);
// A vertical panel facing -z (towards the camera), centred on the origin.
std::shared_ptr<engine::Mesh> Panel(float width, float height);

std::shared_ptr<engine::Texture2D> Checker(int size, int cells, engine::Color a, engine::Color b);
// White shapes with soft edges, to be tinted by the image colour.
std::shared_ptr<engine::Texture2D> RoundedRect(int width, int height, float radius);
std::shared_ptr<engine::Texture2D> Disc(int size, float ring = 0.f);

}  // namespace app::DemoMeshes
