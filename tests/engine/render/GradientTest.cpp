// Gradient evaluation in blend and fixed modes, and the colour/curve pickers built on it.
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"
#include "engine/render/MinMaxCurve.h"

namespace engine {
namespace {

// Checks colour gradients and the pickers that choose a constant, a mix of two values or a point
// on a curve. Most tests build a gradient from colour and alpha keys, evaluate it at chosen times
// and compare each channel here within a small tolerance. Colour and alpha have separate key
// lists, so the expected alpha often changes at other times than the colour.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

Gradient RedGreenBlue(GradientMode mode) {
    Gradient g;
    // Given out of order on purpose: keys are sorted by time.
    g.SetKeys({{Color::Blue(), 1.f}, {Color::Red(), 0.f}, {Color::Green(), 0.5f}},
              {{1.f, 0.2f}, {0.f, 0.8f}});
    g.SetMode(mode);
    return g;
}

TEST(GradientTest, DefaultIsOpaqueWhite) {
    Gradient g;
    ExpectColor(g.Evaluate(0.f), Color::White(), "start");
    ExpectColor(g.Evaluate(0.7f), Color::White(), "middle");
}

TEST(GradientTest, BlendInterpolatesColourAndAlphaSeparately) {
    Gradient g = RedGreenBlue(GradientMode::Blend);
    // At 0.25 the colour is halfway from red to green, while alpha is (0.25 - 0.2) / 0.6 = 1/12 of
    // the way down, leaving 11/12.
    struct Case {
        float t;
        Color want;
    } cases[] = {
        {-1.f, {1.f, 0.f, 0.f, 1.f}},  // before the first key
        {0.f, {1.f, 0.f, 0.f, 1.f}},
        {0.2f, {0.6f, 0.4f, 0.f, 1.f}},  // last opaque alpha key
        {0.25f, {0.5f, 0.5f, 0.f, 11.f / 12.f}},
        {0.5f, {0.f, 1.f, 0.f, 0.5f}},
        {0.75f, {0.f, 0.5f, 0.5f, 1.f / 12.f}},
        {0.8f, {0.f, 0.4f, 0.6f, 0.f}},
        {1.f, {0.f, 0.f, 1.f, 0.f}},
        {2.f, {0.f, 0.f, 1.f, 0.f}},  // after the last key
    };
    for (auto& c : cases) ExpectColor(g.Evaluate(c.t), c.want, std::to_string(c.t).c_str());
}

// Fixed mode takes the first key at or after the time. At 0.1 that is green at 0.5 for colour but
// the opaque key at 0.2 for alpha.
TEST(GradientTest, FixedHoldsTheNextKey) {
    Gradient g = RedGreenBlue(GradientMode::Fixed);
    ExpectColor(g.Evaluate(0.f), {1.f, 0.f, 0.f, 1.f}, "at the first key");
    ExpectColor(g.Evaluate(0.1f), {0.f, 1.f, 0.f, 1.f}, "between red and green");
    ExpectColor(g.Evaluate(0.5f), {0.f, 1.f, 0.f, 0.f}, "on the green key, alpha of the 0.8 key");
    ExpectColor(g.Evaluate(0.51f), {0.f, 0.f, 1.f, 0.f}, "past green");
}

TEST(GradientTest, TwoKeyFadeOfTheStarBurst) {
    // One colour at both ends and alpha 1 -> 0: the letter colour fading out over a lifetime.
    Color letter{0.9f, 0.3f, 0.1f, 1.f};
    Gradient g;
    g.SetKeys({{letter, 0.f}, {letter, 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
    ExpectColor(g.Evaluate(0.25f), {0.9f, 0.3f, 0.1f, 0.75f}, "quarter");
    EXPECT_TRUE(g == g);
    Gradient other = g;
    // The keys still match, so the mode alone makes the two gradients unequal.
    other.SetMode(GradientMode::Fixed);
    EXPECT_FALSE(g == other);
}

TEST(MinMaxCurveTest, ModesPickAsDocumented) {
    EXPECT_FLOAT_EQ(MinMaxCurve(3.f).Evaluate(0.9f, 0.9f), 3.f);
    // The second argument picks between the two bounds: 2 + 0.25 * (4 - 2) = 2.5.
    EXPECT_FLOAT_EQ(MinMaxCurve(2.f, 4.f).Evaluate(0.f, 0.25f), 2.5f);
    MinMaxCurve shrink = MinMaxCurve::FromKeys({{1.f, 0.f}, {0.f, 1.f}}, 2.f);
    EXPECT_FLOAT_EQ(shrink.Evaluate(0.f), 2.f);
    // The curve has fallen to 0.25 here and the multiplier 2 makes it 0.5. Times past the last key
    // hold that key's value.
    EXPECT_FLOAT_EQ(shrink.Evaluate(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(shrink.Evaluate(3.f), 0.f);

    ExpectColor(MinMaxGradient(Color::Red()).Evaluate(0.5f, 0.9f), Color::Red(), "constant");
    ExpectColor(MinMaxGradient(Color::Black(), Color::White()).Evaluate(0.f, 0.5f), {0.5f, 0.5f, 0.5f, 1.f},
                "two colours");
}

}  // namespace
}  // namespace engine
