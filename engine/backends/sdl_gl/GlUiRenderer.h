// Draws the overlay canvases over the 3D picture: images (simple and filled, bar or radial),
// text through the font atlas, each tinted by its colour, its button's state and the canvas
// groups above it, clipped to masks and scroll viewports. Consecutive graphics that share a
// texture and clip rectangle go out as one draw.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/backends/sdl_gl/GlFontAtlas.h"
#include "engine/backends/sdl_gl/GlProgram.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace engine::gl {

class GlResourceCache;
class RectMapping;

class GlUiRenderer {
public:
    explicit GlUiRenderer(GlResourceCache& cache);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Init(bool gles, std::string& error);
    void Render(int width, int height, GLuint framebuffer);
    int DrawCalls() const { return _drawCalls; }
    int GraphicCount() const { return _graphics; }
    GlFontAtlas& Font() { return _font; }

private:
    struct Batch {
        GLuint texture;
        bool coverage;
        bool clipped;
        Rect clip;
        GLsizei first, count;  // vertices
    };
    void AddImage(const Image& image, Color color, const Rect* clip);
    void AddText(const Text& text, Color color, const Rect* clip);
    void Quad(const RectMapping& map, Rect local, Rect uv, Color color);
    void Vertex(float x, float y, float u, float v, Color c);
    void BeginBatch(GLuint texture, bool coverage, const Rect* clip);
    void Flush(int width, int height);

    GlResourceCache& _cache;
    GlFontAtlas _font;
    bool _fontLoaded = false;
    bool _fontWarned = false;
    GlProgram _program;
    GLint _uScreen = -1, _uTexture = -1, _uCoverage = -1;
    GLuint _vao = 0, _vbo = 0;
    std::size_t _capacity = 0;
    std::vector<float> _vertices;
    std::vector<Batch> _batches;
    int _drawCalls = 0;
    int _graphics = 0;
};

}  // namespace engine::gl
