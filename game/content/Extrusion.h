// Turns filled outlines into closed solids of a given depth: the letters on the balls and the labels on
// the multiplier blocks.
#pragma once

#include "game/content/MeshData.h"
#include "game/content/Triangulator.h"

namespace BRELLIX::Content {

struct ExtrusionStyle {
    float depth = 0.1f;
    // Side normals are shared across a corner flatter than this, so curves shade round and corners crisp.
    float smoothAngleDegrees = 35.f;
};

class Extrusion {
public:
    // The outline lies in the xy plane, reading left to right as seen from -z; the front cap (normal -z)
    // sits at z = -depth / 2 and the back cap at +depth / 2. `subMesh` receives all triangles.
    static void Extrude(const Triangulation& shape, const ExtrusionStyle& style, MeshData& out,
                        std::size_t subMesh = 0);
};

}  // namespace BRELLIX::Content
