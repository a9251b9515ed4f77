// Triangle geometry asset: per-vertex positions, normals, uvs and colours, and one index list per
// sub-mesh (each drawn with the renderer's material of the same index).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Object.h"

namespace engine {

class Mesh : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}

    const std::vector<Vector3>& Vertices() const { return Made()._vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return Made()._normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& Uv() const { return Made()._uv; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Color>& Colors() const { return Made()._colors; }
    void SetColors(std::vector<Color> colors);
    int VertexCount() const {
        Made();
        return _released ? _releasedVertexCount : static_cast<int>(_vertices.size());
    }

    int SubMeshCount() const { return static_cast<int>(Made()._subMeshes.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    // Indices in threes; refused with an error when not a multiple of three or out of range.
    bool SetTriangles(std::vector<std::uint32_t> triangles, int subMesh = 0);
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<std::uint32_t> Triangles() const;
    int TriangleCount() const;

    const engine::Bounds& GetBounds() const { return Made()._bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals (a vertex
    // shared by two faces is smoothed; duplicate vertices keep hard edges).
    void RecalculateNormals();
    void Clear();
    // Bumped by every change so a renderer knows when to upload again.
    std::uint64_t Version() const { return Made()._version; }

    // Whether the vertex and index lists stay once a renderer holds its own copy (true by default).
    // Content that nothing but the renderer reads turns this off: the renderer frees the lists right
    // after the upload and keeps its copy for as long as it runs.
    bool KeepsData() const { return _keepsData; }
    void SetKeepsData(bool keep) { _keepsData = keep; }
    // Frees the lists; the vertex and sub-mesh counts, the bounds and the version stay, so the mesh
    // still culls and draws from the renderer's copy. Setting the vertices again makes it whole again.
    void ReleaseData();
    bool DataReleased() const { return _released; }

    // Leaves the mesh empty until something first reads it (its lists, counts, bounds or version, a
    // renderer's upload included) or changes it: then `maker` runs once and fills it through the
    // setters. Content that may never be shown waits this way instead of holding its lists from the
    // start. The first read is expected on one thread at a time, like every other use of a mesh.
    void SetMaker(std::function<void(Mesh&)> maker);
    // Whether the maker has yet to run.
    bool Pending() const { return static_cast<bool>(_maker); }

private:
    // This mesh with its maker run, if it had one.
    const Mesh& Made() const {
        if (_maker) Make();
        return *this;
    }
    void Make() const;

    mutable std::function<void(Mesh&)> _maker;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uv;
    std::vector<Color> _colors;
    std::vector<std::vector<std::uint32_t>> _subMeshes;
    engine::Bounds _bounds;
    std::uint64_t _version = 1;
    bool _keepsData = true;
    bool _released = false;
    int _releasedVertexCount = 0;
};

}  // namespace engine
