#include "game/content/Canvas.h"

#include <algorithm>
#include <cmath>

namespace BRELLIX::Content {

using engine::Color;
using engine::Vector2;

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), Color::Clear()) {}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height || coverage <= 0.f) return;
    Color& dst = _pixels[static_cast<std::size_t>(y * _width + x)];
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    dst = {c.r * a + dst.r * (1.f - a), c.g * a + dst.g * (1.f - a), c.b * a + dst.b * (1.f - a),
           a + dst.a * (1.f - a)};
}

void Canvas::Fill(const Field& distance, Color color) {
    Fill(distance, [color](Vector2) { return color; });
}

void Canvas::Fill(const Field& distance, const Paint& paint) {
    // Most of a canvas lies far outside any one shape: test 8 x 8 tiles at their centres first. The
    // margin allows for fields that are only roughly distances (a tilted glint, say).
    constexpr int TILE = 8;
    constexpr float SKIP = 1.5f * 0.7072f * TILE + 1.f;
    for (int ty = 0; ty < _height; ty += TILE) {
        for (int tx = 0; tx < _width; tx += TILE) {
            const Vector2 centre{static_cast<float>(tx) + 0.5f * TILE, static_cast<float>(ty) + 0.5f * TILE};
            if (distance(centre) > SKIP) continue;
            for (int y = ty; y < std::min(ty + TILE, _height); ++y) {
                for (int x = tx; x < std::min(tx + TILE, _width); ++x) {
                    const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                    const float coverage = std::clamp(0.5f - distance(p), 0.f, 1.f);
                    if (coverage > 0.f) Blend(x, y, paint(p), coverage);
                }
            }
        }
    }
}

void Canvas::Stamp(const CoverageBitmap& bitmap, int x0, int y0, Color color) {
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const float c =
                static_cast<float>(bitmap.alpha[static_cast<std::size_t>(y * bitmap.width + x)]) / 255.f;
            Blend(x0 + x, y0 + y, color, c);
        }
    }
}

Color Canvas::At(int x, int y) const {
    return _pixels[static_cast<std::size_t>(y * _width + x)];
}

ImageData Canvas::ToImage(std::string name) const {
    ImageData img;
    img.name = std::move(name);
    img.width = _width;
    img.height = _height;
    img.rgba.resize(static_cast<std::size_t>(_width * _height * 4));
    auto byte = [](float v) {
        // Half up, as std::lround rounds here, but without a library call per channel: in double the
        // sum is exact. Anything not a number comes out 0, as before.
        const float c = std::clamp(v, 0.f, 1.f) * 255.f;
        return static_cast<std::uint8_t>(c >= 0.f ? static_cast<int>(static_cast<double>(c) + 0.5) : 0);
    };
    for (std::size_t i = 0; i < _pixels.size(); ++i) {
        const Color& c = _pixels[i];
        const float inv = c.a > 1e-6f ? 1.f / c.a : 0.f;
        img.rgba[i * 4 + 0] = byte(c.r * inv);
        img.rgba[i * 4 + 1] = byte(c.g * inv);
        img.rgba[i * 4 + 2] = byte(c.b * inv);
        img.rgba[i * 4 + 3] = byte(c.a);
    }
    return img;
}

}  // namespace BRELLIX::Content
