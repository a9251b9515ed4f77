/*
 * Stores an image in one of three states: plain pixels, runs of equal colour, or released with
 * both vectors empty. At most one of the vectors holds data, and reads check the runs first.
 * Changing pixels does not raise the version; the caller does that with Apply.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// The pixel array is reinterpreted as raw bytes for uploads, so padding would corrupt the image.
static_assert(sizeof(Color32) == 4, "Color32 must be tightly packed RGBA8");

Texture2D::Texture2D(int width, int height, std::string name)
    : Object(std::move(name)), _width(std::max(1, width)), _height(std::max(1, height)) {
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color32{255, 255, 255, 255});
}

// In a texture 4 wide, x = -1 becomes 0 with Clamp and 3 with Repeat; the extra step is needed
// because % keeps the negative sign.
int Texture2D::Index(int x, int y) const {
    auto fold = [this](int v, int size) {
        if (_wrap == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
        int r = v % size;
        return r < 0 ? r + size : r;
    };
    return fold(y, _height) * _width + fold(x, _width);
}

Color32 Texture2D::GetPixel(int x, int y) const {
    const auto at = static_cast<std::uint32_t>(Index(x, y));
    if (!_runs.empty()) {
        // Finds the first run whose end lies past the pixel. With ends 3 and 8, pixel 3 falls in
        // the second run. The last end equals the pixel count, so a run is always found.
        auto run = std::upper_bound(_runs.begin(), _runs.end(), at,
                                    [](std::uint32_t i, const Run& r) { return i < r.end; });
        return run->color;
    }
    if (_pixels.empty()) return {0, 0, 0, 0};
    return _pixels[at];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    // The texture stays unpacked afterwards, even when KeepsPixels is false. On released pixels
    // the write is ignored.
    Unpack();
    if (!_pixels.empty()) _pixels[static_cast<size_t>(Index(x, y))] = c;
}

const std::uint8_t* Texture2D::UploadData(std::vector<Color32>& scratch) const {
    if (_runs.empty()) return RawData();
    scratch.clear();
    scratch.reserve(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    // Each resize appends only up to the run's end, so earlier colours stay as they are.
    for (const Run& r : _runs) scratch.resize(r.end, r.color);
    return reinterpret_cast<const std::uint8_t*>(scratch.data());
}

void Texture2D::SetKeepsPixels(bool keep) {
    _keepsPixels = keep;
    if (keep)
        Unpack();
    else
        Pack();
}

void Texture2D::Pack() {
    if (_pixels.empty()) return;
    std::vector<Run> runs;
    for (size_t i = 0; i < _pixels.size(); ++i) {
        if (!runs.empty() && runs.back().color == _pixels[i])
            ++runs.back().end;
        else
            runs.push_back({static_cast<std::uint32_t>(i + 1), _pixels[i]});
        // Not worth it past three quarters of the plain size.
        if (runs.size() * sizeof(Run) * 4 > _pixels.size() * sizeof(Color32) * 3) return;
    }
    runs.shrink_to_fit();
    _runs = std::move(runs);
    // Swapping with an empty vector frees the memory, whereas clear would keep the capacity.
    std::vector<Color32>().swap(_pixels);
}

void Texture2D::Unpack() {
    if (_runs.empty()) return;
    std::vector<Color32> pixels;
    // This reads _runs, so they are dropped only after the pixels have been rebuilt.
    UploadData(pixels);
    _pixels = std::move(pixels);
    std::vector<Run>().swap(_runs);
}

bool Texture2D::SetPixels(const std::vector<Color32>& pixels) {
    const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    if (pixels.size() != count) {
        Log::Error("Texture2D " + Name() + ": SetPixels needs " + std::to_string(count) + " pixels, got " +
                   std::to_string(pixels.size()));
        return false;
    }
    _pixels = pixels;
    // Old runs must go, since GetPixel would prefer them to the new pixels.
    std::vector<Run>().swap(_runs);
    if (!_keepsPixels) Pack();
    return true;
}

void Texture2D::ReleasePixels() {
    std::vector<Color32>().swap(_pixels);
    std::vector<Run>().swap(_runs);
}

}  // namespace engine
