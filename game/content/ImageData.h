// A generated RGBA8 picture before it becomes an engine texture and sprite; row 0 is the top row and
// colours are not premultiplied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace BRELLIX::Content {

struct ImageData {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Nine-slice borders in pixels (left, bottom, right, top) for panels and buttons that stretch.
    int border[4] = {0, 0, 0, 0};

    std::uint8_t Alpha(int x, int y) const { return rgba[static_cast<std::size_t>((y * width + x) * 4 + 3)]; }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    }
};

}  // namespace BRELLIX::Content
