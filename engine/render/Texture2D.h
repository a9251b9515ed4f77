// A 2D image asset in RGBA8 that materials and sprites sample; the renderer uploads it again
// whenever Apply() bumps its version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public Object {
public:
    Texture2D(int width, int height, std::string name = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    FilterMode GetFilterMode() const { return _filter; }
    void SetFilterMode(FilterMode mode) { _filter = mode; }
    TextureWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode mode) { _wrap = mode; }

    // Out-of-range coordinates are clamped or wrapped by the wrap mode.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Rows from the bottom, width * height entries; anything else is refused with an error.
    bool SetPixels(const std::vector<Color32>& pixels);
    // Empty while the pixels are packed or released (see SetKeepsPixels).
    const std::vector<Color32>& Pixels() const { return _pixels; }
    // Raw RGBA bytes, rows bottom-up, as a GL upload wants them (null while packed or released).
    const std::uint8_t* RawData() const { return reinterpret_cast<const std::uint8_t*>(_pixels.data()); }
    // The same bytes for an upload whatever the state: packed pixels are unpacked into `scratch`.
    const std::uint8_t* UploadData(std::vector<Color32>& scratch) const;

    // Marks the pixels as changed so a renderer uploads them again.
    void Apply() { ++_version; }
    std::uint64_t Version() const { return _version; }

    // Whether the pixels stay once a renderer holds its own copy (true by default). Pictures that
    // only the renderer reads turn this off: until the upload their pixels are held as runs of one
    // colour where that is smaller (flat fills, transparent margins and gradients along rows pack
    // well), and the renderer frees them right after the upload and keeps its copy for as long as
    // it runs. Released pixels read as transparent black until SetPixels gives the texture new ones.
    bool KeepsPixels() const { return _keepsPixels; }
    void SetKeepsPixels(bool keep);
    void ReleasePixels();
    bool PixelsReleased() const { return _pixels.empty() && _runs.empty(); }
    bool PixelsPacked() const { return !_runs.empty(); }

private:
    int Index(int x, int y) const;

    int _width;
    int _height;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    // Packs the pixels into runs when that takes less memory; Unpack undoes it.
    void Pack();
    void Unpack();

    struct Run {
        std::uint32_t end;  // one past the run's last pixel
        Color32 color;
    };
    std::vector<Color32> _pixels;
    std::vector<Run> _runs;  // instead of _pixels while packed
    std::uint64_t _version = 1;
    bool _keepsPixels = true;
};

}  // namespace engine
