/*
 * Turns a point cloud into a Bullet convex hull; the setters only store their source and mark the
 * collider dirty, and BuildShape reads the points when a shape is needed.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/data/Registry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    ReflectCollider(t);
    t.Field("vertices", &MeshCollider::_vertices)
        .Field("sharedMesh", &MeshCollider::_sharedMesh);
}

namespace {
// Bullet grows hulls by their margin; a thin one keeps meshes close to their drawn size.
constexpr float HULL_MARGIN = 0.01f;
}  // namespace

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    MarkDirty();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    _sharedMesh = std::move(mesh);
    MarkDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    // A set mesh wins over the list even when it has no vertices; the tiny sphere then still gives
    // the caller a shape.
    const std::vector<Vector3>& points = _sharedMesh ? _sharedMesh->Vertices() : _vertices;
    if (points.empty()) return std::make_unique<btSphereShape>(1e-4f);
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update for each point, so recalcLocalAabb has to follow the
    // loop.
    for (const Vector3& v : points) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(HULL_MARGIN);
    return hull;
}

}  // namespace engine
