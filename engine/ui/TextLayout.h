// How a label's text breaks into lines, which size best fit picks, and the box the text takes in
// its rectangle, over any font's metrics. The renderer draws by these rules and the layout checks
// measure by them, so what a check calls inside is what the player sees inside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

class Text;

// A label as laid out: the size used, its lines and the box they take, in the rectangle's local
// units; `fits` is false when lines were dropped or the text runs past the rectangle.
struct MeasuredText {
    int fontSize = 0;
    std::vector<std::string> lines;
    Rect box;
    bool truncated = false;
};

class TextLayout {
public:
    // Lines after wrapping at `width` pixels: greedy by words; a word wider than the line is broken
    // between letters. Without `wrap` only line breaks in the text split it.
    static std::vector<std::string> WrapLines(const FontMetrics& font, std::string_view text, float pixelSize,
                                              float width, bool wrap);
    // The biggest whole size in [minSize, maxSize] (units that `unitToPixel` scales to pixels) whose
    // wrapped lines fit `width` × `height` pixels; minSize when none does.
    static int BestFitSize(const FontMetrics& font, std::string_view text, float width, float height,
                           bool wrap, float lineSpacing, int minSize, int maxSize, float unitToPixel);
    // The label laid out in its own rectangle, drawn at `unitToPixel` pixels per local unit: best
    // fit applied, lines wrapped, the box placed by the alignment (it may reach past the rectangle
    // when the label lets text overflow).
    static MeasuredText Measure(const Text& text, const FontMetrics& font, float unitToPixel);
};

}  // namespace engine
