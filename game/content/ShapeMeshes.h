// The five ball shapes the player can pick, generated at start-up: each about one unit across, centred
// on the origin and smooth-shaded, in shape-index order.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/content/MeshData.h"

namespace BRELLIX::Content {

inline constexpr std::array<std::string_view, 5> SHAPE_NAMES = {"Sphere", "Cube", "Heart", "SoccerBall",
                                                                "Hexagone"};

MeshData MakeSphereMesh(float radius = 0.5f, int segments = 48, int rings = 24);
// A cube with rounded edges and corners.
MeshData MakeRoundedCubeMesh(float size = 0.9f, float radius = 0.14f);
// A plump heart, facing -z (towards the following camera), point down.
MeshData MakeHeartMesh();
// A truncated icosahedron blown onto a sphere: sub-mesh 0 the 20 hexagons, sub-mesh 1 the 12 pentagons.
MeshData MakeSoccerBallMesh(float radius = 0.5f, int subdivisions = 4);
// A hexagonal prism with rounded rims, lying on a flat with its axis along x so that it rolls forwards.
MeshData MakeHexagoneMesh();

// Whether the letters on a ball of this shape are laid on it by letters of their own: every shape but
// the sphere and the soccer ball, which is a sphere of the same size.
inline bool LettersOfTheirOwn(std::string_view shape) {
    return shape != "Sphere" && shape != "SoccerBall";
}

// The shape named `name` (one of SHAPE_NAMES) as its own Make...Mesh makes it; empty for any other name.
MeshData MakeShapeMesh(std::string_view name);
// All five, in shape-index order, named after SHAPE_NAMES.
std::vector<MeshData> MakeShapeMeshes();

}  // namespace BRELLIX::Content
