#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "Color32 must be tightly packed RGBA8");

Texture2D::Texture2D(int width, int height, std::string name)
    : Object(std::move(name)), _width(std::max(1, width)), _height(std::max(1, height)) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32{255, 255, 255, 255});
}

int Texture2D::Index(int x, int y) const {
    auto fold = [this](int v, int size) {
        if (_wrap == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
        int r = v % size;
        return r < 0 ? r + size : r;
    };
    return fold(y, _height) * _width + fold(x, _width);
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (_pixels.empty()) return {0, 0, 0, 0};
    return _pixels[static_cast<size_t>(Index(x, y))];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (!_pixels.empty()) _pixels[static_cast<size_t>(Index(x, y))] = c;
}

bool Texture2D::SetPixels(const std::vector<Color32>& pixels) {
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    if (pixels.size() != count) {
        Log::Error("Texture2D " + Name() + ": SetPixels needs " + std::to_string(count) + " pixels, got " +
                   std::to_string(pixels.size()));
        return false;
    }
    _pixels = pixels;
    return true;
}

void Texture2D::ReleasePixels() {
    std::vector<Color32>().swap(_pixels);
}

}  // namespace engine
