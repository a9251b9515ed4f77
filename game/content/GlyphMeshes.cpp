#include "game/content/GlyphMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "game/content/Extrusion.h"
#include "game/content/LetterPalette.h"
#include "game/content/Triangulator.h"

namespace BRELLIX::Content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Builds the text's outlines in em units, one triangulation per character (characters never overlap).
std::vector<Triangulation> LayOut(const Font& font, const std::u32string& text, float& inkMinX,
                                  float& inkMaxX) {
    std::vector<Triangulation> parts;
    float pen = 0.f;
    inkMinX = 1e9f;
    inkMaxX = -1e9f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto contours = font.GlyphContours(text[i]);
        for (auto& c : contours) {
            for (auto& p : c) {
                p.x += pen;
                inkMinX = std::min(inkMinX, p.x);
                inkMaxX = std::max(inkMaxX, p.x);
            }
        }
        if (!contours.empty()) parts.push_back(Triangulator::Triangulate(contours));
        pen += font.AdvanceEm(text[i]);
        if (i + 1 < text.size()) pen += font.KernEm(text[i], text[i + 1]);
    }
    if (inkMaxX < inkMinX) inkMinX = inkMaxX = 0.f;
    return parts;
}

MeshData Build(const Font& font, const std::u32string& text, float capHeight, float maxWidth, float depth,
               std::size_t subMesh) {
    float inkMinX = 0.f, inkMaxX = 0.f;
    auto parts = LayOut(font, text, inkMinX, inkMaxX);
    float scale = capHeight / font.CapHeightEm();
    if (maxWidth > 0.f && (inkMaxX - inkMinX) * scale > maxWidth) scale = maxWidth / (inkMaxX - inkMinX);
    const Vector2 shift{-(inkMinX + inkMaxX) * 0.5f, -font.CapHeightEm() * 0.5f};
    MeshData mesh;
    for (auto& part : parts) {
        for (auto& c : part.contours) {
            for (auto& p : c) p = (p + shift) * scale;
        }
        Extrusion::Extrude(part, ExtrusionStyle{depth, 35.f}, mesh, subMesh);
    }
    if (mesh.subMeshes.size() <= subMesh) mesh.subMeshes.resize(subMesh + 1);
    return mesh;
}

}  // namespace

MeshData MakeGlyphMesh(const Font& font, char32_t letter) {
    MeshData mesh =
        Build(font, std::u32string(1, letter), LETTER_CAP_HEIGHT, LETTER_MAX_WIDTH, LETTER_DEPTH, 0);
    mesh.name = std::string(1, static_cast<char>(letter));
    // The ink rides on the mesh, not on a material: whoever shows this glyph also wears this letter's
    // colour, so the pair always matches. The walls are a shade deeper than the face, so the letter
    // keeps its edge where the ball's light falls on it.
    const Color ink = LetterInkColor(static_cast<int>(letter) - 'A');
    const Color wall{ink.r * 0.72f, ink.g * 0.72f, ink.b * 0.72f, 1.f};
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i)
        mesh.colors[i] = mesh.normals[i].z < -0.5f ? ink : wall;
    return mesh;
}

namespace {

// Splits every triangle into four at its edge midpoints; an edge shared by two triangles gets one
// midpoint, so the mesh stays closed.
void Subdivide(MeshData& mesh) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
    auto mid = [&](std::uint32_t a, std::uint32_t b) {
        const auto key = std::minmax(a, b);
        auto it = midpoints.find(key);
        if (it != midpoints.end()) return it->second;
        const std::uint32_t m = mesh.AddVertex(
            (mesh.positions[a] + mesh.positions[b]) * 0.5f, (mesh.normals[a] + mesh.normals[b]).Normalized(),
            (mesh.uvs[a] + mesh.uvs[b]) * 0.5f, engine::Color::Lerp(mesh.colors[a], mesh.colors[b], 0.5f));
        midpoints.emplace(key, m);
        return m;
    };
    for (auto& list : mesh.subMeshes) {
        std::vector<std::uint32_t> out;
        out.reserve(list.size() * 4);
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const std::uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            const std::uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            out.insert(out.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
        list = std::move(out);
    }
}

}  // namespace

void WrapOntoBall(MeshData& glyph) {
    if (glyph.VertexCount() == 0) return;
    // Short enough edges that the flat triangles between bent corners stay above the ball.
    for (int pass = 0; pass < 2; ++pass) Subdivide(glyph);
    Vector3 lo, hi;
    glyph.BoundsMinMax(lo, hi);
    const float depth = std::max(hi.z - lo.z, 1e-6f);
    const Vector3 centre{0.f, 0.f, LETTER_BALL_OFFSET};
    const float face = LETTER_BALL_RADIUS + LETTER_PROUD;
    for (std::size_t i = 0; i < glyph.VertexCount(); ++i) {
        const Vector3 p = glyph.positions[i];
        // Straight out from the ball's centre through the point's place on the flat letter.
        const Vector3 out = (Vector3{p.x, p.y, 0.f} - centre).Normalized();
        const float radius = face - (p.z - lo.z) / depth * (hi.z - lo.z);
        glyph.positions[i] = centre + out * radius;
        // The normal turns with the surface: the rotation that takes straight ahead (-z) to `out`.
        const Vector3 ahead{0.f, 0.f, -1.f};
        const Vector3 axis = Vector3::Cross(ahead, out);
        const float sine = axis.Magnitude(), cosine = Vector3::Dot(ahead, out);
        if (sine > 1e-6f) {
            const Vector3 k = axis * (1.f / sine), n = glyph.normals[i];
            glyph.normals[i] =
                (n * cosine + Vector3::Cross(k, n) * sine + k * (Vector3::Dot(k, n) * (1.f - cosine)))
                    .Normalized();
        }
    }
}

namespace {

// A shape seen straight from the front (from -z): per point of a square grid across it, the depth
// of its nearest surface there and that surface's normal.
class FrontMap {
public:
    explicit FrontMap(const MeshData& shape)
        : _depth(static_cast<std::size_t>(N * N), NONE), _normal(static_cast<std::size_t>(N * N)) {
        for (const auto& list : shape.subMeshes)
            for (std::size_t t = 0; t + 2 < list.size(); t += 3) Rasterise(shape, list[t], list[t + 1], list[t + 2]);
    }

    // Whether the shape covers all four grid points around (x, y), `margin` in from its outline.
    bool Covers(float x, float y, float margin) const {
        for (float dx : {-margin, margin})
            for (float dy : {-margin, margin}) {
                const int i = static_cast<int>(std::floor((x + dx + HALF) / STEP));
                const int j = static_cast<int>(std::floor((y + dy + HALF) / STEP));
                for (int v = j; v <= j + 1; ++v)
                    for (int u = i; u <= i + 1; ++u)
                        if (u < 0 || v < 0 || u >= N || v >= N || _depth[static_cast<std::size_t>(v * N + u)] == NONE)
                            return false;
            }
        return true;
    }

    // Depth and normal at (x, y), blended from the four grid points around it that the shape covers.
    bool Sample(float x, float y, float& depth, Vector3& normal) const {
        const float gx = (x + HALF) / STEP, gy = (y + HALF) / STEP;
        const int i = static_cast<int>(std::floor(gx)), j = static_cast<int>(std::floor(gy));
        const float fx = gx - static_cast<float>(i), fy = gy - static_cast<float>(j);
        float weights = 0.f, d = 0.f;
        Vector3 n;
        for (int dj = 0; dj <= 1; ++dj)
            for (int di = 0; di <= 1; ++di) {
                const int u = i + di, v = j + dj;
                if (u < 0 || v < 0 || u >= N || v >= N) continue;
                const std::size_t at = static_cast<std::size_t>(v * N + u);
                if (_depth[at] == NONE) continue;
                const float w = (di ? fx : 1.f - fx) * (dj ? fy : 1.f - fy) + 1e-6f;
                weights += w;
                d += w * _depth[at];
                n = n + _normal[at] * w;
            }
        if (weights <= 0.f) return false;
        depth = d / weights;
        normal = n.Normalized();
        return true;
    }

private:
    static constexpr int N = 241;
    static constexpr float HALF = 0.6f;
    static constexpr float STEP = 2.f * HALF / static_cast<float>(N - 1);
    static constexpr float NONE = 1e9f;

    void Rasterise(const MeshData& shape, std::uint32_t ia, std::uint32_t ib, std::uint32_t ic) {
        const Vector3 a = shape.positions[ia], b = shape.positions[ib], c = shape.positions[ic];
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-9f) return;  // seen edge on
        const auto cell = [](float v) { return (v + HALF) / STEP; };
        const int i0 = std::max(0, static_cast<int>(std::ceil(cell(std::min({a.x, b.x, c.x})))));
        const int i1 = std::min(N - 1, static_cast<int>(std::floor(cell(std::max({a.x, b.x, c.x})))));
        const int j0 = std::max(0, static_cast<int>(std::ceil(cell(std::min({a.y, b.y, c.y})))));
        const int j1 = std::min(N - 1, static_cast<int>(std::floor(cell(std::max({a.y, b.y, c.y})))));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const float x = -HALF + STEP * static_cast<float>(i), y = -HALF + STEP * static_cast<float>(j);
                const float wa = ((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / area;
                const float wb = ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / area;
                const float wc = 1.f - wa - wb;
                if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
                const float z = wa * a.z + wb * b.z + wc * c.z;
                const std::size_t at = static_cast<std::size_t>(j * N + i);
                if (z >= _depth[at]) continue;
                _depth[at] = z;
                _normal[at] =
                    (shape.normals[ia] * wa + shape.normals[ib] * wb + shape.normals[ic] * wc).Normalized();
            }
    }

    std::vector<float> _depth;
    std::vector<Vector3> _normal;
};

// The rotation that takes straight ahead (-z) to `out`, applied to `n`.
Vector3 TurnFromAhead(Vector3 n, Vector3 out) {
    const Vector3 ahead{0.f, 0.f, -1.f};
    const Vector3 axis = Vector3::Cross(ahead, out);
    const float sine = axis.Magnitude(), cosine = Vector3::Dot(ahead, out);
    if (sine <= 1e-6f) return n;
    const Vector3 k = axis * (1.f / sine);
    return (n * cosine + Vector3::Cross(k, n) * sine + k * (Vector3::Dot(k, n) * (1.f - cosine))).Normalized();
}

}  // namespace

namespace {

// Lays `glyph`, subdivided `passes` times, on the shape seen in `front`; false when some flat triangle
// of its face still dips into the shape between its laid corners.
bool LayOnShape(MeshData& glyph, const FrontMap& front, int passes) {
    for (int pass = 0; pass < passes; ++pass) Subdivide(glyph);
    // A shape narrower than the letter somewhere (the heart towards its point) gets it a little
    // smaller, so that all of it lies on the shape, a margin in from the outline.
    constexpr float MARGIN = 0.03f;
    float scale = 1.f;
    const auto fits = [&](float k) {
        for (const Vector3& p : glyph.positions)
            if (!front.Covers(p.x * k, p.y * k, MARGIN)) return false;
        return true;
    };
    while (scale > 0.5f && !fits(scale)) scale *= 0.95f;
    for (Vector3& p : glyph.positions) p = {p.x * scale, p.y * scale, p.z};
    Vector3 lo, hi;
    glyph.BoundsMinMax(lo, hi);
    std::vector<bool> onFace(glyph.VertexCount());
    for (std::size_t i = 0; i < glyph.VertexCount(); ++i) {
        const Vector3 p = glyph.positions[i];
        onFace[i] = p.z - lo.z < 1e-5f;
        float depth = -LETTER_BALL_RADIUS;
        Vector3 out{0.f, 0.f, -1.f};
        front.Sample(p.x, p.y, depth, out);
        // Straight back from the shape's front: the face SHAPE_LETTER_PROUD before it, the rest sunk in.
        const float z = depth - SHAPE_LETTER_PROUD + (p.z - lo.z);
        glyph.positions[i] = {p.x, p.y, z + LETTER_BALL_OFFSET};
        glyph.normals[i] = TurnFromAhead(glyph.normals[i], out);
    }
    for (const auto& list : glyph.subMeshes)
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            if (!onFace[list[t]] || !onFace[list[t + 1]] || !onFace[list[t + 2]]) continue;
            const Vector3 c = (glyph.positions[list[t]] + glyph.positions[list[t + 1]] + glyph.positions[list[t + 2]]) / 3.f;
            float depth = 0.f;
            Vector3 out;
            if (front.Sample(c.x, c.y, depth, out) && c.z - LETTER_BALL_OFFSET > depth - 0.25f * SHAPE_LETTER_PROUD)
                return false;
        }
    return true;
}

}  // namespace

void WrapOntoShape(MeshData& glyph, const MeshData& shape) {
    if (glyph.VertexCount() == 0) return;
    const FrontMap front(shape);
    // Short enough edges that the flat triangles between laid corners follow the shape's roundings
    // within the face's margin: two halvings mostly, three where a letter's long edges cross a tight
    // rounding (the hexagon's rims).
    MeshData laid = glyph;
    if (!LayOnShape(laid, front, 2)) {
        laid = glyph;
        LayOnShape(laid, front, 3);
    }
    glyph = std::move(laid);
}

std::vector<MeshData> MakeShapeLetterMeshes(const Font& font, const MeshData& shape) {
    std::vector<MeshData> letters;
    letters.reserve(26);
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        letters.push_back(MakeGlyphMesh(font, c));
        WrapOntoShape(letters.back(), shape);
    }
    return letters;
}

std::vector<MeshData> MakeLetterMeshes(const Font& font) {
    std::vector<MeshData> letters;
    letters.reserve(26);
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        letters.push_back(MakeGlyphMesh(font, c));
        WrapOntoBall(letters.back());
    }
    return letters;
}

MeshData MakeTextMesh(const Font& font, const std::u32string& text, float capHeight, float depth,
                      std::size_t subMesh) {
    return Build(font, text, capHeight, 0.f, depth, subMesh);
}

}  // namespace BRELLIX::Content
