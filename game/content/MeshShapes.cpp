/*
 * Appends simple solids to a mesh the caller owns, so several calls build up one piece. Each solid
 * is worked out in its own local space, turned by the rotation and then moved into place. Round
 * shapes are made from rings of vertices whose last point repeats the first; Strip joins two such
 * rings and Cap closes one with a flat fan. Both count on AddVertex handing out consecutive
 * indices, which is why the vertex count is read just before a ring is added.
 */
#include "game/content/MeshShapes.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace BRELLIX::Content::MeshShapes {

using engine::Mathf;
using engine::Vector2;

// Each face gets four vertices of its own, 24 in all, because corners shared between faces could
// not carry a flat normal for each.
void AddBox(MeshData& mesh, Vector3 centre, Vector3 half, std::size_t subMesh, Quaternion rotation) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Only one component is set here and in `n`'s counterpart `p` the other two follow, so
            // this relies on a new Vector3 starting at zero.
            Vector3 n;
            n[axis] = sign;
            const Vector3 worldN = rotation * n;
            std::uint32_t idx[4];
            const float us[4] = {-1.f, 1.f, 1.f, -1.f}, vs[4] = {-1.f, -1.f, 1.f, 1.f};
            for (int k = 0; k < 4; ++k) {
                Vector3 p;
                p[axis] = sign * half[axis];
                p[u] = us[k] * half[u];
                p[v] = vs[k] * half[v];
                idx[k] = mesh.AddVertex(centre + rotation * p, worldN,
                                        {(us[k] + 1.f) * 0.5f, (vs[k] + 1.f) * 0.5f});
            }
            // Wind outwards: (u, v, axis) is a right-handed triple, so u→v turns about +axis.
            if (sign > 0.f) {
                mesh.AddTriangle(idx[0], idx[1], idx[2], subMesh);
                mesh.AddTriangle(idx[0], idx[2], idx[3], subMesh);
            } else {
                mesh.AddTriangle(idx[0], idx[2], idx[1], subMesh);
                mesh.AddTriangle(idx[0], idx[3], idx[2], subMesh);
            }
        }
    }
}

namespace {

// Emits a ring strip between two rings of `segments` + 1 vertices starting at `a` and `b`.
void Strip(MeshData& mesh, std::uint32_t a, std::uint32_t b, int segments, std::size_t subMesh) {
    // No wrap-around is needed, as each ring already ends with a copy of its first vertex. The
    // order of `a` and `b` sets the winding, so swapping them turns the strip inside out.
    for (int s = 0; s < segments; ++s) {
        const auto k = static_cast<std::uint32_t>(s);
        mesh.AddTriangle(a + k, b + k, b + k + 1, subMesh);
        mesh.AddTriangle(a + k, b + k + 1, a + k + 1, subMesh);
    }
}

// `ring` must be closed, its last point equal to its first: 9 points give 8 triangles. The rim
// points are added again with the cap's normal, so the edge to the smooth side stays sharp.
void Cap(MeshData& mesh, Vector3 centre, Vector3 normal, const std::vector<Vector3>& ring,
         std::size_t subMesh) {
    const auto c = mesh.AddVertex(centre, normal, {0.5f, 0.5f});
    // Read after the centre was added, so it is the index of the first rim vertex.
    const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
    for (const auto& p : ring) mesh.AddVertex(p, normal, {0.5f, 0.5f});
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        mesh.AddTriangle(c, first + k, first + k + 1, subMesh);
    }
}

}  // namespace

void AddCylinder(MeshData& mesh, Vector3 base, float radius, float height, int segments, std::size_t subMesh,
                 Quaternion rotation) {
    std::vector<Vector3> bottom, top;
    const auto b0 = static_cast<std::uint32_t>(mesh.VertexCount());
    for (int ring = 0; ring < 2; ++ring) {
        for (int s = 0; s <= segments; ++s) {
            // The remainder brings the last vertex back to angle 0 exactly, so the seam has no
            // crack, while its texture coordinate still reaches 1. With 8 segments, s = 8 gives
            // angle 0 and u = 1. `segments` must be above zero.
            const float a = 2.f * Mathf::PI * static_cast<float>(s % segments) / static_cast<float>(segments);
            const Vector3 n{std::cos(a), 0.f, std::sin(a)};
            const Vector3 p =
                base + rotation * (n * radius + Vector3{0.f, height * static_cast<float>(ring), 0.f});
            mesh.AddVertex(p, rotation * n,
                           {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(ring)});
            (ring == 0 ? bottom : top).push_back(p);
        }
    }
    // The bottom ring fills `segments` + 1 vertices from `b0`, so the top ring starts right after
    // it: at `b0` + 9 for 8 segments.
    Strip(mesh, b0, b0 + static_cast<std::uint32_t>(segments + 1), segments, subMesh);
    Cap(mesh, base, rotation * Vector3::Down(), bottom, subMesh);
    Cap(mesh, base + rotation * Vector3{0.f, height, 0.f}, rotation * Vector3::Up(), top, subMesh);
}

void AddCone(MeshData& mesh, Vector3 base, float radius, float height, int segments, std::size_t subMesh,
             Quaternion rotation) {
    // Half the opening angle at the tip, which is also how far the side normals lean upwards. For
    // radius 3 and height 4 the normal is 0.8 outwards and 0.6 up, square to the side's 3 in and 4
    // up: -2.4 + 2.4 = 0.
    const float slant = std::atan2(radius, height);
    std::vector<Vector3> ring;
    const Vector3 tip = base + rotation * Vector3{0.f, height, 0.f};
    for (int s = 0; s < segments; ++s) {
        // One triangle per side with its own tip vertex, so the tip shades without a pinch.
        const float a0 = 2.f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = 2.f * Mathf::PI * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float am = 0.5f * (a0 + a1);
        auto sideNormal = [&](float a) {
            return rotation *
                   Vector3{std::cos(a) * std::cos(slant), std::sin(slant), std::sin(a) * std::cos(slant)};
        };
        const Vector3 p0 = base + rotation * Vector3{std::cos(a0) * radius, 0.f, std::sin(a0) * radius};
        const Vector3 p1 = base + rotation * Vector3{std::cos(a1) * radius, 0.f, std::sin(a1) * radius};
        const auto i0 = mesh.AddVertex(p0, sideNormal(a0), {0.f, 0.f});
        const auto i1 = mesh.AddVertex(p1, sideNormal(a1), {1.f, 0.f});
        const auto it = mesh.AddVertex(tip, sideNormal(am), {0.5f, 1.f});
        mesh.AddTriangle(i0, it, i1, subMesh);
        // Only the first corner is kept, since the second is where the next side begins. The copy
        // of the front point after the loop closes the ring for Cap, so at least one segment is
        // needed.
        ring.push_back(p0);
    }
    ring.push_back(ring.front());
    Cap(mesh, base, rotation * Vector3::Down(), ring, subMesh);
}

void AddSpring(MeshData& mesh, Vector3 base, float radius, float wire, float height, float turns,
               std::size_t subMesh, Quaternion rotation) {
    constexpr int AROUND = 8, PER_TURN = 20;
    // Rounded up so a part turn still gets its step: 2.5 turns take 50 steps, 2.51 take 51.
    // `turns` must be above zero, or `t` would divide by zero steps.
    const int steps = static_cast<int>(std::ceil(turns * PER_TURN));
    // Keep the whole coil inside [0, height] so a scaled spring keeps its ends where the parts meet.
    const float rise = height - 2.f * wire;
    std::vector<Vector3> firstRing, lastRing;
    const auto b0 = static_cast<std::uint32_t>(mesh.VertexCount());
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float a = 2.f * Mathf::PI * turns * t;
        // The wire's centre runs from `wire` to `height` - `wire`. With height 1 and wire 0.1 that
        // is 0.1 to 0.9, and the tube's thickness fills the rest.
        const Vector3 centre{std::cos(a) * radius, wire + rise * t, std::sin(a) * radius};
        // The derivative of the centre line by `t`. It has no part along `outward`, so `outward`
        // and `binormal` span the wire's cross-section at right angles.
        const Vector3 tangent = Vector3{-std::sin(a) * radius * 2.f * Mathf::PI * turns, rise,
                                        std::cos(a) * radius * 2.f * Mathf::PI * turns}
                                    .Normalized();
        const Vector3 outward{std::cos(a), 0.f, std::sin(a)};
        const Vector3 binormal = Vector3::Cross(tangent, outward).Normalized();
        for (int k = 0; k <= AROUND; ++k) {
            const float b = 2.f * Mathf::PI * static_cast<float>(k % AROUND) / AROUND;
            const Vector3 n = outward * std::cos(b) + binormal * std::sin(b);
            const Vector3 p = base + rotation * (centre + n * wire);
            mesh.AddVertex(p, rotation * n, {t, static_cast<float>(k) / AROUND});
            if (i == 0) firstRing.push_back(p);
            if (i == steps) lastRing.push_back(p);
        }
    }
    for (int i = 0; i < steps; ++i) {
        // Each ring holds AROUND + 1 = 9 vertices, so ring i starts 9 * i after `b0`.
        const auto a = b0 + static_cast<std::uint32_t>(i * (AROUND + 1));
        Strip(mesh, a, a + AROUND + 1, AROUND, subMesh);
    }
    auto ringCentre = [](const std::vector<Vector3>& r) {
        Vector3 c;
        // The closing point is left out, as counting it twice would pull the mean off the wire's
        // centre.
        for (std::size_t i = 0; i + 1 < r.size(); ++i) c += r[i];
        return c / static_cast<float>(r.size() - 1);
    };
    // The wire's ends are cut square to the wire, so each cap faces along the coil's tangent there.
    auto tangentAt = [&](float t) {
        // Same derivative as in the loop, but already rotated, because the stored rings are in the
        // mesh's space too.
        const float a = 2.f * Mathf::PI * turns * t, w = 2.f * Mathf::PI * turns * radius;
        return rotation * Vector3{-std::sin(a) * w, rise, std::cos(a) * w}.Normalized();
    };
    Cap(mesh, ringCentre(firstRing), -tangentAt(0.f), firstRing, subMesh);
    Cap(mesh, ringCentre(lastRing), tangentAt(1.f), lastRing, subMesh);
}

void AddMesh(MeshData& mesh, const MeshData& part, Vector3 offset, Vector3 scale, std::size_t firstSubMesh,
             Quaternion rotation) {
    // A copy, so `part` is left as it was.
    MeshData moved = part;
    for (std::size_t i = 0; i < moved.positions.size(); ++i) {
        // Scaling comes before turning, so `scale` acts along the part's own axes.
        moved.positions[i] = rotation * Vector3::Scale(moved.positions[i], scale);
        const Vector3 n = moved.normals[i];
        // Dividing by the scale keeps normals square to an unevenly stretched surface. With scale
        // (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0) and the surface direction (1, -1, 0)
        // becomes (2, -1, 0), whose product is still 0. No component of `scale` may be zero.
        moved.normals[i] = (rotation * Vector3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).Normalized();
    }
    // The scale is already in the vertices, so Append gets one and has just the offset left to
    // apply.
    mesh.Append(moved, offset, Vector3::One(), firstSubMesh);
}

}  // namespace BRELLIX::Content::MeshShapes
