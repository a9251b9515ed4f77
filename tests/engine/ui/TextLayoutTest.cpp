// A label's text measured over a font of fixed-width glyphs (each character 0.5 em, lines 1.2 em):
// where the box lands for each alignment, what best fit chooses, when lines are lost, and a text
// that overflows its rectangle.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiWorld.h"

namespace {

using namespace engine;

struct FixedFont : FontMetrics {
    float LineWidth(std::string_view text, float px) const override {
        return 0.5f * px * static_cast<float>(text.size());
    }
    float LineHeight(float px, float spacing) const override { return 1.2f * px * spacing; }
};

struct Label : uitest::UiWorld {
    Text* text = nullptr;
    // A 200 × 100 unit rectangle centred on the canvas; its local rect runs from (-100, -50).
    explicit Label(const std::string& s, int size = 20) {
        GameObject* go = GameObject::Create("Label", canvas);
        go->AddComponent<RectTransform>()->SetSizeDelta({200, 100});
        text = go->AddComponent<Text>();
        text->SetText(s);
        text->SetFontSize(size);
        Frames();
    }
};

TEST(TextLayout, TheBoxSitsWhereTheAlignmentPutsIt) {
    struct Case {
        TextAnchor alignment;
        float x, y;  // the box's corner in local units: 10 letters of 20 are 100 × 24
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, 26},  {TextAnchor::MiddleCenter, -50, -12},
        {TextAnchor::LowerRight, 0, -50},   {TextAnchor::UpperRight, 0, 26},
        {TextAnchor::LowerLeft, -100, -50},
    };
    Label w("ABCDEFGHIJ");
    const FixedFont font;
    for (const Case& c : cases) {
        w.text->SetAlignment(c.alignment);
        MeasuredText m = TextLayout::Measure(*w.text, font, 1.f);
        EXPECT_NEAR(m.box.x, c.x, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(m.box.y, c.y, 1e-3f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(m.box.width, 100.f, 1e-3f);
        EXPECT_NEAR(m.box.height, 24.f, 1e-3f);
        EXPECT_FALSE(m.truncated);
    }
}

TEST(TextLayout, BestFitTakesTheBiggestSizeThatFitsAtTheDrawnScale) {
    struct Case {
        const char* text;
        bool wrap;
        float unitToPixel;
        int expected;
    };
    const Case cases[] = {
        {"ABCDEFGHIJ", false, 1.f, 40},   // 10 letters across 200: 0.5 × 40 × 10 = 200
        {"ABCDEFGHIJ", false, 0.5f, 40},  // the scale changes pixels and room alike
        {"ABCDEFGHIJ", true, 1.f, 41},    // two lines of 1.2 × 41 still fit the 100 of height
        {"AB", false, 1.f, 80},           // short text: capped by the maximum
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", true, 1.f, 27},   // three lines of 14 letters
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", false, 1.f, 12},  // never fits: the minimum
    };
    for (const Case& c : cases) {
        Label w(c.text);
        w.text->SetResizeTextForBestFit(true);
        w.text->SetResizeTextMinSize(12);
        w.text->SetResizeTextMaxSize(80);
        w.text->SetHorizontalOverflow(c.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
        MeasuredText m = TextLayout::Measure(*w.text, FixedFont{}, c.unitToPixel);
        EXPECT_EQ(m.fontSize, c.expected) << c.text << " at " << c.unitToPixel << (c.wrap ? " wrapped" : "");
        if (c.expected > 12) {
            EXPECT_LE(m.box.width, 200.f + 1e-3f) << c.text;
        }
    }
}

TEST(TextLayout, LostLinesAndOverflowAreReported) {
    const FixedFont font;
    {
        // Five words of 5 letters at 20: one word (50) a line, four lines of 24 in 100 → one lost.
        Label w("AAAAA BBBBB CCCCC DDDDD EEEEE", 20);
        w.text->SetAlignment(TextAnchor::UpperLeft);
        // Narrow the rectangle to 60 so each line holds one word.
        w.text->GetRectTransform()->SetSizeDelta({60, 100});
        MeasuredText m = TextLayout::Measure(*w.text, font, 1.f);
        EXPECT_TRUE(m.truncated);
        EXPECT_EQ(m.lines.size(), 4u);
        w.text->SetVerticalOverflow(VerticalWrapMode::Overflow);
        m = TextLayout::Measure(*w.text, font, 1.f);
        EXPECT_FALSE(m.truncated);
        EXPECT_EQ(m.lines.size(), 5u);
        EXPECT_GT(m.box.height, 100.f) << "it runs below the rectangle";
    }
    {
        Label w("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20);  // 260 wide in 200
        w.text->SetAlignment(TextAnchor::MiddleCenter);
        w.text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        MeasuredText m = TextLayout::Measure(*w.text, font, 1.f);
        EXPECT_NEAR(m.box.width, 260.f, 1e-3f);
        EXPECT_NEAR(m.box.x, -130.f, 1e-3f) << "centred, so it leaves on both sides";
        w.text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        m = TextLayout::Measure(*w.text, font, 1.f);
        EXPECT_LE(m.box.width, 200.f);
        EXPECT_EQ(m.lines.size(), 2u) << "a word wider than the line breaks between letters";
    }
}

}  // namespace
