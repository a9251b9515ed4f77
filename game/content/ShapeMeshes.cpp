/*
 * Generates each ball shape as an indexed triangle mesh from formulas, with no shared state
 * between calls. The sphere, the cube, the heart and the sides of the prism hand AddGrid a
 * function from (row, column) to a vertex, and it lays out the vertices and quads; the soccer ball
 * and the prism's caps add their triangles directly. Normals come from the surface formula, not
 * from averaged faces, so vertices duplicated along seams still shade as one surface. Each
 * generator ends with OrientTrianglesToNormals, because the index order alone does not wind
 * consistently outwards. MakeShapeMesh selects a generator by name.
 */
#include "game/content/ShapeMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"

namespace BRELLIX::Content {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

struct GridVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Emits a (rows + 1) x (cols + 1) vertex grid as quads; the generators describe surfaces as grids.
void AddGrid(MeshData& mesh, int rows, int cols, const std::function<GridVertex(int, int)>& at,
             std::size_t subMesh = 0) {
    // Indices are offset by the vertices already in the mesh, so several grids can share one mesh,
    // as the six cube faces do.
    const auto base = static_cast<std::uint32_t>(mesh.VertexCount());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            GridVertex v = at(r, c);
            mesh.AddVertex(v.position, v.normal, v.uv);
        }
    }
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::uint32_t i0 =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // i0 and i1 lie on row r, with i2 and i3 below them on row r + 1; both triangles share
            // the diagonal i0–i3.
            const std::uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Skip triangles that collapse at a pole.
            if (mesh.positions[i0] != mesh.positions[i1]) mesh.AddTriangle(i0, i1, i3, subMesh);
            if (mesh.positions[i2] != mesh.positions[i3]) mesh.AddTriangle(i0, i3, i2, subMesh);
        }
    }
}

// Maps a unit direction to longitude in u and latitude in v, both 0..1. The clamp matters because
// rounding can push d.y just past 1, where asin returns NaN.
Vector2 SphericalUv(Vector3 d) {
    return {0.5f + std::atan2(d.z, d.x) / (2.f * Mathf::PI),
            0.5f + std::asin(std::clamp(d.y, -1.f, 1.f)) / Mathf::PI};
}

// Unit direction for a latitude/longitude grid with the poles on the y axis.
Vector3 SphereDirection(int ring, int rings, int segment, int segments) {
    const float lat = Mathf::PI * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
    const float lon = 2.f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
    // The poles are returned as constants because cos(lat) does not come out as exactly 0 there.
    // AddGrid drops collapsed triangles by comparing positions, so every point of a pole ring has
    // to be identical.
    if (ring == 0) return {0.f, -1.f, 0.f};
    if (ring == rings) return {0.f, 1.f, 0.f};
    return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

// Centres the bounding box, not the centre of mass, on the origin and scales the longest side to
// extent. The move comes first, since scaling about the origin then keeps the mesh centred; the
// uniform scale leaves normal directions valid.
void CentreAndFit(MeshData& mesh, float extent) {
    Vector3 lo, hi;
    mesh.BoundsMinMax(lo, hi);
    mesh.Translate((lo + hi) * -0.5f);
    const Vector3 size = hi - lo;
    mesh.Scale(extent / std::max({size.x, size.y, size.z}));
}

}  // namespace

MeshData MakeSphereMesh(float radius, int segments, int rings) {
    MeshData mesh;
    mesh.name = "Sphere";
    AddGrid(mesh, rings, segments, [&](int r, int s) {
        const Vector3 d = SphereDirection(r, rings, s, segments);
        return GridVertex{d * radius,
                          d,
                          {static_cast<float>(s) / static_cast<float>(segments),
                           static_cast<float>(r) / static_cast<float>(rings)}};
    });
    mesh.OrientTrianglesToNormals();
    return mesh;
}

MeshData MakeRoundedCubeMesh(float size, float radius) {
    MeshData mesh;
    mesh.name = "Cube";
    // inner is the half size of the core box that the rounding is swept around. With the default
    // arguments h is 0.45 and inner 0.31. The radius must stay above 0, or the points on the flats
    // would have no offset from the core to take a normal from.
    const float h = size * 0.5f, inner = h - radius;
    // Per face axis: a few samples over the flat part and angle-even samples over each rounded band,
    // so the edges shade smoothly without wasting vertices on the flats.
    constexpr int BAND = 5, FLAT = 2;
    std::vector<float> coords;
    for (int i = BAND; i > 0; --i) {
        // A face point at inner + radius·tan(θ) projects to angle θ on the rounding, so equal
        // steps of θ give equal arcs: five steps of 9° reach 45°, and the neighbouring face covers
        // the other half of the edge.
        coords.push_back(-inner - radius * std::tan(Mathf::PI / 4.f * static_cast<float>(i) / BAND));
    }
    for (int i = 0; i <= FLAT; ++i) coords.push_back(-inner + 2.f * inner * static_cast<float>(i) / FLAT);
    for (int i = 1; i <= BAND; ++i)
        coords.push_back(inner + radius * std::tan(Mathf::PI / 4.f * static_cast<float>(i) / BAND));
    // Exact ends, so neighbouring faces meet in identical points.
    coords.front() = -h;
    coords.back() = h;
    const int n = static_cast<int>(coords.size()) - 1;

    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.f, 1.f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Each face is a flat 13 x 13 grid on the outer cube, pulled in to the rounded
            // surface. Both signs use the same index order, so one of each pair of opposite faces
            // winds inwards until the orientation pass at the end.
            AddGrid(mesh, n, n, [&](int i, int j) {
                Vector3 p;
                p[axis] = sign * h;
                p[u] = coords[static_cast<std::size_t>(i)];
                p[v] = coords[static_cast<std::size_t>(j)];
                // The nearest point of the core box. On a flat it differs from p along the face
                // axis only, giving a flat normal; near an edge or corner it differs along two or
                // three, which gives the rounding.
                Vector3 core{std::clamp(p.x, -inner, inner), std::clamp(p.y, -inner, inner),
                             std::clamp(p.z, -inner, inner)};
                const Vector3 normal = (p - core).Normalized();
                return GridVertex{core + normal * radius,
                                  normal,
                                  {static_cast<float>(i) / static_cast<float>(n),
                                   static_cast<float>(j) / static_cast<float>(n)}};
            });
        }
    }
    mesh.OrientTrianglesToNormals();
    return mesh;
}

namespace {

// The classic heart surface (x² + 9/4·y² + z² − 1)³ − x²z³ − 9/80·y²z³ = 0, with its z turned to our y
// and its thin axis to our z.
float HeartField(Vector3 p) {
    // Negative inside (−1 at the origin) and positive outside; HeartRadius depends on that sign,
    // and HeartNormal on the field growing outwards.
    const float x = p.x, y = p.z, z = p.y;
    const float a = x * x + 2.25f * y * y + z * z - 1.f;
    const float z3 = z * z * z;
    return a * a * a - x * x * z3 - 0.1125f * y * y * z3;
}

float HeartRadius(Vector3 dir) {
    // The surface is star-shaped about the origin: walk out to the first crossing, then bisect.
    float lo = 0.f, hi = 0.f;
    // lo keeps the last sample not outside and hi the first one outside. The heart ends well short
    // of 2 in every direction, so hi is always set before the loop runs out.
    for (float r = 0.04f; r < 2.f; r += 0.04f) {
        if (HeartField(dir * r) > 0.f) {
            hi = r;
            break;
        }
        lo = r;
    }
    // Eighteen halvings shrink the 0.04 bracket to about 1.5e-7, close to float precision at this
    // size.
    for (int i = 0; i < 18; ++i) {
        const float mid = 0.5f * (lo + hi);
        (HeartField(dir * mid) > 0.f ? hi : lo) = mid;
    }
    return 0.5f * (lo + hi);
}

Vector3 HeartNormal(Vector3 p, Vector3 fallback) {
    constexpr float e = 1e-3f;
    // Central differences give the gradient, which points outwards. Dividing by 2e is left out
    // because only the direction is kept.
    const Vector3 g{HeartField(p + Vector3{e, 0, 0}) - HeartField(p - Vector3{e, 0, 0}),
                    HeartField(p + Vector3{0, e, 0}) - HeartField(p - Vector3{0, e, 0}),
                    HeartField(p + Vector3{0, 0, e}) - HeartField(p - Vector3{0, 0, e})};
    // The dip on top and the tip below are singular points of the field.
    if (g.Magnitude() < 1e-7f) return fallback;
    return g.Normalized();
}

}  // namespace

MeshData MakeHeartMesh() {
    MeshData mesh;
    mesh.name = "Heart";
    constexpr int SEGMENTS = 48, RINGS = 32;
    AddGrid(mesh, RINGS, SEGMENTS, [&](int r, int s) {
        const Vector3 d = SphereDirection(r, RINGS, s, SEGMENTS);
        // The normal has to be taken here, while p is still in the field's own coordinates;
        // CentreAndFit moves and scales the points afterwards.
        const Vector3 p = d * HeartRadius(d);
        return GridVertex{p, HeartNormal(p, d), SphericalUv(d)};
    });
    CentreAndFit(mesh, 1.f);
    mesh.OrientTrianglesToNormals();
    return mesh;
}

MeshData MakeSoccerBallMesh(float radius, int subdivisions) {
    MeshData mesh;
    mesh.name = "SoccerBall";
    const float phi = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<Vector3> ico;
    for (float s1 : {-1.f, 1.f}) {
        for (float s2 : {-1.f, 1.f}) {
            // The corners (0, ±1, ±phi) and their cyclic permutations, twelve in all, form an
            // icosahedron with edges of length 2.
            ico.push_back({0.f, s1, s2 * phi});
            ico.push_back({s1, s2 * phi, 0.f});
            ico.push_back({s2 * phi, 0.f, s1});
        }
    }
    const std::size_t n = ico.size();
    auto adjacent = [&](std::size_t a, std::size_t b) {
        // Neighbours are at squared distance 4; the next nearest corners are at about 10.5, so the
        // tolerance cannot confuse them.
        return std::fabs((ico[a] - ico[b]).SqrMagnitude() - 4.f) < 1e-3f;
    };
    // The truncation cuts each icosahedron edge into thirds; the point a third of the way from a to b.
    auto cut = [&](std::size_t a, std::size_t b) { return ico[a] + (ico[b] - ico[a]) * (1.f / 3.f); };

    // Splits the polygon into one wedge per edge, subdivides each wedge and pushes every point out
    // to the sphere. The ring must list its corners in order around the polygon. Polygons that
    // share an edge divide it into the same k steps, so no gaps open between them. subdivisions
    // must be at least 1, as it is a divisor.
    auto addPolygon = [&](const std::vector<Vector3>& ring, std::size_t subMesh) {
        Vector3 centre;
        for (const auto& p : ring) centre += p;
        centre = centre / static_cast<float>(ring.size());
        const int k = subdivisions;
        for (std::size_t e = 0; e < ring.size(); ++e) {
            const Vector3 p0 = ring[e], p1 = ring[(e + 1) % ring.size()];
            // Rows i = 0..k from the centre out to the polygon edge; row i holds i + 1 points.
            std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(k) + 1);
            for (int i = 0; i <= k; ++i) {
                for (int j = 0; j <= i; ++j) {
                    const float fi = static_cast<float>(i) / static_cast<float>(k);
                    const float fj = static_cast<float>(j) / static_cast<float>(k);
                    const Vector3 q = centre + (p0 - centre) * fi + (p1 - p0) * fj;
                    const Vector3 d = q.Normalized();
                    rows[static_cast<std::size_t>(i)].push_back(
                        mesh.AddVertex(d * radius, d, SphericalUv(d)));
                }
            }
            for (std::size_t i = 0; i < static_cast<std::size_t>(k); ++i) {
                // Row i gives i + 1 triangles pointing towards the centre and i filling the spaces
                // between them, so k = 4 makes 1 + 3 + 5 + 7 = 16 per wedge.
                for (std::size_t j = 0; j <= i; ++j) {
                    mesh.AddTriangle(rows[i][j], rows[i + 1][j], rows[i + 1][j + 1], subMesh);
                    if (j < i) mesh.AddTriangle(rows[i][j], rows[i + 1][j + 1], rows[i][j + 1], subMesh);
                }
            }
        }
    };

    // Hexagons: one per icosahedron face.
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            if (!adjacent(a, b)) continue;
            // Taking a < b < c visits each triple once, and three mutually adjacent corners are
            // always a face of the icosahedron.
            for (std::size_t c = b + 1; c < n; ++c) {
                if (!adjacent(a, c) || !adjacent(b, c)) continue;
                addPolygon({cut(a, b), cut(b, a), cut(b, c), cut(c, b), cut(c, a), cut(a, c)}, 0);
            }
        }
    }
    // Pentagons: one per icosahedron vertex, its five cut points ordered around it.
    for (std::size_t a = 0; a < n; ++a) {
        const Vector3 axis = ico[a].Normalized();
        // t1 and t2 span the plane across the axis. The second reference vector avoids a cross
        // product near zero when the axis is almost vertical.
        const Vector3 t1 =
            Vector3::Cross(axis, std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
        const Vector3 t2 = Vector3::Cross(axis, t1);
        std::vector<std::pair<float, Vector3>> around;
        for (std::size_t b = 0; b < n; ++b) {
            if (b == a || !adjacent(a, b)) continue;
            const Vector3 p = cut(a, b);
            around.emplace_back(std::atan2(Vector3::Dot(p, t2), Vector3::Dot(p, t1)), p);
        }
        // The neighbours were found in index order, which jumps around the vertex; sorting by
        // angle makes consecutive points real pentagon edges.
        std::sort(around.begin(), around.end(),
                  [](const auto& l, const auto& r) { return l.first < r.first; });
        std::vector<Vector3> ring;
        for (const auto& [angle, p] : around) ring.push_back(p);
        addPolygon(ring, 1);
    }
    mesh.OrientTrianglesToNormals();
    return mesh;
}

MeshData MakeHexagoneMesh() {
    MeshData mesh;
    mesh.name = "Hexagone";
    // Cross-section in the (z, y) plane: a hexagon with corners at 0°, 60°, … (flats on top and below),
    // its corners rounded with radius CORNER.
    constexpr float CORNER_RADIUS_TOTAL = 0.5f, CORNER = 0.09f, HALF_WIDTH = 0.4f, RIM = 0.07f;
    constexpr int ARC = 5, RIM_STEPS = 5;
    struct ProfilePoint {
        Vector2 p, n;
    };
    std::vector<ProfilePoint> profile;
    const float centreRadius = CORNER_RADIUS_TOTAL - CORNER;
    for (int k = 0; k < 6; ++k) {
        const float corner = static_cast<float>(k) * Mathf::PI / 3.f;
        const Vector2 c{centreRadius * std::cos(corner), centreRadius * std::sin(corner)};
        for (int i = 0; i <= ARC; ++i) {
            // Each arc spans 30° either side of its corner, so it ends with the normal the next
            // arc starts with. The grid quad between them is therefore a flat side with constant
            // shading.
            const float a = corner - Mathf::PI / 6.f + Mathf::PI / 3.f * static_cast<float>(i) / ARC;
            const Vector2 n{std::cos(a), std::sin(a)};
            profile.push_back({c + n * CORNER, n});
        }
    }
    const int pcount = static_cast<int>(profile.size());

    // Rings along x: the rim rounds from the side (angle 0) to the cap (angle 90°) at both ends.
    struct Ring {
        // x is the position along the axis, inset how far the profile shrinks along its normals,
        // and nx and nr the axial and radial parts of the normal.
        float x, inset, nx, nr;
    };
    std::vector<Ring> rings;
    for (int i = RIM_STEPS; i >= 0; --i) {
        const float a = Mathf::PI / 2.f * static_cast<float>(i) / RIM_STEPS;
        rings.push_back(
            {-(HALF_WIDTH - RIM) - RIM * std::sin(a), RIM * (1.f - std::cos(a)), -std::sin(a), std::cos(a)});
    }
    for (int i = 0; i <= RIM_STEPS; ++i) {
        const float a = Mathf::PI / 2.f * static_cast<float>(i) / RIM_STEPS;
        rings.push_back(
            {(HALF_WIDTH - RIM) + RIM * std::sin(a), RIM * (1.f - std::cos(a)), std::sin(a), std::cos(a)});
    }
    auto ringVertex = [&](const Ring& r, int k) {
        // The last column repeats the first profile point while its v stays 1, so the texture
        // closes without running backwards over the final strip.
        const ProfilePoint& pp = profile[static_cast<std::size_t>(k % pcount)];
        // The inset reaches at most RIM (0.07), which must stay below CORNER (0.09) or the corner
        // arcs would turn inside out.
        const Vector2 q = pp.p - pp.n * r.inset;
        return GridVertex{
            {r.x, q.y, q.x},
            Vector3{r.nx, pp.n.y * r.nr, pp.n.x * r.nr}.Normalized(),
            {(r.x / HALF_WIDTH + 1.f) * 0.5f, static_cast<float>(k) / static_cast<float>(pcount)}};
    };
    AddGrid(mesh, static_cast<int>(rings.size()) - 1, pcount,
            [&](int r, int k) { return ringVertex(rings[static_cast<std::size_t>(r)], k); });
    // Flat caps, fanned from their centres.
    for (const Ring* r : {&rings.front(), &rings.back()}) {
        const Vector3 n{r->nx, 0.f, 0.f};
        // The caps get vertices of their own because their texture is projected flat from z and y,
        // unlike the wrapped sides.
        const std::uint32_t centre = mesh.AddVertex({r->x, 0.f, 0.f}, n, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
        for (int k = 0; k < pcount; ++k) {
            GridVertex v = ringVertex(*r, k);
            mesh.AddVertex(v.position, n, {0.5f + v.position.z, 0.5f + v.position.y});
        }
        for (int k = 0; k < pcount; ++k) {
            // A cap ring has no repeated closing vertex, so the last triangle wraps round to the
            // first.
            mesh.AddTriangle(centre, first + static_cast<std::uint32_t>(k),
                             first + static_cast<std::uint32_t>((k + 1) % pcount));
        }
    }
    mesh.OrientTrianglesToNormals();
    return mesh;
}

MeshData MakeShapeMesh(std::string_view name) {
    if (name == "Sphere") return MakeSphereMesh();
    if (name == "Cube") return MakeRoundedCubeMesh();
    if (name == "Heart") return MakeHeartMesh();
    if (name == "SoccerBall") return MakeSoccerBallMesh();
    if (name == "Hexagone") return MakeHexagoneMesh();
    return {};
}

std::vector<MeshData> MakeShapeMeshes() {
    std::vector<MeshData> shapes;
    // A name added to SHAPE_NAMES also needs a branch in MakeShapeMesh, otherwise its slot here
    // holds an empty mesh.
    for (std::string_view name : SHAPE_NAMES) shapes.push_back(MakeShapeMesh(name));
    return shapes;
}

}  // namespace BRELLIX::Content
