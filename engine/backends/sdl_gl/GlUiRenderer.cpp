/*
 * Turns the UI's graphics into one list of triangle vertices and a list of batches over it, then
 * draws them in one pass. Render empties both lists, walks the graphics in draw order and passes
 * the visible ones to AddImage or AddText, which open a batch and append triangles. A batch is
 * stored with its first vertex; its count is settled when the next batch opens, or in Flush for
 * the last one. Flush uploads the whole list to a single buffer and draws batch by batch, so
 * painting order is the order of appending. Init has to succeed first, and the GL context must be
 * current throughout.
 */
#include "engine/backends/sdl_gl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl_gl/GlResourceCache.h"
#include "engine/backends/sdl_gl/GlShaders.h"
#include "engine/backends/sdl_gl/UiGeometry.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::gl {

namespace {
constexpr int FLOATS_PER_VERTEX = 8;  // x, y, u, v, r, g, b, a

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A selectable's colour tint applies to its target graphic.
Color TintFor(const Graphic& g) {
    // The search covers selectables on the graphic's own game object, and the first enabled one
    // that targets it with a colour transition wins.
    for (Selectable* s : g.gameObject()->GetComponents<Selectable>())
        if (s->Enabled() && s->TargetGraphic() == &g && s->GetTransition() == Transition::ColorTint)
            return s->CurrentTint();
    // White leaves the colour unchanged when Render multiplies by it.
    return Color::White();
}
}  // namespace

GlUiRenderer::GlUiRenderer(GlResourceCache& cache) : _cache(cache) {}

// Needs the context still current. Names stay 0 when Init did not get as far as creating them, and
// then nothing is deleted.
GlUiRenderer::~GlUiRenderer() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
}

// Fails only when the program does not build. The attribute pointers are recorded in the vertex
// array while _vbo is bound, so Flush does not have to set them again.
bool GlUiRenderer::Init(bool gles, std::string& error) {
    if (!_program.Build(shaders::UI_VS, shaders::UI_FS, gles, error)) return false;
    _uScreen = _program.Uniform("uScreen");
    _uTexture = _program.Uniform("uTexture");
    _uCoverage = _program.Uniform("uCoverage");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    // The locations must agree with UI_VS: 0 is position, 2 texture coordinates, 3 colour. They
    // start at floats 0, 2 and 4 of a vertex of 8 floats, which is a stride of 32 bytes.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // A missing font is not a failed start: images still draw, and AddText returns early while
    // _fontLoaded is false.
    std::string fontError;
    _fontLoaded = _font.Load(fontError);
    if (!_fontLoaded) Log::Warning("UI text will not be drawn: " + fontError);
    return true;
}

void GlUiRenderer::Vertex(float x, float y, float u, float v, Color c) {
    _vertices.insert(_vertices.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
}

// Must be called before the vertices it covers are appended, because it takes the current vertex
// count as the start. With 12 vertices stored and the last batch starting at 6, that batch closes
// with a count of 6 and the new one starts at 12.
void GlUiRenderer::BeginBatch(GLuint texture, bool coverage, const Rect* clip) {
    const auto next = static_cast<GLsizei>(_vertices.size() / FLOATS_PER_VERTEX);
    if (!_batches.empty()) {
        Batch& last = _batches.back();
        // Two unclipped batches match without comparing rectangles; two clipped ones need equal
        // rectangles.
        bool sameClip = last.clipped == (clip != nullptr) && (!clip || last.clip == *clip);
        if (last.texture == texture && last.coverage == coverage && sameClip) return;
        last.count = next - last.first;
    }
    // The clip is copied because the pointer refers to a local of Render's loop. The count of 0
    // stands until the batch is closed.
    _batches.push_back({texture, coverage, clip != nullptr, clip ? *clip : Rect{}, next, 0});
}

// Two triangles, p0 p1 p2 and p0 p2 p3. The corners are mapped one by one, so a rotated rectangle
// keeps its shape on screen.
void GlUiRenderer::Quad(const RectMapping& map, Rect r, Rect uv, Color c) {
    Vector2 p0 = map.ToScreen({r.x, r.y}), p1 = map.ToScreen({r.x, r.y + r.height});
    Vector2 p2 = map.ToScreen({r.x + r.width, r.y + r.height}), p3 = map.ToScreen({r.x + r.width, r.y});
    float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    Vertex(p0.x, p0.y, u0, v0, c);
    Vertex(p1.x, p1.y, u0, v1, c);
    Vertex(p2.x, p2.y, u1, v1, c);
    Vertex(p0.x, p0.y, u0, v0, c);
    Vertex(p2.x, p2.y, u1, v1, c);
    Vertex(p3.x, p3.y, u1, v0, c);
}

void GlUiRenderer::AddImage(const Image& image, Color color, const Rect* clip) {
    RectTransform* rt = image.GetRectTransform();
    if (!rt) return;
    RectMapping map(rt->GetRect(), rt->GetWorldCorners());
    if (!map.Valid()) return;
    const Sprite* sprite = image.Sprite().get();
    Texture2D* texture = sprite ? sprite->Texture().get() : nullptr;
    // Without a texture the cache's White() takes its place, so plain coloured images use the same
    // program and vertex layout.
    GLuint id = texture ? _cache.Texture(*texture) : _cache.White();
    // The sprite's part of its texture, in texture coordinates (rows bottom-up, like GL's).
    Rect uv{0.f, 0.f, 1.f, 1.f};
    if (texture) {
        Rect s = sprite->GetRect();
        // A sprite rectangle without area leaves the whole texture selected. Otherwise pixels are
        // divided by the texture's size: 64 by 32 pixels at (64, 0) in a 256 by 128 texture gives
        // an origin of (0.25, 0) and a size of 0.25 by 0.25.
        if (s.width > 0.f && s.height > 0.f) {
            auto w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
            uv = {s.x / w, s.y / h, s.width / w, s.height / h};
        }
    }
    // Opened before the fill is known. If nothing is appended afterwards the batch stays empty and
    // Flush skips it.
    BeginBatch(id, false, clip);
    Rect draw = image.DrawRect();
    // A sliced image without a border or texture falls through to the single quad below.
    if (image.Type() == ImageType::Sliced && texture && sprite->HasBorder()) {
        const Rect s = sprite->GetRect();
        // A sprite pixel is one local unit at the reference density of 100 pixels per unit.
        for (const SlicedPiece& piece : MakeSlicedPieces(draw, uv, {s.width, s.height}, sprite->Border(),
                                                         100.f / sprite->PixelsPerUnit()))
            Quad(map, piece.local, piece.uv, color);
        return;
    }
    if (image.Type() != ImageType::Filled || image.GetFillMethod() == FillMethod::Horizontal ||
        image.GetFillMethod() == FillMethod::Vertical) {
        Rect part = image.FilledRect();
        // Also keeps the divisions below from dividing by a zero width or height.
        if (part.width <= 0.f || part.height <= 0.f || draw.width <= 0.f || draw.height <= 0.f) return;
        // Cuts the texture in the same proportion as the rectangle, so a bar is uncovered rather
        // than squeezed. With 50 of 200 units filled and a uv width of 0.25, the part gets 0.0625.
        Rect partUv{uv.x + (part.x - draw.x) / draw.width * uv.width, uv.y + (part.y - draw.y) / draw.height * uv.height,
                    part.width / draw.width * uv.width, part.height / draw.height * uv.height};
        Quad(map, part, partUv, color);
        return;
    }
    const int sweep = image.GetFillMethod() == FillMethod::Radial90    ? 90
                      : image.GetFillMethod() == FillMethod::Radial180 ? 180
                                                                       : 360;
    RadialFan fan = MakeRadialFan(sweep, image.FillOrigin(), image.FillClockwise(), image.FillAmount());
    // One fan point, given as fractions of the rectangle, yields both the position and the texture
    // coordinate, so the picture stays in place as the fill changes.
    auto at = [&](Vector2 unit) {
        Vector2 local{draw.x + unit.x * draw.width, draw.y + unit.y * draw.height};
        Vector2 s = map.ToScreen(local);
        Vertex(s.x, s.y, uv.x + unit.x * uv.width, uv.y + unit.y * uv.height, color);
    };
    // Neighbouring rim points form a triangle with the pivot: n points make n - 1 triangles, and
    // fewer than two make none.
    for (size_t i = 1; i < fan.rim.size(); ++i) {
        at(fan.pivot);
        at(fan.rim[i - 1]);
        at(fan.rim[i]);
    }
}

void GlUiRenderer::AddText(const Text& text, Color color, const Rect* clip) {
    if (!_fontLoaded || text.GetText().empty()) return;
    RectTransform* rt = text.GetRectTransform();
    if (!rt) return;
    Rect local = rt->GetRect();
    RectMapping map(local, rt->GetWorldCorners());
    if (!map.Valid()) return;
    // Screen pixels per local unit. Layout works in pixels and the result is divided back: at 1.5,
    // a 100 by 20 rectangle is laid out as 150 by 30 and font size 14 as 21 pixels.
    const float scale = map.VerticalScale();
    if (scale <= 0.f) return;
    TextLayoutRequest request;
    request.text = text.GetText();
    request.width = std::fabs(local.width) * scale;
    request.height = std::fabs(local.height) * scale;
    request.alignment = text.Alignment();
    request.lineSpacing = text.LineSpacing();
    request.wrap = text.HorizontalOverflow() == HorizontalWrapMode::Wrap;
    request.truncate = text.VerticalOverflow() == VerticalWrapMode::Truncate;
    int size = text.FontSize();
    if (text.ResizeTextForBestFit())
        size = _font.BestFitSize(request, text.ResizeTextMinSize(), text.ResizeTextMaxSize(), scale);
    request.pixelSize = static_cast<float>(size) * scale;
    GLuint atlas = 0;
    // Layout also fills in the atlas texture, so it has to run before BeginBatch can be given one.
    std::vector<LaidGlyph> glyphs = _font.Layout(request, atlas);
    if (glyphs.empty()) return;
    BeginBatch(atlas, true, clip);
    // Glyphs were laid out in pixels from the rectangle's corner; snap that corner to a pixel so
    // the atlas texels land one to one on the screen.
    Vector2 origin = map.ToScreen({local.x, local.y});
    // An origin at x = 10.3 gives a shift of -0.3, applied equally to the whole text so glyph
    // spacing is kept.
    Vector2 snap{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
    const float toLocal = 1.f / scale;
    for (const LaidGlyph& g : glyphs) {
        // Back to local units, since Quad maps to the screen again: at scale 2 a glyph 10 pixels
        // wide becomes 5 units here and 10 pixels once drawn.
        Rect q{local.x + (g.quad.x + snap.x) * toLocal, local.y + (g.quad.y + snap.y) * toLocal,
               g.quad.width * toLocal, g.quad.height * toLocal};
        Quad(map, q, {g.s0, g.t0, g.s1 - g.s0, g.t1 - g.t0}, color);
    }
}

void GlUiRenderer::Render(int width, int height, GLuint framebuffer) {
    // Cleared before looking for the UI, so without one both counters read 0. Clearing keeps the
    // vectors' memory for the next frame.
    _vertices.clear();
    _batches.clear();
    _drawCalls = 0;
    _graphics = 0;
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    for (Graphic* g : ui->GraphicsInDrawOrder()) {
        Color color = Multiply(g->DrawColor(), TintFor(*g));
        if (color.a <= 0.f) continue;
        Rect clip;
        bool clipped = ClipRectFor(*g, clip);
        if (clipped && (clip.width <= 0.f || clip.height <= 0.f)) continue;
        // Counts graphics that passed the alpha and clip tests, even if they then add no vertices.
        ++_graphics;
        if (Image* image = g->AsImage())
            AddImage(*image, color, clipped ? &clip : nullptr);
        else if (Text* text = g->AsText())
            AddText(*text, color, clipped ? &clip : nullptr);
    }
    Flush(width, height);
    (void)framebuffer;
}

void GlUiRenderer::Flush(int width, int height) {
    if (_batches.empty()) return;
    // No later BeginBatch closes the last batch, so its count is settled here.
    _batches.back().count = static_cast<GLsizei>(_vertices.size() / FLOATS_PER_VERTEX) - _batches.back().first;
    // Order alone decides what lies on top, and mirrored rectangles, whose triangles wind the
    // other way, must not be culled.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Separate alpha keeps the framebuffer opaque where UI lies over the 3D picture.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_uScreen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t bytes = _vertices.size() * sizeof(float);
    // The buffer only grows, at least doubling: from 1000 bytes, a need of 1200 allocates 2000 and
    // a need of 3000 allocates 3000.
    if (bytes > _capacity) {
        _capacity = std::max(bytes, _capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    for (const Batch& b : _batches) {
        if (b.count <= 0) continue;
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so partly covered edge pixels are kept: x = 10.4 with width 20.2
            // becomes 10 to 31, 21 pixels wide.
            auto x0 = static_cast<GLint>(std::floor(b.clip.x)), y0 = static_cast<GLint>(std::floor(b.clip.y));
            auto x1 = static_cast<GLint>(std::ceil(b.clip.x + b.clip.width));
            auto y1 = static_cast<GLint>(std::ceil(b.clip.y + b.clip.height));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glUniform1i(_uCoverage, b.coverage ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++_drawCalls;
    }
    // Left on, the scissor would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // A depth clear writes nothing while the mask is off, so the next one depends on this.
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
