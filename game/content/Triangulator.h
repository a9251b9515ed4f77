// Fills flat outlines with triangles: contours nest by the even-odd rule (a contour inside one other is a
// hole), holes are bridged into their outline and the result is ear-clipped.
#pragma once

#include <cstdint>
#include <vector>

#include "game/content/Font.h"

namespace BRELLIX::Content {

struct Triangulation {
    // The input contours cleaned of repeated and collinear points, outlines counter-clockwise and holes
    // clockwise (y up), so that the solid is always on the left of each edge.
    std::vector<Contour> contours;
    // Triangles as indices into the points of `contours` taken one contour after another; each triangle
    // is counter-clockwise (y up).
    std::vector<std::uint32_t> indices;
};

class Triangulator {
public:
    static Triangulation Triangulate(const std::vector<Contour>& contours);
    static float SignedArea(const Contour& contour);
    static bool ContainsPoint(const Contour& contour, engine::Vector2 p);
    static Contour Clean(const Contour& contour);
};

}  // namespace BRELLIX::Content
