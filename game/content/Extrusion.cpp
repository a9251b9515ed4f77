/*
 * Sweeps a flat triangulated outline along z and appends the resulting closed solid to a mesh. The
 * triangles become two caps, and each contour edge becomes a wall quad between them. Caps and
 * walls use separate vertices because their normals and texture coordinates differ. Nothing
 * already in `out` is cleared, and new indices start from its current vertex count, so repeated
 * calls can build up one mesh.
 */
#include "game/content/Extrusion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace BRELLIX::Content {

using engine::Vector2;
using engine::Vector3;

void Extrusion::Extrude(const Triangulation& shape, const ExtrusionStyle& style, MeshData& out,
                        std::size_t subMesh) {
    const float zFront = -style.depth * 0.5f, zBack = style.depth * 0.5f;
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& c : shape.contours) {
        for (const auto& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    // The floor keeps planarUv from dividing by zero when the outline has no width or height.
    const Vector2 span{std::max(hi.x - lo.x, 1e-6f), std::max(hi.y - lo.y, 1e-6f)};
    auto planarUv = [&](Vector2 p) { return Vector2{(p.x - lo.x) / span.x, (p.y - lo.y) / span.y}; };

    // Caps: the triangulation is counter-clockwise seen from +z, which is outward for the back cap and
    // inward for the front one.
    const auto frontBase = static_cast<std::uint32_t>(out.VertexCount());
    // Cap vertices must follow contour order, then point order, because `shape.indices` counts
    // points that way: with contours of 4 and 3 points, index 5 is the second point of the second
    // contour.
    for (const auto& c : shape.contours) {
        for (const auto& p : c) out.AddVertex({p.x, p.y, zFront}, Vector3::Back(), planarUv(p));
    }
    const auto backBase = static_cast<std::uint32_t>(out.VertexCount());
    for (const auto& c : shape.contours) {
        for (const auto& p : c) out.AddVertex({p.x, p.y, zBack}, Vector3::Forward(), planarUv(p));
    }
    for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
        const auto a = shape.indices[t], b = shape.indices[t + 1], c = shape.indices[t + 2];
        // Swapping the last two corners reverses the winding, so the front cap faces -z.
        out.AddTriangle(frontBase + a, frontBase + c, frontBase + b, subMesh);
        out.AddTriangle(backBase + a, backBase + b, backBase + c, subMesh);
    }

    // Walls: the solid is on the left of every edge, so the outward normal is the edge turned clockwise.
    const float smoothCos = std::cos(style.smoothAngleDegrees * engine::Mathf::Deg2Rad);
    for (const auto& c : shape.contours) {
        const std::size_t n = c.size();
        std::vector<Vector2> edgeNormal(n);
        // Running edge length, with one extra entry for the closing edge: a unit square gives 0,
        // 1, 2, 3, 4, and `along[n]` is the whole perimeter.
        std::vector<float> along(n + 1, 0.f);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 d = c[(i + 1) % n] - c[i];
            const float len = d.Magnitude();
            edgeNormal[i] = Vector2{d.y / len, -d.x / len};
            along[i + 1] = along[i] + len;
        }
        // Compares the two edges meeting at `vertex`. At the default 35 degrees the limit is about
        // 0.82: a square corner has dot 0 and keeps the normal of `edge`, while a 15 degree bend
        // has 0.97 and shares the blended one.
        auto cornerNormal = [&](std::size_t vertex, std::size_t edge) {
            const Vector2 before = edgeNormal[(vertex + n - 1) % n], after = edgeNormal[vertex % n];
            const float dot = before.x * after.x + before.y * after.y;
            const Vector2 own = edgeNormal[edge];
            if (dot < smoothCos) return Vector3{own.x, own.y, 0.f};
            return Vector3{before.x + after.x, before.y + after.y, 0.f}.Normalized();
        };
        // Four new vertices per edge let a crisp corner carry two normals, and let the closing
        // edge end at u = 1 instead of running back to 0.
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vector3 ni = cornerNormal(i, i), nj = cornerNormal(j, i);
            const float u0 = along[i] / along[n], u1 = along[i + 1] / along[n];
            const auto v0 = out.AddVertex({c[i].x, c[i].y, zFront}, ni, {u0, 0.f});
            const auto v1 = out.AddVertex({c[j].x, c[j].y, zFront}, nj, {u1, 0.f});
            const auto v2 = out.AddVertex({c[j].x, c[j].y, zBack}, nj, {u1, 1.f});
            const auto v3 = out.AddVertex({c[i].x, c[i].y, zBack}, ni, {u0, 1.f});
            out.AddTriangle(v0, v1, v2, subMesh);
            out.AddTriangle(v0, v2, v3, subMesh);
        }
    }
}

}  // namespace BRELLIX::Content
