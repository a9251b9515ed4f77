/*
 * Puts a frame together from a scene pass and a UI pass that share one resource cache. Init has to
 * succeed before anything is drawn. Window frames, benchmark frames and captures all go through
 * Draw, which differs only in the framebuffer it is given. Two sets of offscreen buffers, one for
 * the smoothing pass and one for captures, are made on first use and reallocated when the size
 * changes. Capture also resolves multisampling, flips the rows and forces alpha to opaque.
 */
#include "engine/backends/sdl_gl/GlRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/backends/sdl_gl/GlResourceCache.h"
#include "engine/backends/sdl_gl/GlSceneRenderer.h"
#include "engine/backends/sdl_gl/GlShaders.h"
#include "engine/backends/sdl_gl/GlUiRenderer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::gl {

GlRenderer::GlRenderer() = default;

// The UI and scene renderers were built on a reference to the cache, so they go before it. The GL
// context must still be current. Names that were never generated are zero, which glDelete calls
// ignore.
GlRenderer::~GlRenderer() {
    _ui.reset();
    _scene.reset();
    _cache.reset();
    GLuint fbos[] = {_msFbo, _fbo, _pictureFbo};
    glDeleteFramebuffers(3, fbos);
    GLuint rbs[] = {_msColor, _msDepth, _depth, _pictureDepth};
    glDeleteRenderbuffers(4, rbs);
    GLuint textures[] = {_color, _pictureColor};
    glDeleteTextures(2, textures);
    if (_smoothVao) glDeleteVertexArrays(1, &_smoothVao);
}

bool GlRenderer::Init(bool gles, int samples, std::string& error) {
    _gles = gles;
    _cache = std::make_unique<GlResourceCache>();
    _scene = std::make_unique<GlSceneRenderer>(*_cache);
    _ui = std::make_unique<GlUiRenderer>(*_cache);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request beyond the driver's limit is lowered, not refused: 8 samples on a driver that
    // allows 4 become 4, and a negative count becomes 0.
    _samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (!_scene->Init(gles, error) || !_ui->Init(gles, error)) return false;
    // The comma expression stores the message and yields false. glGetError reports errors recorded
    // earlier too, so one left over from before Init also lands here.
    return glGetError() == GL_NO_ERROR || (error = "GL error during renderer set-up", false);
}

// A non-zero program id is the switch that makes Draw take the smoothed path, so a second call
// returns at once.
bool GlRenderer::SmoothEdges(std::string& error) {
    if (_smooth.Id()) return true;
    if (!_smooth.Build(shaders::SMOOTH_VS, shaders::SMOOTH_FS, _gles, error)) return false;
    _smooth.Use();
    // Sampler unit 0 is where DrawSmoothed binds the picture. The value stays with the program, so
    // setting it once is enough.
    glUniform1i(_smooth.Uniform("uPicture"), 0);
    _smoothTexel = _smooth.Uniform("uTexel");
    // A core profile context refuses to draw without a vertex array bound, even when no attribute
    // is read.
    glGenVertexArrays(1, &_smoothVao);
    return glGetError() == GL_NO_ERROR || (error = "GL error during the smoothing pass's set-up", false);
}

// Keeps the picture as long as the size is unchanged; a new size reallocates the storage under the
// same GL names. On false, Draw renders the scene straight into the target, without smoothing.
bool GlRenderer::EnsurePicture(int width, int height) {
    if (width == _pictureWidth && height == _pictureHeight && _pictureFbo) return true;
    _pictureWidth = width;
    _pictureHeight = height;
    if (!_pictureFbo) {
        glGenFramebuffers(1, &_pictureFbo);
        glGenTextures(1, &_pictureColor);
        glGenRenderbuffers(1, &_pictureDepth);
    }
    glBindTexture(GL_TEXTURE_2D, _pictureColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the taps along an edge fall between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, _pictureDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _pictureFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _pictureColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _pictureDepth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Forgetting the size makes the next call try again instead of taking the incomplete
    // framebuffer for a finished one.
    if (!ok) _pictureWidth = _pictureHeight = 0;
    return ok;
}

void GlRenderer::DrawSmoothed(int width, int height, GLuint framebuffer) {
    _scene->Render(width, height, _pictureFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // The scene pass leaves its own depth, blend and culling state behind; any of it could drop or
    // mix pixels of this full copy.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    _smooth.Use();
    // One texel in texture coordinates: a picture 1280 wide gives a horizontal step of 0.00078125.
    glUniform2f(_smoothTexel, 1.f / static_cast<float>(width), 1.f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _pictureColor);
    glBindVertexArray(_smoothVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth clears obey this mask too, and the scene's clear for a frame without cameras does not
    // set it first.
    glDepthMask(GL_TRUE);
}

void GlRenderer::Draw(int width, int height, GLuint framebuffer) {
    if (_smooth.Id() && EnsurePicture(width, height))
        DrawSmoothed(width, height, framebuffer);
    else
        _scene->Render(width, height, framebuffer);
    // The UI goes on after smoothing and straight into the target, so its text and thin lines are
    // not softened.
    _ui->Render(width, height, framebuffer);
}

void GlRenderer::Render(int width, int height) {
    Draw(width, height, 0);
}

// Counts the scene and UI draws only; the smoothing triangle is not included.
int GlRenderer::DrawCalls() const {
    return _scene->Stats().drawCalls + _ui->DrawCalls();
}

void GlRenderer::EndFrame() {
    _cache->EndFrame();
}

// Prepares the plain target and, with more than one sample, a multisampled one beside it. The
// result speaks for the plain target alone, since the multisampled one can be done without.
bool GlRenderer::EnsureTarget(int width, int height) {
    if (width == _targetWidth && height == _targetHeight && _fbo) return true;
    _targetWidth = width;
    _targetHeight = height;
    if (!_fbo) {
        glGenFramebuffers(1, &_fbo);
        glGenTextures(1, &_color);
        glGenRenderbuffers(1, &_depth);
    }
    glBindTexture(GL_TEXTURE_2D, _color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (_samples > 1) {
        // Drawn multisampled, resolved into the plain target before reading back.
        if (!_msFbo) {
            glGenFramebuffers(1, &_msFbo);
            glGenRenderbuffers(1, &_msColor);
            glGenRenderbuffers(1, &_msDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _msDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _msFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _msDepth);
        // From here on the renderer works without multisampling: callers test _samples after this
        // call and so pick the plain framebuffer.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) _samples = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void GlRenderer::RenderOffscreen(int width, int height) {
    if (width > 0 && height > 0 && EnsureTarget(width, height))
        Draw(width, height, _samples > 1 ? _msFbo : _fbo);
}

// Returns an image of size 0 by 0 when the size is not positive or the target cannot be made.
Image8 GlRenderer::Capture(int width, int height) {
    Image8 image;
    if (width <= 0 || height <= 0 || !EnsureTarget(width, height)) return image;
    Draw(width, height, _samples > 1 ? _msFbo : _fbo);
    if (_samples > 1) {
        // Multisampled pixels cannot be read directly, so the blit averages them into the plain
        // target. A resolve needs source and destination rectangles of the same size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The buffer has no room for row padding: with an alignment of 8, a 3-pixel row of 12 bytes
    // would take up 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first; images start at the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<size_t>(y) * row;
        std::uint8_t* b = image.rgba.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The picture is opaque whatever the blending left in alpha.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::string& path, const Image8& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) !=
           0;
}

}  // namespace engine::gl
