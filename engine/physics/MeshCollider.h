// A convex collider made from a point cloud (a mesh's vertices); the hull of the points is used,
// so concave meshes come out filled in.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    // Takes the mesh's current vertices; call again after changing the mesh.
    void SetSharedMesh(const Mesh* mesh);
    const Mesh* SharedMesh() const;
    // Always true: only convex hulls are supported.
    bool Convex() const { return true; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    std::vector<Vector3> _vertices;
    Ref<const Mesh> _sharedMesh;
};

}  // namespace engine
