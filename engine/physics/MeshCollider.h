// A convex collider made from a point cloud: a mesh's vertices or a list given directly. The hull
// of the points is used, so concave meshes come out filled in.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    static void Reflect(TypeBuilder<MeshCollider>& t);

    // Used when no mesh is set.
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    // The hull is taken from the mesh's vertices when the collider is built; after changing the
    // mesh's vertices, set it again.
    const std::shared_ptr<Mesh>& SharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // Always true: only convex hulls are supported.
    bool Convex() const { return true; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    std::vector<Vector3> _vertices;
    std::shared_ptr<Mesh> _sharedMesh;
};

}  // namespace engine
