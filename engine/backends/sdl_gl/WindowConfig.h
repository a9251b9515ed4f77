// How the program wants its window backend: size, offscreen or not, scheduled screenshots, where
// F12 writes pictures, and an optional frame count after which a benchmark run stops.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/backends/sdl_gl/ScreenshotSchedule.h"

namespace engine::gl {

struct WindowConfig {
    int width = 540;
    int height = 960;
    std::vector<ScreenshotRequest> screenshots;
    // F12 pictures go to <saveDirectory>/screenshots/.
    std::filesystem::path saveDirectory;
    // Above 0: stop after this many frames and print the frame costs.
    int benchFrames = 0;
    bool sound = true;
    int samples = 4;
};

}  // namespace engine::gl
