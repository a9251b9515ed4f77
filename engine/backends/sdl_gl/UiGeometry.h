// The shapes the UI pass fills, worked out without touching GL: where a point of a rectangle's
// local space lands on screen, the fan of a radial fill, and the clip rectangle that masks and
// scroll viewports put around a graphic.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace engine::gl {

// Maps the local rectangle `local` onto the screen quad `corners` (bottom-left, top-left,
// top-right, bottom-right), so rotated and scaled UI lands where the pointer finds it.
class RectMapping {
public:
    RectMapping(const Rect& local, const std::array<Vector3, 4>& corners) : _local(local), _corners(corners) {}
    bool Valid() const { return _local.width != 0.f && _local.height != 0.f; }
    Vector2 ToScreen(Vector2 localPoint) const;
    // Screen pixels per local unit along the rectangle's height (the text's pixel scale).
    float VerticalScale() const;

private:
    Rect _local;
    std::array<Vector3, 4> _corners;
};

// A radial fill in the unit square: a fan around `Pivot()` whose rim follows the square's edges,
// covering `amount` of the method's full sweep from the origin the image names.
struct RadialFan {
    Vector2 pivot;
    std::vector<Vector2> rim;  // points on the square's boundary, in sweep order
};
// method: 90, 180 or 360 degrees; origin and clockwise as the Image's fields.
RadialFan MakeRadialFan(int sweepDegrees, int origin, bool clockwise, float amount);

// One of the up to nine pieces of a sliced image: where it goes in the image's local space and which
// part of the texture it shows.
struct SlicedPiece {
    Rect local;
    Rect uv;
};
// Slices `draw` (local units) showing texture part `uv` of a sprite `spritePixels` in size with
// `border` (left, bottom, right, top) in sprite pixels, `localPerPixel` local units to a sprite pixel.
// Edges keep their size; when the rectangle is too small for two opposite edges, both shrink alike.
// Pieces of no size are left out.
std::vector<SlicedPiece> MakeSlicedPieces(Rect draw, Rect uv, Vector2 spritePixels, const std::array<float, 4>& border,
                                          float localPerPixel);

// The screen rectangle a graphic may draw into: the intersection of the rectangles of enabled
// RectMask2D objects above it and of the viewports of the scroll lists it scrolls in. False when
// nothing clips it.
bool ClipRectFor(const Graphic& graphic, Rect& clip);
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine::gl
