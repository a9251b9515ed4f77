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

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
};

}  // namespace engine
