/*
 * Checks the 26 letter colours of the palette and what is built on them. Colours are fetched by
 * index 0 to 25, turned into Lab values as a given kind of vision sees them, and compared by
 * colour distance, chroma, hue and contrast with the ink. The thresholds act together: a colour
 * changed to satisfy one test can fail another, so rerun them all after an edit. Each loop traces
 * its letter or vision, so a failure names the culprit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/ColourVision.h"
#include "game/content/LetterPalette.h"

namespace BRELLIX::Content {
namespace {

Lab Seen(engine::Color c, Vision vision) { return SeenAs(c.r, c.g, c.b, vision); }

TEST(LetterPalette, EveryPairStaysApartForNormalAndDichromaticVision) {
    constexpr double MIN_DELTA_E = 14.5;
    for (Vision vision : ALL_VISIONS) {
        SCOPED_TRACE(ToString(vision));
        // Starts above any real distance so the first pair replaces it. Only the closest of the
        // 325 pairs is kept, giving one failure per vision that names the worst offenders.
        double worst = 1e9;
        int wa = 0, wb = 0;
        for (int a = 0; a < 26; ++a) {
            for (int b = a + 1; b < 26; ++b) {
                const double d = DeltaE(Seen(LetterColor(a), vision), Seen(LetterColor(b), vision));
                if (d < worst) {
                    worst = d;
                    wa = a;
                    wb = b;
                }
            }
        }
        EXPECT_GE(worst, MIN_DELTA_E)
            << static_cast<char>('A' + wa) << " vs " << static_cast<char>('A' + wb);
    }
}

// Hue in degrees on the HSV circle, 0 red, 120 green, 240 blue.
float Hue(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    // Greys have no hue, and returning here avoids dividing by zero below.
    if (d <= 0.f) return 0.f;
    // Adding 6 before the modulo keeps hues on the blue side of red positive: (1, 0, 0.5) gives
    // -0.5, then 5.5, so 330 degrees rather than -30.
    float h = hi == c.r   ? std::fmod((c.g - c.b) / d + 6.f, 6.f)
              : hi == c.g ? (c.b - c.r) / d + 2.f
                          : (c.r - c.g) / d + 4.f;
    return h * 60.f;
}

TEST(LetterPalette, ColoursAreSaturatedAndOpaque) {
    for (int k = 0; k < 26; ++k) {
        SCOPED_TRACE(static_cast<char>('A' + k));
        const engine::Color c = LetterColor(k);
        const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
        EXPECT_GE(hi, 0.44f) << "too dark to read as a colour";
        EXPECT_GE((hi - lo) / hi, 0.5f) << "too grey";
        EXPECT_EQ(c.a, 1.f);
    }
}

TEST(LetterPalette, NoMuddyBrownsOrOlives) {
    for (int k = 0; k < 26; ++k) {
        SCOPED_TRACE(static_cast<char>('A' + k));
        const engine::Color c = LetterColor(k);
        const Lab lab = Seen(c, Vision::Normal);
        // The length of the a and b components is the chroma, the distance from neutral grey;
        // lightness, lab[0], plays no part.
        EXPECT_GE(std::hypot(lab[1], lab[2]), 55.0) << "a dull colour, not a cheerful one";
        // Orange to yellow-green turns brown or olive as soon as it darkens.
        const float hue = Hue(c);
        if (hue >= 20.f && hue <= 100.f) {
            EXPECT_GE(std::max({c.r, c.g, c.b}), 0.85f) << "hue " << hue;
        }
    }
}

TEST(LetterPalette, EveryLetterStandsOutOnItsBall) {
    const engine::Color white = engine::Color::White();
    int darkInk = 0;
    for (int k = 0; k < 26; ++k) {
        SCOPED_TRACE(static_cast<char>('A' + k));
        const engine::Color body = LetterColor(k), ink = LetterInkColor(k);
        // 3:1 is the guideline for large text; a glyph across most of a ball's face is large text.
        EXPECT_GE(ContrastRatio(body, ink), 3.f) << "ink " << ink.r << "," << ink.g << "," << ink.b;
        if (!(ink == white)) {
            ++darkInk;
            EXPECT_GT(ContrastRatio(body, ink), ContrastRatio(body, white))
                << "dark ink only where white is weaker";
        }
    }
    // Together with the next check this requires both inks to occur, so a palette with one ink
    // throughout fails.
    EXPECT_GT(darkInk, 0) << "the pale balls carry dark letters";
    EXPECT_LT(darkInk, 26);
}

TEST(LetterPalette, ContrastRatioFollowsTheGuidelineFormula) {
    EXPECT_NEAR(ContrastRatio(engine::Color::White(), engine::Color::Black()), 21.f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(engine::Color::Black(), engine::Color::White()), 21.f, 1e-3f) << "symmetric";
    // Mid grey linearises to about 0.214, so the ratio is 1.05 / 0.264, about 3.98; skipping the
    // linearisation would give about 1.91.
    EXPECT_NEAR(ContrastRatio(engine::Color{0.5f, 0.5f, 0.5f, 1.f}, engine::Color::White()), 3.98f, 0.02f);
    EXPECT_NEAR(ContrastRatio(engine::Color::Red(), engine::Color::Red()), 1.f, 1e-6f);
}

TEST(LetterPalette, MaterialsAreIndexedByCodeMinus65) {
    const auto materials = MakeLetterMaterials();
    // Fatal on mismatch, because the loop below indexes all 26 entries.
    ASSERT_EQ(materials.size(), 26u);
    for (int k = 0; k < 26; ++k) {
        EXPECT_EQ(materials[static_cast<std::size_t>(k)].name, std::string(1, static_cast<char>(65 + k)));
        EXPECT_EQ(materials[static_cast<std::size_t>(k)].shader, "Standard");
        EXPECT_EQ(materials[static_cast<std::size_t>(k)].MainColor(), LetterColor(k));
    }
    // Out of range falls back to white rather than reading past the table.
    EXPECT_EQ(LetterColor(26), engine::Color::White());
    EXPECT_EQ(LetterColor(-1), engine::Color::White());
}

}  // namespace
}  // namespace BRELLIX::Content
