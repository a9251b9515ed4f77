// A text label: the string, font, size, colour and alignment, with optional best fit that lets the
// renderer shrink the size between a minimum and a maximum to fit the rectangle.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();

    // `Text()` would name the constructor, so the string property is GetText/SetText.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::string& Font() const { return _font; }
    void SetFont(std::string font);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    engine::FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(engine::FontStyle s) { _fontStyle = s; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);
    bool ResizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool v) { _bestFit = v; }
    int ResizeTextMinSize() const { return _minSize; }
    void SetResizeTextMinSize(int v) { _minSize = v; }
    int ResizeTextMaxSize() const { return _maxSize; }
    void SetResizeTextMaxSize(int v) { _maxSize = v; }
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { _horizontalOverflow = m; }
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { _verticalOverflow = m; }

    // A font-independent estimate (average glyph 0.55 em wide) so headless layout does not need
    // the font file; the renderer measures the real glyphs when it draws.
    Vector2 PreferredSize() const override;
    std::string DumpSummary() const override { return _text; }
    Text* AsText() override { return this; }

private:
    friend class UiTypes;
    std::string _text;
    std::string _font = "DejaVuSans";
    int _fontSize = 14;
    engine::FontStyle _fontStyle = engine::FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1.f;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace engine
