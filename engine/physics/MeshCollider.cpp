#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// Bullet grows hulls by their margin; a thin one keeps meshes close to their drawn size.
constexpr float HULL_MARGIN = 0.01f;
}  // namespace

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    MarkDirty();
}

void MeshCollider::SetSharedMesh(const Mesh* mesh) {
    _sharedMesh = mesh;
    SetVertices(mesh ? mesh->Vertices() : std::vector<Vector3>{});
}

const Mesh* MeshCollider::SharedMesh() const { return _sharedMesh.Get(); }

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    if (_vertices.empty()) return std::make_unique<btSphereShape>(1e-4f);
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : _vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(HULL_MARGIN);
    return hull;
}

}  // namespace engine
