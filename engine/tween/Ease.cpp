/*
 * Evaluates easing curves and translates between curves and their names. EaseEvaluate settles both
 * ends first, then picks a formula by enum value, with shared helpers for the power and bounce
 * families. The name functions both rely on one table whose positions are the enum's values.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// The order must match the enum, since a position here is cast straight to an Ease. A missing name
// would still compile and leave an empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Ease::Count)> NAMES = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};

// Four parabolas of equal steepness, each shifted to its own lowest point. Neighbours meet at
// height 1: at t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1.f / d1) return n1 * t * t;
    if (t < 2.f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// In/out/in-out of t^n share one shape; only the power changes.
float PowIn(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float PowOut(float t, int n) {
    return 1.f - std::pow(1.f - t, static_cast<float>(n));
}
float PowInOut(float t, int n) {
    float p = static_cast<float>(n);
    // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3 and t = 0.5 the left side gives 4
    // * 0.125, the right 1 - 1 / 2.
    return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    // The ends are settled before the switch because some formulas miss them: InExpo at 0 would
    // give 2^-10, about 0.001.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // c1 and c2 set how far the back curves overshoot. c3 is c1 + 1 so that InBack reaches c3 - c1
    // = 1 at the end; at t = 0.5 it is about -0.09.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.f;
    // The sine factors fix the wave length: c4 gives one swing per 0.3 of t, and c5 one per 0.225.
    constexpr float c4 = 2.f * PI / 3.f, c5 = 2.f * PI / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * PI / 2.f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            return PowInOut(t, 2);
        case Ease::InCubic:
            return PowIn(t, 3);
        case Ease::OutCubic:
            return PowOut(t, 3);
        case Ease::InOutCubic:
            return PowInOut(t, 3);
        case Ease::InQuart:
            return PowIn(t, 4);
        case Ease::OutQuart:
            return PowOut(t, 4);
        case Ease::InOutQuart:
            return PowInOut(t, 4);
        case Ease::InQuint:
            return PowIn(t, 5);
        case Ease::OutQuint:
            return PowOut(t, 5);
        case Ease::InOutQuint:
            return PowInOut(t, 5);
        case Ease::InExpo:
            return std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.f * t - 10.f) / 2.f : (2.f - std::exp2(-20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) return (4.f * t * t * ((c2 + 1.f) * 2.f * t - c2)) / 2.f;
            float u = 2.f * t - 2.f;
            return (u * u * ((c2 + 1.f) * u + c2) + 2.f) / 2.f;
        }
        case Ease::InElastic:
            return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * c4);
        case Ease::OutElastic:
            return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * c4) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f
                            : (std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c5)) / 2.f + 1.f;
        case Ease::InBounce:
            // The in curve is the out curve reversed in both time and value; InOutBounce joins a
            // half-size copy of each at 0.5.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
        // Count is not a curve, so it falls through to plain linear progress, as does a value
        // outside the enum.
        case Ease::Count:
            break;
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // Scene data writes names several ways; compare letters only, without the "ease" prefix.
    char buffer[32];
    std::size_t n = 0;
    for (char ch : name) {
        if (ch == '-' || ch == '_' || ch == ' ') continue;
        // The limit applies after separators are dropped. The table's names are far shorter than
        // the buffer, even with the prefix, so a longer input cannot match.
        if (n == sizeof(buffer)) return std::nullopt;
        buffer[n++] = ch;
    }
    std::string_view letters(buffer, n);
    // "ease-out-expo" arrives here as "easeoutexpo" and leaves as "outexpo", which matches
    // OutExpo. No table name begins with "ease", so stripping cannot spoil a valid one.
    if (letters.size() > 4 && SameLetters(letters.substr(0, 4), "ease")) letters.remove_prefix(4);
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (SameLetters(letters, NAMES[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    auto i = static_cast<std::size_t>(ease);
    // An out-of-range value is named Linear, which agrees with the fallback in EaseEvaluate.
    return i < NAMES.size() ? NAMES[i] : std::string_view("Linear");
}

}  // namespace engine
