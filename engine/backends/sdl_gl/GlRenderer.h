// The whole picture of a frame: the 3D pass for every camera, then the UI on top, into the window
// or into an offscreen (multisampled) target that can be read back as an image. Instead of
// multisampling, the 3D pass can go into a plain picture of its own that an edge-smoothing pass then
// copies under the UI: a quarter of the framebuffer memory on a software renderer.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl_gl/GlProgram.h"

namespace engine::gl {

class GlResourceCache;
class GlSceneRenderer;
class GlUiRenderer;

// RGBA8 rows from the top, as image files store them.
struct Image8 {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t* At(int x, int y) {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs a current context. `gles`: the context is OpenGL ES 3.0 rather than desktop 3.3.
    bool Init(bool gles, int samples, std::string& error);
    // Smooths the edges of the 3D picture in a pass of its own (needs Init first; false with `error`
    // when the pass cannot be built). Meant for targets without multisampling.
    bool SmoothEdges(std::string& error);
    bool SmoothsEdges() const { return _smooth.Id() != 0; }
    // Draws into framebuffer 0 (the window's back buffer).
    void Render(int width, int height);
    // Draws into an offscreen target of that size and reads it back.
    Image8 Capture(int width, int height);
    // Draws into the offscreen target without reading back (what a benchmark times).
    void RenderOffscreen(int width, int height);
    // Frees what the frame did not use for a while; once per presented frame.
    void EndFrame();

    int DrawCalls() const;
    GlResourceCache& Cache() { return *_cache; }

private:
    void Draw(int width, int height, GLuint framebuffer);
    bool EnsureTarget(int width, int height);
    bool EnsurePicture(int width, int height);
    void DrawSmoothed(int width, int height, GLuint framebuffer);

    std::unique_ptr<GlResourceCache> _cache;
    std::unique_ptr<GlSceneRenderer> _scene;
    std::unique_ptr<GlUiRenderer> _ui;
    bool _gles = false;
    int _samples = 0;
    int _targetWidth = 0, _targetHeight = 0;
    GLuint _msFbo = 0, _msColor = 0, _msDepth = 0;
    GLuint _fbo = 0, _color = 0, _depth = 0;
    // The 3D picture the smoothing pass reads.
    GlProgram _smooth;
    GLint _smoothTexel = -1;
    GLuint _smoothVao = 0;
    int _pictureWidth = 0, _pictureHeight = 0;
    GLuint _pictureFbo = 0, _pictureColor = 0, _pictureDepth = 0;
};

// Writes an image as PNG; false when the file cannot be written.
bool WritePng(const std::string& path, const Image8& image);

}  // namespace engine::gl
