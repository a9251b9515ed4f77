/*
 * Stores geometry, checks index lists and derives bounds and normals, with the filling optionally
 * put off until first use. Reads and setters go through Made(), which runs a pending maker once;
 * Clear drops the maker instead. Changes to the lists bump _version, while ReleaseData leaves it
 * alone, so freed lists do not look like new content to upload. Vertices go in before triangles,
 * because SetTriangles checks indices against them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // A pending maker has to run before the new data lands; run later, it would overwrite it.
    Made();
    _vertices = std::move(vertices);
    _released = false;
    RecalculateBounds();
    ++_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    Made();
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetUv(std::vector<Vector2> uv) {
    Made();
    _uv = std::move(uv);
    ++_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    Made();
    _colors = std::move(colors);
    ++_version;
}

void Mesh::SetSubMeshCount(int count) {
    Made();
    _subMeshes.resize(static_cast<size_t>(count < 0 ? 0 : count));
    ++_version;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    Made();
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || subMesh >= SubMeshCount()) return none;
    return _subMeshes[static_cast<size_t>(subMesh)];
}

// The checks come before any change, so a refused list leaves the sub-meshes and version as they
// were. An empty list passes and empties the sub-mesh.
bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int subMesh) {
    Made();
    if (subMesh < 0) {
        Log::Error("Mesh " + Name() + ": negative sub-mesh index");
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh " + Name() + ": triangle list length " + std::to_string(triangles.size()) +
                   " is not a multiple of 3");
        return false;
    }
    for (std::uint32_t i : triangles) {
        if (i >= _vertices.size()) {
            Log::Error("Mesh " + Name() + ": index " + std::to_string(i) + " out of range of " +
                       std::to_string(_vertices.size()) + " vertices");
            return false;
        }
    }
    // Setting sub-mesh 2 of a mesh that has none makes three, the first two empty.
    if (subMesh >= SubMeshCount()) _subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    _subMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
    ++_version;
    return true;
}

std::vector<std::uint32_t> Mesh::Triangles() const {
    Made();
    std::vector<std::uint32_t> all;
    for (auto& s : _subMeshes) all.insert(all.end(), s.begin(), s.end());
    return all;
}

int Mesh::TriangleCount() const {
    Made();
    size_t n = 0;
    for (auto& s : _subMeshes) n += s.size() / 3;
    return static_cast<int>(n);
}

void Mesh::RecalculateBounds() {
    Made();
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box when the mesh lies
    // away from it.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const Vector3& v : _vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    _bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    Made();
    std::vector<Vector3> normals(_vertices.size());
    for (auto& s : _subMeshes) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = _vertices[s[i]];
            const Vector3& b = _vertices[s[i + 1]];
            const Vector3& c = _vertices[s[i + 2]];
            // Clockwise winding seen from the front in our left-handed world, so the front face's
            // normal is (b - a) x (c - a).
            Vector3 n = Vector3::Cross(b - a, c - a);
            // The cross product's length is twice the triangle's area, so adding it before
            // normalising is what weights by area. For a (0,0,0), b (0,1,0), c (1,0,0) it is
            // (0,0,-1).
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    }
    for (auto& n : normals) n = n.Normalized();
    _normals = std::move(normals);
    ++_version;
}

void Mesh::ReleaseData() {
    Made();
    // On a repeated release the list is already empty, and the recorded count would become 0.
    if (!_released) _releasedVertexCount = static_cast<int>(_vertices.size());
    // Swapped with empty lists: clearing would keep the capacity.
    std::vector<Vector3>().swap(_vertices);
    std::vector<Vector3>().swap(_normals);
    std::vector<Vector2>().swap(_uv);
    std::vector<Color>().swap(_colors);
    // The outer list keeps its size, so SubMeshCount still holds.
    for (auto& s : _subMeshes) std::vector<std::uint32_t>().swap(s);
    _released = true;
}

void Mesh::SetMaker(std::function<void(Mesh&)> maker) {
    // Must come before the assignment, since Clear resets _maker.
    Clear();
    _maker = std::move(maker);
}

void Mesh::Make() const {
    // Taken out first: the maker fills the mesh through the setters, which read it again.
    auto maker = std::move(_maker);
    // A moved-from std::function has an unspecified value, and Made() tests this one to decide
    // whether to run it.
    _maker = nullptr;
    // Only ever made for a mesh that is not itself const (Mesh objects are made and held mutable),
    // so filling it from a const read is sound.
    maker(const_cast<Mesh&>(*this));
}

void Mesh::Clear() {
    _maker = nullptr;
    _released = false;
    _vertices.clear();
    _normals.clear();
    _uv.clear();
    _colors.clear();
    _subMeshes.clear();
    _bounds = {};
    ++_version;
}

}  // namespace engine
