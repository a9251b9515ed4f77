// The bundled TrueType font, read once: glyph outlines as flattened contours for the 3D letters and
// anti-aliased coverage bitmaps for text drawn into sprites.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace BRELLIX::Content {

// One closed outline; the closing edge from the last point back to the first is implied.
using Contour = std::vector<engine::Vector2>;

// An 8-bit coverage bitmap, row 0 at the top.
struct CoverageBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font the game ships with, under the asset root.
    static std::string DefaultPath();
    // Throws std::runtime_error when the file cannot be read or is not a TrueType font.
    static std::unique_ptr<Font> LoadFile(const std::string& path);
    static std::unique_ptr<Font> LoadBytes(std::vector<std::uint8_t> bytes);

    bool HasGlyph(char32_t codepoint) const;
    // Outline in em units (y up, baseline at 0); curves flattened so no point of the flattened edge
    // strays more than about `tolerance` em from the true curve.
    std::vector<Contour> GlyphContours(char32_t codepoint, float tolerance = 0.002f) const;
    float AdvanceEm(char32_t codepoint) const;
    float KernEm(char32_t left, char32_t right) const;
    float CapHeightEm() const;
    float AscentEm() const;
    float DescentEm() const;  // negative, below the baseline

    // Text of one line at `pixelHeight` (ascent to descent), tightly fitting its ink plus `padding`.
    CoverageBitmap RenderText(const std::u32string& text, float pixelHeight, int padding = 1) const;
    float TextWidthEm(const std::u32string& text) const;

private:
    // The scale and the vertical metrics, from the font's tables.
    void ReadMetrics();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace BRELLIX::Content
