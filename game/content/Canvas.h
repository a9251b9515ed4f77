// A float RGBA drawing surface for the sprites: shapes given by signed distances are filled with
// anti-aliased edges and composited over what is already there.
#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/content/Font.h"
#include "game/content/ImageData.h"

namespace BRELLIX::Content {

class Canvas {
public:
    using Field = std::function<float(engine::Vector2)>;
    using Paint = std::function<engine::Color(engine::Vector2)>;

    Canvas(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Pixel centres are at (x + 0.5, y + 0.5); coverage falls from 1 to 0 across one pixel at the edge.
    void Fill(const Field& distance, engine::Color color);
    void Fill(const Field& distance, const Paint& paint);
    // A coverage bitmap (text) with its top-left corner at (x, y).
    void Stamp(const CoverageBitmap& bitmap, int x, int y, engine::Color color);
    // Porter-Duff "over" of one premultiplied-by-coverage colour at a pixel.
    void Blend(int x, int y, engine::Color color, float coverage);

    engine::Color At(int x, int y) const;  // premultiplied
    ImageData ToImage(std::string name) const;

private:
    int _width, _height;
    std::vector<engine::Color> _pixels;  // premultiplied alpha
};

}  // namespace BRELLIX::Content
