/*
 * Builds triangle meshes from parallel vertex arrays and one index list per sub-mesh. Vertices go
 * in through AddVertex, whose returned index is what AddTriangle stores, and Append copies a whole
 * mesh through the same two calls. Winding is corrected against the vertex normals, so
 * OrientTrianglesToNormals belongs after the triangles are in.
 */
#include "game/content/MeshData.h"

#include <algorithm>
#include <limits>

namespace BRELLIX::Content {

using engine::Vector3;

std::uint32_t MeshData::AddVertex(Vector3 position, Vector3 normal, engine::Vector2 uv, engine::Color color) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::size_t subMesh) {
    if (subMeshes.size() <= subMesh) subMeshes.resize(subMesh + 1);
    // Taken after the resize, which may move the lists.
    auto& list = subMeshes[subMesh];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

std::size_t MeshData::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& s : subMeshes) n += s.size() / 3;
    return n;
}

void MeshData::OrientTrianglesToNormals() {
    for (auto& list : subMeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const Vector3 a = positions[list[t]], b = positions[list[t + 1]], c = positions[list[t + 2]];
            const Vector3 face = Vector3::Cross(b - a, c - a);
            const Vector3 n = normals[list[t]] + normals[list[t + 1]] + normals[list[t + 2]];
            // Swapping two corners negates the cross product. Corners (0,0,0), (1,0,0), (0,1,0)
            // give a face of (0,0,1); with three normals of (0,0,-1) the dot is -3, so the
            // triangle flips. A zero dot leaves it alone.
            if (Vector3::Dot(face, n) < 0.f) std::swap(list[t + 1], list[t + 2]);
        }
    }
}

void MeshData::Append(const MeshData& other, Vector3 offset, Vector3 scale, std::size_t firstSubMesh) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    // A mirrored scale turns the winding inside out; keep it facing outwards.
    const bool mirrored = scale.x * scale.y * scale.z < 0.f;
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        Vector3 n = other.normals[i];
        // Dividing by the scale keeps normals perpendicular to a stretched surface, so no scale
        // component may be zero.
        n = Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}.Normalized();
        AddVertex(Vector3::Scale(other.positions[i], scale) + offset, n, other.uvs[i], other.colors[i]);
    }
    for (std::size_t s = 0; s < other.subMeshes.size(); ++s) {
        const auto& src = other.subMeshes[s];
        for (std::size_t t = 0; t + 2 < src.size(); t += 3) {
            if (mirrored) {
                AddTriangle(base + src[t], base + src[t + 2], base + src[t + 1], firstSubMesh + s);
            } else {
                AddTriangle(base + src[t], base + src[t + 1], base + src[t + 2], firstSubMesh + s);
            }
        }
        // An empty source sub-mesh adds no triangles, so its slot is made here; otherwise a
        // trailing one would be lost.
        if (subMeshes.size() <= firstSubMesh + s) subMeshes.resize(firstSubMesh + s + 1);
    }
}

void MeshData::Translate(Vector3 offset) {
    for (auto& p : positions) p += offset;
}

void MeshData::Scale(float factor) {
    // Normals are left alone, as a positive uniform factor keeps their direction.
    for (auto& p : positions) p *= factor;
}

void MeshData::BoundsMinMax(Vector3& min, Vector3& max) const {
    constexpr float big = std::numeric_limits<float>::max();
    // An empty mesh leaves min above max.
    min = {big, big, big};
    max = {-big, -big, -big};
    for (const auto& p : positions) {
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], p[k]);
            max[k] = std::max(max[k], p[k]);
        }
    }
}

}  // namespace BRELLIX::Content
