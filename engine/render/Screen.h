// The size of the drawing surface in pixels: the window, or the headless --window size. Camera
// projection and the UI read it; the window backend writes it on every resize.
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    static int Width() { return _width; }
    static int Height() { return _height; }
    static void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    static float Aspect() { return static_cast<float>(_width) / static_cast<float>(_height); }
    // Pixels at the bottom edge taken by something drawn over the game (a banner ad): screen-overlay
    // canvases lay out above it, unless they cover the whole screen on purpose.
    static int BottomInset() { return _bottomInset; }
    static void SetBottomInset(int pixels) { _bottomInset = pixels < 0 ? 0 : (pixels > _height ? _height : pixels); }

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
    static inline int _bottomInset = 0;
};

}  // namespace engine
