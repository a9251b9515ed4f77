// Signed distances to the flat shapes the sprites are drawn from (negative inside), in pixels with y
// pointing down the image.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Vector2.h"

namespace BRELLIX::Content::Sdf {

using engine::Vector2;

inline float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Circle(Vector2 p, Vector2 centre, float radius) {
    return Length(p - centre) - radius;
}

inline float Ring(Vector2 p, Vector2 centre, float radius, float halfWidth) {
    return std::fabs(Length(p - centre) - radius) - halfWidth;
}

// Box of half size `half` with corners rounded by `radius`.
inline float RoundedBox(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 d = p - centre;
    const Vector2 q{std::fabs(d.x) - half.x + radius, std::fabs(d.y) - half.y + radius};
    const Vector2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// A five-pointed star, one point straight up, outer radius `radius`; `inner` (0..1) sets how deep the
// notches between the points go.
inline float Star(Vector2 p, Vector2 centre, float radius, float inner) {
    const Vector2 k1{0.809016994f, -0.587785252f};
    const Vector2 k2{-k1.x, k1.y};
    Vector2 q{std::fabs(p.x - centre.x), centre.y - p.y};  // y up from here on
    q = q - k1 * (2.f * std::max(Dot(k1, q), 0.f));
    q = q - k2 * (2.f * std::max(Dot(k2, q), 0.f));
    q.x = std::fabs(q.x);
    q.y -= radius;
    const Vector2 ba = Vector2{-k1.y, k1.x} * inner - Vector2{0.f, 1.f};
    const float h = std::clamp(Dot(q, ba) / Dot(ba, ba), 0.f, radius);
    const float s = q.y * ba.x - q.x * ba.y;
    return Length(q - ba * h) * (s > 0.f ? 1.f : -1.f);
}

inline float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.f, 1.f);
    return Length(pa - ba * h) - halfWidth;
}

}  // namespace BRELLIX::Content::Sdf
