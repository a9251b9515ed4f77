#include "game/content/GlyphMeshes.h"

#include <algorithm>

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

std::vector<MeshData> MakeLetterMeshes(const Font& font) {
    std::vector<MeshData> letters;
    letters.reserve(26);
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters.push_back(MakeGlyphMesh(font, c));
    return letters;
}

MeshData MakeTextMesh(const Font& font, const std::u32string& text, float capHeight, float depth,
                      std::size_t subMesh) {
    return Build(font, text, capHeight, 0.f, depth, subMesh);
}

}  // namespace BRELLIX::Content
