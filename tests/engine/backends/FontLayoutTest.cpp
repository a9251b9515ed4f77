// Text measurement and wrapping with the shipped font: kerning-aware widths that scale with the
// size, greedy word wrapping (a word too long for a line is broken), and best fit that picks the
// biggest size that fits.
#include <gtest/gtest.h>

#include "engine/backends/sdl_gl/GlFontAtlas.h"

using engine::gl::GlFontAtlas;
using engine::gl::TextLayoutRequest;

class FontLayout : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!font.Load(error)) GTEST_SKIP() << error;
    }
    GlFontAtlas font;
};

TEST_F(FontLayout, WidthsScaleWithSizeAndKerningApplies) {
    float w20 = font.LineWidth("SPELL", 20.f), w40 = font.LineWidth("SPELL", 40.f);
    EXPECT_GT(w20, 40.f);
    EXPECT_NEAR(w40, 2.f * w20, 0.5f);
    // "AV" kerns tighter than its letters apart.
    EXPECT_LT(font.LineWidth("AV", 40.f), font.LineWidth("A", 40.f) + font.LineWidth("V", 40.f) - 0.5f);
    EXPECT_FLOAT_EQ(font.LineWidth("", 40.f), 0.f);
}

TEST_F(FontLayout, WrapsAtWordsAndBreaksWordsThatCannotFit) {
    const float px = 30.f;
    const float width = font.LineWidth("ball down", px) + 1.f;
    ASSERT_GT(font.LineWidth("roll the ball", px), width);
    auto lines = font.WrapLines("roll the ball down", px, width, true);
    EXPECT_EQ(lines, (std::vector<std::string>{"roll the", "ball down"}));
    for (const auto& l : lines) EXPECT_LE(font.LineWidth(l, px), width);
    auto broken = font.WrapLines("SUPERCALIFRAGILISTIC", px, font.LineWidth("SUPER", px) + 1.f, true);
    EXPECT_GT(broken.size(), 3u);
    std::string joined;
    for (const auto& l : broken) joined += l;
    EXPECT_EQ(joined, "SUPERCALIFRAGILISTIC");
    EXPECT_EQ(font.WrapLines("one\ntwo", px, 1000.f, true), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(font.WrapLines("no wrap here", px, 10.f, false).size(), 1u);
}

TEST_F(FontLayout, BestFitTakesTheBiggestSizeThatFits) {
    TextLayoutRequest r;
    r.text = "LEVEL 12";
    r.width = 200.f;
    r.height = 100.f;
    r.wrap = false;
    int size = font.BestFitSize(r, 10, 120, 1.f);
    EXPECT_LE(font.LineWidth("LEVEL 12", static_cast<float>(size)), 200.5f);
    EXPECT_GT(font.LineWidth("LEVEL 12", static_cast<float>(size + 1)), 200.f);
    // Scaled canvases measure in canvas units: half the pixels per unit allows twice the size.
    EXPECT_NEAR(font.BestFitSize(r, 10, 240, 0.5f), size * 2, 2);
    r.width = 5.f;
    EXPECT_EQ(font.BestFitSize(r, 10, 120, 1.f), 10);
}
