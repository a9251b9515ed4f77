// A generated triangle mesh in plain arrays, before it becomes an engine Mesh: the content generators
// build these, tests inspect them, and registration converts them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace BRELLIX::Content {

// Triangles are wound so that Cross(b - a, c - a) points out of the surface (clockwise as seen from
// outside in our left-handed world).
struct MeshData {
    std::string name;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors;
    std::vector<std::vector<std::uint32_t>> subMeshes;

    std::uint32_t AddVertex(engine::Vector3 position, engine::Vector3 normal, engine::Vector2 uv = {},
                            engine::Color color = engine::Color::White());
    // Appends to sub-mesh `subMesh`, creating empty sub-meshes up to it.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::size_t subMesh = 0);
    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const;

    // Flips every triangle whose winding disagrees with the average of its vertex normals, so that
    // generators may emit faces in whichever order is convenient.
    void OrientTrianglesToNormals();
    // Copies `other` in, offset, scaled and tinted; its sub-mesh k lands in `firstSubMesh` + k.
    void Append(const MeshData& other, engine::Vector3 offset = {},
                engine::Vector3 scale = engine::Vector3::One(), std::size_t firstSubMesh = 0);
    void Translate(engine::Vector3 offset);
    void Scale(float factor);
    void BoundsMinMax(engine::Vector3& min, engine::Vector3& max) const;
};

}  // namespace BRELLIX::Content
