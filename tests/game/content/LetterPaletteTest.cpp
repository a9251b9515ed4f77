#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/LetterPalette.h"

namespace BRELLIX::Content {
namespace {

using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(std::array<double, 3> rgbLinear) {
    for (auto& v : rgbLinear) v = std::clamp(v, 0.0, 1.0);
    const auto [r, g, b] = rgbLinear;
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Dichromacy simulation on linear RGB (Machado, Oliveira and Fernandes 2009, severity 1).
constexpr Matrix IDENTITY{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix PROTAN{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTAN{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITAN{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

Lab Seen(engine::Color c, const Matrix& m) {
    const std::array<double, 3> lin{Linear(c.r), Linear(c.g), Linear(c.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2];
    return ToLab(out);
}

double DeltaE(const Lab& a, const Lab& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST(LetterPalette, EveryPairStaysApartForNormalAndDichromaticVision) {
    struct View {
        const char* name;
        Matrix m;
        double minDeltaE;
    };
    const View views[] = {{"normal", IDENTITY, 14.5},
                          {"protan", PROTAN, 14.5},
                          {"deutan", DEUTAN, 14.5},
                          {"tritan", TRITAN, 14.5}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        double worst = 1e9;
        int wa = 0, wb = 0;
        for (int a = 0; a < 26; ++a) {
            for (int b = a + 1; b < 26; ++b) {
                const double d = DeltaE(Seen(LetterColor(a), view.m), Seen(LetterColor(b), view.m));
                if (d < worst) {
                    worst = d;
                    wa = a;
                    wb = b;
                }
            }
        }
        EXPECT_GE(worst, view.minDeltaE)
            << static_cast<char>('A' + wa) << " vs " << static_cast<char>('A' + wb);
    }
}

// Hue in degrees on the HSV circle, 0 red, 120 green, 240 blue.
float Hue(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    if (d <= 0.f) return 0.f;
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
        const Lab lab = Seen(c, IDENTITY);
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
    EXPECT_GT(darkInk, 0) << "the pale balls carry dark letters";
    EXPECT_LT(darkInk, 26);
}

TEST(LetterPalette, ContrastRatioFollowsTheGuidelineFormula) {
    EXPECT_NEAR(ContrastRatio(engine::Color::White(), engine::Color::Black()), 21.f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(engine::Color::Black(), engine::Color::White()), 21.f, 1e-3f) << "symmetric";
    EXPECT_NEAR(ContrastRatio(engine::Color{0.5f, 0.5f, 0.5f, 1.f}, engine::Color::White()), 3.98f, 0.02f);
    EXPECT_NEAR(ContrastRatio(engine::Color::Red(), engine::Color::Red()), 1.f, 1e-6f);
}

TEST(LetterPalette, MaterialsAreIndexedByCodeMinus65) {
    const auto materials = MakeLetterMaterials();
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
