#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

Text::Text() { SetColor({50.f / 255.f, 50.f / 255.f, 50.f / 255.f, 1.f}); }

// Each of these changes the estimated extent a layout group or fitter reads.
void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    PreferredSizeChanged();
}

void Text::SetFont(std::string font) {
    if (font == _font) return;
    _font = std::move(font);
    PreferredSizeChanged();
}

void Text::SetFontSize(int size) {
    size = size > 0 ? size : 1;
    if (size == _fontSize) return;
    _fontSize = size;
    PreferredSizeChanged();
}

void Text::SetLineSpacing(float s) {
    if (s == _lineSpacing) return;
    _lineSpacing = s;
    PreferredSizeChanged();
}

Vector2 Text::PreferredSize() const {
    std::size_t longest = 0, line = 0, lines = _text.empty() ? 0 : 1;
    for (char c : _text) {
        // Count code points, not bytes, so accented letters are one glyph wide.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        if (c == '\n') {
            longest = std::max(longest, line);
            line = 0;
            ++lines;
            continue;
        }
        ++line;
    }
    longest = std::max(longest, line);
    float size = static_cast<float>(_fontSize);
    return {0.55f * size * static_cast<float>(longest), size * 1.15f * _lineSpacing * static_cast<float>(lines)};
}

}  // namespace engine
