// The measurements of a font that line breaking and best fit need: the width of one line and the
// height of a line, in pixels at a pixel size. The window renderer's font atlas provides them, and
// so can anything else that reads the same font (a layout check, a test's fixed-width font).
#pragma once

#include <string_view>

namespace engine {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width of one line in pixels at `pixelSize`, kerning included.
    virtual float LineWidth(std::string_view text, float pixelSize) const = 0;
    // Distance between two baselines in pixels at `pixelSize`, times the spacing.
    virtual float LineHeight(float pixelSize, float lineSpacing) const = 0;
};

}  // namespace engine
