// The 3D letters shown on letter balls and the labels of the multiplier blocks, extruded from the
// bundled font.
#pragma once

#include <string>
#include <vector>

#include "game/content/Font.h"
#include "game/content/MeshData.h"

namespace BRELLIX::Content {

// Capital height and depth of a ball letter, in world units: it covers most of a one-unit ball's face.
inline constexpr float LETTER_CAP_HEIGHT = 0.5f;
inline constexpr float LETTER_MAX_WIDTH = 0.66f;
inline constexpr float LETTER_DEPTH = 0.08f;

// A ball's letter sits on a child this far in front of the ball's centre (towards -z).
inline constexpr float LETTER_BALL_OFFSET = 0.47f;
// Radius of the ball the letters are laid on, and how far the letter's face stands proud of it.
inline constexpr float LETTER_BALL_RADIUS = 0.5f;
inline constexpr float LETTER_PROUD = 0.012f;
// The same on the other shapes, a little more: their tighter roundings (the hexagon's rims) leave the
// flat triangles between laid corners a little further below the surface.
inline constexpr float SHAPE_LETTER_PROUD = 0.02f;

// One capital, centred on the origin (ink centred across, capital height centred vertically), facing -z.
MeshData MakeGlyphMesh(const Font& font, char32_t letter);
// Bends a glyph around the ball it sits on, as a mark on the ball rather than a slab: its face lies
// LETTER_PROUD outside the ball's surface and the rest of its depth sinks into the ball, so no edge
// pokes out however the ball turns.
void WrapOntoBall(MeshData& glyph);
// "A" to "Z", entry k for the letter with code 65 + k, each wrapped onto the ball.
std::vector<MeshData> MakeLetterMeshes(const Font& font);
// Lays a glyph on the front (-z) of a ball shape centred on the origin (a cube, a heart, a hexagon),
// as WrapOntoBall does on the sphere: each point straight back onto the shape's surface, its face
// SHAPE_LETTER_PROUD before it and the rest sunk in, turned with the surface.
void WrapOntoShape(MeshData& glyph, const MeshData& shape);
// "A" to "Z" laid on `shape`, named like MakeLetterMeshes' letters.
std::vector<MeshData> MakeShapeLetterMeshes(const Font& font, const MeshData& shape);
// A line of text with the font's spacing, centred on the origin and facing -z, `capHeight` tall.
MeshData MakeTextMesh(const Font& font, const std::u32string& text, float capHeight, float depth,
                      std::size_t subMesh = 0);

}  // namespace BRELLIX::Content
