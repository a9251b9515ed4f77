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
    // Multisampling of offscreen targets, and of the window when it does not smooth edges instead.
    int samples = 4;
    // The window smooths the 3D picture's edges in a pass of its own rather than multisampling: on a
    // software renderer a 4x back buffer with its depth costs about 17 MB at 540x960 and slows every
    // frame's fill, the smoothing pass's picture 4 MB.
    bool smoothEdges = true;
    // Where linked shader programs are kept between runs (see GlProgram); empty: the user's cache
    // directory ($XDG_CACHE_HOME or ~/.cache, then spellrunner/programs).
    std::filesystem::path programCache;
};

}  // namespace engine::gl
