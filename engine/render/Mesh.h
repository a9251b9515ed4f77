// Triangle geometry asset: per-vertex positions, normals, uvs and colours, and one index list per
// sub-mesh (each drawn with the renderer's material of the same index).
#pragma once

#include <cstdint>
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

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& Uv() const { return _uv; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Color>& Colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);
    int VertexCount() const { return _released ? _releasedVertexCount : static_cast<int>(_vertices.size()); }

    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;
    // Indices in threes; refused with an error when not a multiple of three or out of range.
    bool SetTriangles(std::vector<std::uint32_t> triangles, int subMesh = 0);
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<std::uint32_t> Triangles() const;
    int TriangleCount() const;

    const engine::Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted sum of its triangles' normals (a vertex
    // shared by two faces is smoothed; duplicate vertices keep hard edges).
    void RecalculateNormals();
    void Clear();
    // Bumped by every change so a renderer knows when to upload again.
    std::uint64_t Version() const { return _version; }

    // Whether the vertex and index lists stay once a renderer holds its own copy (true by default).
    // Content that nothing but the renderer reads turns this off: the renderer frees the lists right
    // after the upload and keeps its copy for as long as it runs.
    bool KeepsData() const { return _keepsData; }
    void SetKeepsData(bool keep) { _keepsData = keep; }
    // Frees the lists; the vertex and sub-mesh counts, the bounds and the version stay, so the mesh
    // still culls and draws from the renderer's copy. Setting the vertices again makes it whole again.
    void ReleaseData();
    bool DataReleased() const { return _released; }

private:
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
