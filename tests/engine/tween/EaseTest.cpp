// Every ease against the published Penner formulas, and the names scene data may use for them.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Checks each ease at three inner points, at and beyond both ends, and by name. One table feeds
// the three parameterized tests, so a row gives an ease its numeric, end point and name checks
// together. Name parsing has a separate table of accepted and rejected spellings. An ease without
// a row in the main table gets none of the parameterized checks.
struct EaseCase {
    Ease ease;
    const char* name;
    float at[3];  // t = 0.25, 0.5, 0.75, from the reference formulas in double precision
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows can be checked against each other. An Out value is 1 minus the In value at 1 - t:
// InQuad at 0.75 is 0.5625, so OutQuad at 0.25 is 0.4375. For most families InOut at 0.25 is half
// of In at 0.5, but not for Back and Elastic. Those two also leave the range 0 to 1, so results
// must not be clamped.
const EaseCase EASES[] = {
    {Ease::Linear, "Linear", {0.25f, 0.5f, 0.75f}},
    {Ease::InSine, "InSine", {0.0761204675f, 0.292893219f, 0.617316568f}},
    {Ease::OutSine, "OutSine", {0.382683432f, 0.707106781f, 0.923879533f}},
    {Ease::InOutSine, "InOutSine", {0.146446609f, 0.5f, 0.853553391f}},
    {Ease::InQuad, "InQuad", {0.0625f, 0.25f, 0.5625f}},
    {Ease::OutQuad, "OutQuad", {0.4375f, 0.75f, 0.9375f}},
    {Ease::InOutQuad, "InOutQuad", {0.125f, 0.5f, 0.875f}},
    {Ease::InCubic, "InCubic", {0.015625f, 0.125f, 0.421875f}},
    {Ease::OutCubic, "OutCubic", {0.578125f, 0.875f, 0.984375f}},
    {Ease::InOutCubic, "InOutCubic", {0.0625f, 0.5f, 0.9375f}},
    {Ease::InQuart, "InQuart", {0.00390625f, 0.0625f, 0.31640625f}},
    {Ease::OutQuart, "OutQuart", {0.68359375f, 0.9375f, 0.99609375f}},
    {Ease::InOutQuart, "InOutQuart", {0.03125f, 0.5f, 0.96875f}},
    {Ease::InQuint, "InQuint", {0.0009765625f, 0.03125f, 0.237304688f}},
    {Ease::OutQuint, "OutQuint", {0.762695312f, 0.96875f, 0.999023438f}},
    {Ease::InOutQuint, "InOutQuint", {0.015625f, 0.5f, 0.984375f}},
    {Ease::InExpo, "InExpo", {0.00552427173f, 0.03125f, 0.176776695f}},
    {Ease::OutExpo, "OutExpo", {0.823223305f, 0.96875f, 0.994475728f}},
    {Ease::InOutExpo, "InOutExpo", {0.015625f, 0.5f, 0.984375f}},
    {Ease::InCirc, "InCirc", {0.0317541634f, 0.133974596f, 0.338562172f}},
    {Ease::OutCirc, "OutCirc", {0.661437828f, 0.866025404f, 0.968245837f}},
    {Ease::InOutCirc, "InOutCirc", {0.0669872981f, 0.5f, 0.933012702f}},
    {Ease::InBack, "InBack", {-0.0641365625f, -0.0876975f, 0.182590312f}},
    {Ease::OutBack, "OutBack", {0.817409688f, 1.0876975f, 1.06413656f}},
    {Ease::InOutBack, "InOutBack", {-0.0996818437f, 0.5f, 1.09968184f}},
    {Ease::InElastic, "InElastic", {-0.00552427173f, -0.015625f, 0.0883883476f}},
    {Ease::OutElastic, "OutElastic", {0.911611652f, 1.015625f, 1.00552427f}},
    {Ease::InOutElastic, "InOutElastic", {0.0119694444f, 0.5f, 0.988030556f}},
    {Ease::InBounce, "InBounce", {0.02734375f, 0.234375f, 0.52734375f}},
    {Ease::OutBounce, "OutBounce", {0.47265625f, 0.765625f, 0.97265625f}},
    {Ease::InOutBounce, "InOutBounce", {0.1171875f, 0.5f, 0.8828125f}},
};

class EaseFormulas : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseFormulas, MatchesReferenceAtQuarterPoints) {
    const EaseCase& c = GetParam();
    const float ts[3] = {0.25f, 0.5f, 0.75f};
    // The tolerance is about 17 float steps near 1, enough for rounding in single precision but
    // not for a wrong constant.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(EaseEvaluate(c.ease, ts[k]), c.at[k], 2e-6f) << "t = " << ts[k];
}

// Exact comparison matters because some formulas miss their ends: InExpo as 2^(10t - 10) gives
// about 0.00098 at t = 0, not 0. Times outside 0 to 1 take the value of the nearer end.
TEST_P(EaseFormulas, StartsAndEndsExactly) {
    const EaseCase& c = GetParam();
    // A tween must land bit-exactly on its end value and start on its start value.
    EXPECT_EQ(EaseEvaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(EaseEvaluate(c.ease, 1.f), 1.f);
    EXPECT_EQ(EaseEvaluate(c.ease, -0.5f), 0.f);
    EXPECT_EQ(EaseEvaluate(c.ease, 1.5f), 1.f);
}

TEST_P(EaseFormulas, NameRoundTrips) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseName(c.ease), c.name);
    EXPECT_EQ(EaseFromName(c.name), c.ease);
    // The prefix is optional, so "easeInQuad" and "InQuad" must give the same ease.
    EXPECT_EQ(EaseFromName(std::string("ease") + c.name), c.ease);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseFormulas, ::testing::ValuesIn(EASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseNames, AcceptsTheSpellingsSceneDataUses) {
    struct Case {
        const char* text;
        std::optional<Ease> expected;
    };
    // Case, dashes, underscores and a leading "ease" do not matter, but the rest must match a
    // whole name. "OutExp" is one letter short and "OutExpoo" one too long, so both give nullopt,
    // as does "ease" with no name after it. Overlong text must be rejected, not cut down to fit.
    const Case cases[] = {
        {"easeOutExpo", Ease::OutExpo},
        {"OutExpo", Ease::OutExpo},
        {"outexpo", Ease::OutExpo},
        {"EaseInOutSine", Ease::InOutSine},
        {"ease-out-bounce", Ease::OutBounce},
        {"in_out_back", Ease::InOutBack},
        {"linear", Ease::Linear},
        {"easeLinear", Ease::Linear},
        {"Linear", Ease::Linear},
        {"", std::nullopt},
        {"ease", std::nullopt},
        {"OutExp", std::nullopt},
        {"OutExpoo", std::nullopt},
        {"Wobble", std::nullopt},
        {"aVeryLongNameThatOverflowsAnyEaseNameBuffer", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(EaseFromName(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
