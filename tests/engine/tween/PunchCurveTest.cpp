// The punch and shake curves on their own: target count, the alternating decaying targets, segment
// timing in proportion to k + 1 and the out-quadratic easing inside a segment.
#include <gtest/gtest.h>

#include "engine/tween/PunchCurve.h"

using namespace engine;

namespace {

TEST(PunchCurve, TargetCountIsVibratoTimesDurationButAtLeastTwo) {
    struct Case {
        float duration, vibrato;
        int expected;
    };
    const Case cases[] = {{1.f, 10.f, 10},  {0.5f, 10.f, 5}, {2.f, 10.f, 20}, {0.3f, 10.f, 3},
                          {0.02f, 10.f, 2}, {1.f, 0.f, 2},   {1.f, 2.5f, 2},  {1.f, 3.9f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(PunchCurve::TargetCount(c.duration, c.vibrato), c.expected)
            << c.duration << " s at " << c.vibrato;
}

TEST(PunchCurve, TargetsAlternateAndShrinkByAnNthOfThePunch) {
    struct Case {
        float elasticity;
        float expected[5];
    };
    // n = 5: strength 1, 0.8, 0.6, 0.4, then the rest value; odd targets on the far side times e.
    const Case cases[] = {{1.f, {1.f, -0.8f, 0.6f, -0.4f, 0.f}},
                          {0.5f, {1.f, -0.4f, 0.6f, -0.2f, 0.f}},
                          {0.f, {1.f, 0.f, 0.6f, 0.f, 0.f}},
                          {3.f, {1.f, -0.8f, 0.6f, -0.4f, 0.f}}};  // elasticity clamps to 1
    for (const Case& c : cases)
        for (int k = 0; k < 5; ++k) {
            Vector3 t = PunchCurve::PunchTarget({2.f, 0.f, -1.f}, k, 5, c.elasticity);
            EXPECT_FLOAT_EQ(t.x, 2.f * c.expected[k]) << "e " << c.elasticity << " k " << k;
            EXPECT_FLOAT_EQ(t.z, -1.f * c.expected[k]) << "e " << c.elasticity << " k " << k;
        }
}

TEST(PunchCurve, SegmentsLastInProportionToTheirIndexPlusOne) {
    // n = 5: 15 units; segment k ends at (k+1)(k+2)/2 units, where the offset is target k.
    const Vector3 punch{1.f, 0.f, 0.f};
    struct Probe {
        float fraction, x;
    };
    const Probe probes[] = {
        {0.f, 0.f},
        {0.5f / 15.f, 0.75f},                       // halfway through segment 0, out-quad: 0.75 of the way
        {1.f / 15.f, 1.f},                          // end of segment 0: the punch itself
        {2.f / 15.f, 1.f + (-0.8f - 1.f) * 0.75f},  // halfway through segment 1 (2 units long)
        {3.f / 15.f, -0.8f},
        {6.f / 15.f, 0.6f},
        {10.f / 15.f, -0.4f},
        {12.5f / 15.f, -0.4f + 0.4f * 0.75f},  // halfway through the last segment
        {1.f, 0.f},
    };
    for (const Probe& p : probes)
        EXPECT_NEAR(PunchCurve::PunchOffset(punch, p.fraction, 5, 1.f).x, p.x, 1e-5f) << "at " << p.fraction;
}

TEST(PunchCurve, ShakeVisitsShrinkingRandomTargetsAndEndsAtRest) {
    const Vector3 strength{0.5f, 0.25f, 0.f};
    const int n = 10;
    for (int k = 0; k < n - 1; ++k) {
        Vector3 t = PunchCurve::ShakeTarget(strength, k, n, 42u);
        float size = 1.f - static_cast<float>(k) / n;
        EXPECT_LE(std::fabs(t.x), 0.5f * size + 1e-6f);
        EXPECT_LE(std::fabs(t.y), 0.25f * size + 1e-6f);
        EXPECT_EQ(t.z, 0.f);
    }
    EXPECT_EQ(PunchCurve::ShakeTarget(strength, n - 1, n, 42u), Vector3::Zero());
    EXPECT_EQ(PunchCurve::ShakeOffset(strength, 1.f, n, 42u), Vector3::Zero());
    // Different seeds give different jolts; the same seed the same ones.
    EXPECT_EQ(PunchCurve::ShakeTarget(strength, 0, n, 7u), PunchCurve::ShakeTarget(strength, 0, n, 7u));
    EXPECT_NE(PunchCurve::ShakeTarget(strength, 0, n, 7u), PunchCurve::ShakeTarget(strength, 0, n, 8u));
}

}  // namespace
