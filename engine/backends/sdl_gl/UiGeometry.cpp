/*
 * Works out, in plain arithmetic, the shapes that UI drawing needs. RectMapping carries local
 * points to the screen, MakeRadialFan builds the outline of a partial fill in the unit square, and
 * MakeSlicedPieces cuts a bordered image into at most nine rectangles. ClipRectFor reads the
 * scene, climbing the parents of a graphic and narrowing one rectangle through Intersect. Nothing
 * is kept between calls, and y grows upwards throughout.
 */
#include "engine/backends/sdl_gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::gl {

// Turns the point into fractions of the rectangle and walks that far along the bottom and left
// edges. The top-right corner is never read, so the quad is taken to be a parallelogram. Call only
// when Valid() holds, since both sizes are divisors.
Vector2 RectMapping::ToScreen(Vector2 p) const {
    float u = (p.x - _local.x) / _local.width;
    float v = (p.y - _local.y) / _local.height;
    Vector3 bl = _corners[0], tl = _corners[1], br = _corners[3];
    Vector3 w = bl + (br - bl) * u + (tl - bl) * v;
    return {w.x, w.y};
}

// Length of the left edge on screen over the local height, so rotation does not change it: an edge
// 200 pixels long for a height of 100 gives 2.
float RectMapping::VerticalScale() const {
    Vector3 d = _corners[1] - _corners[0];
    return std::sqrt(d.x * d.x + d.y * d.y) / std::fabs(_local.height);
}

namespace {

// Where a ray from `p` (inside or on the unit square) leaves the square.
Vector2 Exit(Vector2 p, float angleDeg) {
    float a = angleDeg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    // A ray nearly parallel to an axis never meets the sides across it, so that axis is skipped
    // rather than divided by almost zero. The nearer of the remaining hits wins: from (0.5, 0.5)
    // at 45 degrees both give t = 0.707, the corner (1, 1).
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, ((d.x > 0.f ? 1.f : 0.f) - p.x) / d.x);
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, ((d.y > 0.f ? 1.f : 0.f) - p.y) / d.y);
    t = std::max(t, 0.f);
    return {std::clamp(p.x + d.x * t, 0.f, 1.f), std::clamp(p.y + d.y * t, 0.f, 1.f)};
}

}  // namespace

RadialFan MakeRadialFan(int sweepDegrees, int origin, bool clockwise, float amount) {
    RadialFan fan;
    float start = 0.f;
    // Wraps any origin into 0 to 3, negatives included (-1 becomes 3), so the tables below are
    // indexed within bounds.
    origin = ((origin % 4) + 4) % 4;
    const float dir = clockwise ? -1.f : 1.f;
    if (sweepDegrees == 90) {
        // Corners bottom-left, top-left, top-right, bottom-right; the quarter opens inwards.
        const Vector2 corners[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        const float inward[] = {45.f, -45.f, -135.f, 135.f};
        fan.pivot = corners[origin];
        // Starting half a sweep before the inward diagonal centres the quarter on it. From the
        // bottom-left corner the fill runs 0 to 90 degrees counter-clockwise, or 90 down to 0
        // clockwise.
        start = inward[origin] - dir * 45.f;
    } else if (sweepDegrees == 180) {
        // Edges bottom, left, top, right; the half disc opens inwards from the edge's middle.
        const Vector2 middles[] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        const float inward[] = {90.f, 0.f, -90.f, 180.f};
        fan.pivot = middles[origin];
        start = inward[origin] - dir * 90.f;
    } else {
        // From the bottom, counting clockwise: bottom, left, top, right.
        fan.pivot = {0.5f, 0.5f};
        start = -90.f - 90.f * static_cast<float>(origin);
        sweepDegrees = 360;
    }
    const float sweep = static_cast<float>(sweepDegrees) * std::clamp(amount, 0.f, 1.f);
    // Nothing to fill: the pivot is set but the rim stays empty, which callers must allow for.
    if (sweep <= 0.f) return fan;
    // The rim: the start and end rays and every square corner in between, in sweep order.
    std::vector<float> angles{0.f};
    const Vector2 squareCorners[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    for (Vector2 c : squareCorners) {
        Vector2 d = c - fan.pivot;
        // In a quarter fill the pivot is itself a corner and has no direction from itself.
        if (d.x * d.x + d.y * d.y < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start ray in the fill's direction. The difference stays
        // within 540 either way, so adding 720 keeps fmod's result from going negative.
        float rel = std::fmod((a - start) * dir + 720.f, 360.f);
        // Corners lying on the start or end ray are left out, as those rays add the points
        // themselves. A full counter-clockwise quarter from the bottom left keeps only the corner
        // at 45, giving the rim (1, 0), (1, 1), (0, 1).
        if (rel > 1e-3f && rel < sweep - 1e-3f) angles.push_back(rel);
    }
    std::sort(angles.begin(), angles.end());
    // Larger than every angle kept, so the order holds. For a full circle this last point meets
    // the first and closes the fan.
    angles.push_back(sweep);
    for (float rel : angles) fan.rim.push_back(Exit(fan.pivot, start + dir * rel));
    return fan;
}

// Rectangles that don't meet give zero size, never negative: spans 0 to 10 and 20 to 30 yield x =
// 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// `clip` is written only when something clips, so ignore it on false. The climb begins at the
// graphic's own object, so a mask there counts too.
bool ClipRectFor(const Graphic& graphic, Rect& clip) {
    bool clipped = false;
    const Transform* self = graphic.transform();
    auto add = [&](const Rect& r) {
        clip = clipped ? Intersect(clip, r) : r;
        clipped = true;
    };
    for (const Transform* t = self; t; t = t->Parent()) {
        GameObject* go = t->gameObject();
        if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->Enabled())
            if (auto* r = go->GetComponent<RectTransform>()) add(r->ScreenRect());
        if (auto* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
            RectTransform* view = scroll->ViewportRect();
            // Only what lies beneath the viewport is cut; the viewport's own graphic, or a
            // scrollbar beside it, is not.
            if (view && self != view->transform() && self->IsChildOf(view->transform())) add(view->ScreenRect());
        }
    }
    return clipped;
}

std::vector<SlicedPiece> MakeSlicedPieces(Rect draw, Rect uv, Vector2 spritePixels, const std::array<float, 4>& border,
                                          float localPerPixel) {
    std::vector<SlicedPiece> pieces;
    if (spritePixels.x <= 0.f || spritePixels.y <= 0.f || draw.width <= 0.f || draw.height <= 0.f) return pieces;
    float left = border[0] * localPerPixel, bottom = border[1] * localPerPixel;
    float right = border[2] * localPerPixel, top = border[3] * localPerPixel;
    // Borders 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column vanishes.
    if (left + right > draw.width) {
        const float k = draw.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > draw.height) {
        const float k = draw.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {draw.x, draw.x + left, draw.x + draw.width - right, draw.x + draw.width};
    const float ys[4] = {draw.y, draw.y + bottom, draw.y + draw.height - top, draw.y + draw.height};
    // Texture cuts use the unshrunk border, so a squeezed edge still shows its whole strip of the
    // sprite.
    const float us[4] = {uv.x, uv.x + border[0] / spritePixels.x * uv.width,
                         uv.x + uv.width - border[2] / spritePixels.x * uv.width, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + border[1] / spritePixels.y * uv.height,
                         uv.y + uv.height - border[3] / spritePixels.y * uv.height, uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect local{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Skips columns or rows emptied by a zero border or by the shrinking above.
            if (local.width <= 0.f || local.height <= 0.f) continue;
            pieces.push_back({local, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}});
        }
    }
    return pieces;
}

}  // namespace engine::gl
