/*
 * Splits text at line breaks, then by measured width, and builds both size choice and placement on
 * that one routine. Measure turns the label's rectangle into pixels, lets BestFitSize try sizes by
 * wrapping the text at each, then wraps once more at the chosen size, drops lines that do not fit
 * and converts the result back to local units. Widths and heights are pixels throughout, while
 * font sizes stay in local units until multiplied by `unitToPixel`. Nothing is kept between calls.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// Empty text gives one empty line, and a trailing line break adds an empty last line: "a\n"
// becomes "a" and "". Callers can count on at least one line.
std::vector<std::string> TextLayout::WrapLines(const FontMetrics& font, std::string_view text,
                                               float pixelSize, float width, bool wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!wrap || font.LineWidth(paragraph, pixelSize) <= width) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            size_t i = 0;
            while (i < paragraph.size()) {
                size_t space = paragraph.find(' ', i);
                std::string_view word =
                    paragraph.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
                // Spaces are put back as words join, so a double space inside a line survives: it
                // reads as an empty word between two separators.
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (font.LineWidth(candidate, pixelSize) <= width || line.empty()) {
                    if (line.empty() && font.LineWidth(candidate, pixelSize) > width) {
                        // The word opens the line, so there is nothing to push first. A piece must
                        // hold something before it is cut, so even a width below one letter makes
                        // progress, one letter per line. The last piece stays open as the current
                        // line for the next word to join.
                        std::string piece;
                        for (char c : word) {
                            // Never between the bytes of one accented letter.
                            if (!piece.empty() && font.LineWidth(piece + c, pixelSize) > width &&
                                (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                                lines.push_back(piece);
                                piece.clear();
                            }
                            piece += c;
                        }
                        line = piece;
                    } else {
                        line = candidate;
                    }
                } else {
                    lines.push_back(line);
                    line = std::string(word);
                }
                if (space == std::string_view::npos) break;
                i = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Walks down from maxSize, so the first size that fits is the biggest, and wraps the whole text
// again at each step. With 10 to 40 it tries 40 down to 11; 10 is returned untested. The half
// pixel of slack absorbs rounding in the metrics.
int TextLayout::BestFitSize(const FontMetrics& font, std::string_view text, float width, float height,
                            bool wrap, float lineSpacing, int minSize, int maxSize, float unitToPixel) {
    for (int size = maxSize; size > minSize; --size) {
        float px = static_cast<float>(size) * unitToPixel;
        auto lines = WrapLines(font, text, px, width, wrap);
        float tall = font.LineHeight(px, lineSpacing) * static_cast<float>(lines.size());
        float widest = 0.f;
        for (const std::string& l : lines) widest = std::max(widest, font.LineWidth(l, px));
        if (tall <= height + 0.5f && widest <= width + 0.5f) return size;
    }
    return minSize;
}

MeasuredText TextLayout::Measure(const Text& text, const FontMetrics& font, float unitToPixel) {
    MeasuredText out;
    RectTransform* rt = text.GetRectTransform();
    // The result stays empty, with font size 0 and no lines. The scale check also protects the
    // divisions by `unitToPixel` below.
    if (!rt || unitToPixel <= 0.f) return out;
    const Rect local = rt->GetRect();
    const float width = std::fabs(local.width) * unitToPixel;
    const float height = std::fabs(local.height) * unitToPixel;
    const bool wrap = text.HorizontalOverflow() == HorizontalWrapMode::Wrap;
    out.fontSize = text.FontSize();
    if (text.ResizeTextForBestFit())
        out.fontSize = BestFitSize(font, text.GetText(), width, height, wrap, text.LineSpacing(),
                                   text.ResizeTextMinSize(), text.ResizeTextMaxSize(), unitToPixel);
    const float px = static_cast<float>(out.fontSize) * unitToPixel;
    out.lines = WrapLines(font, text.GetText(), px, width, wrap);
    const float lineHeight = font.LineHeight(px, text.LineSpacing());
    // A height of 50 with lines of 20 gives 2.51, so two lines stay. The added 0.01 keeps a line
    // that rounding alone would drop: 59.99 / 20 still counts as three.
    if (text.VerticalOverflow() == VerticalWrapMode::Truncate) {
        // Whole lines only, and the first is always drawn (as the renderer does).
        auto fit = static_cast<size_t>(std::max(1.f, std::floor(height / lineHeight + 0.01f)));
        if (out.lines.size() > fit) {
            out.lines.resize(fit);
            out.truncated = true;
        }
    }
    float widest = 0.f;
    for (const std::string& l : out.lines) widest = std::max(widest, font.LineWidth(l, px));
    const float tall = lineHeight * static_cast<float>(out.lines.size());
    const float w = widest / unitToPixel, h = tall / unitToPixel;
    const float column = AnchorColumn(text.Alignment());
    const float row = AnchorRow(text.Alignment());  // 0 top, 1 bottom; local y grows upwards
    // The free space is shared out by the alignment: x -50, width 100 and text 40 wide, centred,
    // gives -50 + 60 * 0.5 = -20. Text larger than the rectangle makes the free space negative, so
    // the same formula spreads the overhang.
    out.box = {local.x + (local.width - w) * column, local.y + (local.height - h) * (1.f - row), w, h};
    return out;
}

}  // namespace engine
