// Linear RGBA colours as floats (Color) and bytes (Color32).
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// Holds colours as floats for blending and tinting or as bytes, and converts between the two and
// from hex text. The float operators do not clamp, so sums above 1 survive until Color32::From
// limits them. Hex depends on FromHex leaving its output alone on failure.
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    // The colour channels are zero as well as alpha, so Lerp from Clear to White at 0.5 passes
    // through half grey at half alpha.
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    static constexpr Color Yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }

    static Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Hex "#RRGGBB" or "#RRGGBBAA"; returns false for anything else.
    static bool FromHex(const char* hex, Color& out);
    // The colour a "#RRGGBB" literal in code names; opaque black for a malformed one.
    static Color Hex(const char* hex) {
        Color c;
        FromHex(hex, c);
        return c;
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: Red() * 0.5f has alpha 0.5.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c) {
        // Clamping first keeps the cast within a byte, and adding 0.5 makes its truncation round
        // to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

inline bool Color::FromHex(const char* hex, Color& out) {
    if (!hex || hex[0] != '#') return false;
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int len = 0;
    while (hex[1 + len]) ++len;
    if (len != 6 && len != 8) return false;
    // Six digits fill only the first three entries, so alpha stays 1.
    float v[4] = {1.f, 1.f, 1.f, 1.f};
    for (int i = 0; i < len / 2; ++i) {
        int hi = nib(hex[1 + 2 * i]), lo = nib(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        // The digits "80" give 8 * 16 + 0 = 128, which becomes about 0.502.
        v[i] = (hi * 16 + lo) / 255.f;
    }
    // Written only once every digit has parsed, so a failed call leaves the caller's colour
    // unchanged.
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
