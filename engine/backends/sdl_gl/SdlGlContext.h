// An SDL window with its OpenGL context: desktop GL 3.3 core with multisampling when the driver
// offers it, else without, else OpenGL ES 3.0. Offscreen, the window is never shown and SDL's
// offscreen video driver (EGL, no display server) is chosen.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine::gl {

struct ContextOptions {
    std::string title = "Spell Runner";
    int width = 540;
    int height = 960;
    bool offscreen = false;
    bool resizable = true;
    int samples = 4;
    // A depth buffer in the window's own framebuffer; not needed when the 3D pass draws elsewhere.
    bool depth = true;
    bool vsync = true;
};

class SdlGlContext {
public:
    // Null with `error` set when no window or context could be made.
    static std::unique_ptr<SdlGlContext> Create(const ContextOptions& options, std::string& error);
    ~SdlGlContext();
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    SDL_Window* Window() const { return _window; }
    bool IsGles() const { return _gles; }
    bool IsOffscreen() const { return _offscreen; }
    // Samples of the window's own framebuffer (0 without multisampling).
    int Samples() const { return _samples; }
    void DrawableSize(int& width, int& height) const;
    void Swap();
    void SetVsync(bool on);
    bool Vsync() const { return _vsync; }
    std::string Describe() const;

private:
    SdlGlContext() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    bool _offscreen = false;
    bool _vsync = false;
    int _samples = 0;
};

}  // namespace engine::gl
