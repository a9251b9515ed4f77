#include "game/content/GlyphMeshes.h"

#include <algorithm>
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
