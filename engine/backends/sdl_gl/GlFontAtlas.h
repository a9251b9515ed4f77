// The UI's font: the bundled TrueType file baked by stb_truetype into one coverage atlas per pixel
// size (so text is sharp at the size it is drawn), and the line layout of a Text in its rectangle.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/TextAnchor.h"

namespace engine::gl {

struct LaidGlyph {
    Rect quad;  // pixels, relative to the text rectangle's bottom-left, y up
    float s0, t0, s1, t1;
};

struct TextLayoutRequest {
    std::string_view text;
    float pixelSize = 14.f;
    float width = 0.f, height = 0.f;  // the rectangle in pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    bool wrap = true;
    bool truncate = true;  // drop lines that do not fit vertically
};

class GlFontAtlas : public FontMetrics {
public:
    static constexpr int FIRST_CHAR = 32;
    static constexpr int CHAR_COUNT = 224;  // through U+00FF
    static constexpr int ASCII_COUNT = 95;  // through '~'; a size holds only these until asked for more
    static constexpr std::size_t MAX_SIZES = 24;

    GlFontAtlas();
    ~GlFontAtlas() override;
    GlFontAtlas(const GlFontAtlas&) = delete;
    GlFontAtlas& operator=(const GlFontAtlas&) = delete;

    // The shipped font, else the system's copy of the same face; false when neither reads.
    bool Load(std::string& error);
    bool LoadFile(const std::string& path);
    const std::string& Path() const { return _path; }

    // Width of one line in pixels at `pixelSize`, with kerning.
    float LineWidth(std::string_view text, float pixelSize) const override;
    float LineHeight(float pixelSize, float lineSpacing) const override;
    // The biggest whole size in [minSize, maxSize] (in the same units as `unitToPixel` scales)
    // whose layout fits the rectangle; minSize when none does.
    int BestFitSize(TextLayoutRequest request, int minSize, int maxSize, float unitToPixel) const;
    // Lays the text out at the atlas size nearest request.pixelSize, baking the atlas when new;
    // `texture` gets the atlas to draw it with. Needs a current GL context.
    std::vector<LaidGlyph> Layout(const TextLayoutRequest& request, GLuint& texture);
    // Lines after wrapping at `width` pixels (no GL).
    std::vector<std::string> WrapLines(std::string_view text, float pixelSize, float width, bool wrap) const;

private:
    struct Baked;
    // The atlas of a size, with every glyph through U+00FF when `latin1`, else at least ASCII's.
    Baked& At(int pixelSize, bool latin1);
    static std::vector<std::uint32_t> Decode(std::string_view utf8);

    struct FontData;
    std::unique_ptr<FontData> _font;
    std::string _path;
    std::map<int, std::unique_ptr<Baked>> _baked;
    std::list<int> _recent;  // most recently used size first
};

}  // namespace engine::gl
