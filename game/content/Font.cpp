/*
 * Loads a TrueType font through stb_truetype and answers queries about its outlines, spacing and
 * rendered text. Loading must go in order: the bytes get their final place, the tables are read
 * from them, and the metrics are then read through the tables. The parsed tables refer back into
 * the font data, so that data stays with the object for its whole life. Outlines and spacing are
 * returned in em units through one shared scale, while text rendering converts them to pixels.
 */
#include "game/content/Font.h"

#include "engine/data/AssetRoot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
// Where this is set, LoadFile tries a memory mapping first and reads through a stream only if that
// fails.
#define SPELL_FONT_MAPS_FILE 1
#endif

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace BRELLIX::Content {

using engine::Vector2;

// `info` keeps a pointer to `data`, so the bytes must neither move nor be released while the font
// is in use.
struct Font::Impl {
    // The font file, either mapped (read where a glyph is looked up, nothing copied to the heap) or
    // held in `bytes`.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // Null unless the file was mapped; this is how the destructor knows whether there is a mapping
    // to release.
    void* mapped = nullptr;
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    float emScale = 1.f;  // font units to em
    // ReadMetrics replaces these; only the cap height can keep its starting value, when the font
    // has no 'H'.
    float capHeight = 0.7f, ascent = 0.8f, descent = -0.2f;
};

Font::Font() : _impl(std::make_unique<Impl>()) {}
Font::~Font() {
#ifdef SPELL_FONT_MAPS_FILE
    if (_impl->mapped) ::munmap(_impl->mapped, _impl->size);
#endif
}

// Picks the first candidate that is a regular file. If none is, it returns the asset root's path,
// so the error from LoadFile names the place where the font was expected.
std::string Font::DefaultPath() {
    // The font ships with the game: a data folder swapped in for tests or mods may not carry it,
    // so the bundled copy and then the system's DejaVu package stand behind the asset root.
    const std::filesystem::path candidates[] = {
        engine::AssetRoot() / "fonts" / "DejaVuSans-Bold.ttf",
#ifdef SPELL_ASSETS_DIR
        std::filesystem::path(SPELL_ASSETS_DIR) / "fonts" / "DejaVuSans-Bold.ttf",
#endif
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    // With an error code, a candidate that cannot be examined counts as absent instead of
    // throwing.
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c.string();
    return candidates[0].string();
}

namespace {
// Reads the font's tables from `data`; throws as LoadFile does.
void InitFontTables(stbtt_fontinfo& info, const std::uint8_t* data, std::size_t size) {
    // The stb calls below are not told the size, so data too short for the header has to be turned
    // away first.
    if (size < 12) throw std::runtime_error("font data is too short");
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&info, data, offset))
        throw std::runtime_error("font data is not a TrueType font");
}
}  // namespace

std::unique_ptr<Font> Font::LoadFile(const std::string& path) {
#ifdef SPELL_FONT_MAPS_FILE
    // Mapped rather than read: the glyphs a run uses are a few pages of the file, and a 700 kB copy
    // made and freed at every load would leave the heap larger than it needs to be.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open font file " + path);
    struct stat st {};
    // Stays MAP_FAILED if fstat fails or the file is empty, which leads to the stream path below.
    // A successful mapping outlives its descriptor, so the file can be closed right away.
    void* at = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        at = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (at != MAP_FAILED) {
        auto font = std::make_unique<Font>();
        Impl& impl = *font->_impl;
        // Mapping and size are stored before the tables are read: if InitFontTables throws,
        // destroying `font` still unmaps the file.
        impl.mapped = at;
        impl.size = static_cast<std::size_t>(st.st_size);
        impl.data = static_cast<const std::uint8_t*>(at);
        InitFontTables(impl.info, impl.data, impl.size);
        font->ReadMetrics();
        return font;
    }
#endif
    // An empty file also ends up here, and LoadBytes then rejects it as too short.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open font file " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadBytes(std::move(bytes));
}

std::unique_ptr<Font> Font::LoadBytes(std::vector<std::uint8_t> bytes) {
    auto font = std::make_unique<Font>();
    Impl& impl = *font->_impl;
    // The bytes move into the Impl before their address is taken, since `info` will point into
    // this storage.
    impl.bytes = std::move(bytes);
    impl.data = impl.bytes.data();
    impl.size = impl.bytes.size();
    InitFontTables(impl.info, impl.data, impl.size);
    font->ReadMetrics();
    return font;
}

void Font::ReadMetrics() {
    Impl& impl = *_impl;
    // One over the font's units per em: with 2048 units, a coordinate of 1024 becomes 0.5 em.
    impl.emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    impl.ascent = static_cast<float>(ascent) * impl.emScale;
    impl.descent = static_cast<float>(descent) * impl.emScale;
    // The height of a flat-topped capital is the cap height.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Capitals stand on the baseline at y = 0, so the top of the box is the height itself.
    if (stbtt_GetCodepointBox(&impl.info, 'H', &x0, &y0, &x1, &y1)) {
        impl.capHeight = static_cast<float>(y1) * impl.emScale;
    }
}

// Glyph index 0 is the font's missing-glyph entry, so it means the character is not covered.
bool Font::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) != 0;
}

// Turns stb's list of moves, lines and curves into point lists, each move opening a new contour. A
// glyph without ink, such as a space, gives an empty result.
std::vector<Contour> Font::GlyphContours(char32_t codepoint, float tolerance) const {
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetCodepointShape(&_impl->info, static_cast<int>(codepoint), &vertices);
    std::vector<Contour> contours;
    const float s = _impl->emScale;
    Vector2 pen;
    // Callers pass the length of the control polygon, which is at least that of the chord, so the
    // count errs towards more segments. A length of 0.2 at tolerance 0.002 gives sqrt(12.5), about
    // 3.5, hence 4 segments.
    auto segmentsFor = [&](float chordLength) {
        // A quadratic's deviation from its chord falls with the square of the segment count.
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(chordLength / (8.f * tolerance)))), 1, 24);
    };
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const Vector2 to{static_cast<float>(v.x) * s, static_cast<float>(v.y) * s};
        switch (v.type) {
            case STBTT_vmove:
                contours.emplace_back();
                contours.back().push_back(to);
                break;
            case STBTT_vline:
                if (!contours.empty()) contours.back().push_back(to);
                break;
            case STBTT_vcurve: {
                if (contours.empty()) break;
                const Vector2 c{static_cast<float>(v.cx) * s, static_cast<float>(v.cy) * s};
                const int n = segmentsFor((c - pen).Magnitude() + (to - c).Magnitude());
                // Starts at 1 because the curve's first point is already in the contour; the last
                // step has u = 0 and lands exactly on `to`.
                for (int k = 1; k <= n; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.f - t;
                    contours.back().push_back(pen * (u * u) + c * (2.f * u * t) + to * (t * t));
                }
                break;
            }
            case STBTT_vcubic: {
                if (contours.empty()) break;
                const Vector2 c1{static_cast<float>(v.cx) * s, static_cast<float>(v.cy) * s};
                const Vector2 c2{static_cast<float>(v.cx1) * s, static_cast<float>(v.cy1) * s};
                const int n =
                    segmentsFor((c1 - pen).Magnitude() + (c2 - c1).Magnitude() + (to - c2).Magnitude());
                for (int k = 1; k <= n; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.f - t;
                    contours.back().push_back(pen * (u * u * u) + c1 * (3.f * u * u * t) +
                                              c2 * (3.f * u * t * t) + to * (t * t * t));
                }
                break;
            }
            default:
                break;
        }
        // Every segment starts where the previous one ended, so this has to run for each vertex
        // type.
        pen = to;
    }
    stbtt_FreeShape(&_impl->info, vertices);
    // The font repeats the first point at the end of each contour; the closing edge is implied here.
    for (auto& c : contours) {
        while (c.size() > 1 && (c.back() - c.front()).SqrMagnitude() < 1e-12f) c.pop_back();
    }
    // Fewer than three points enclose no area and could not be triangulated.
    std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
    return contours;
}

float Font::AdvanceEm(char32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * _impl->emScale;
}

// The order of the pair matters; a negative result draws the two characters together.
float Font::KernEm(char32_t left, char32_t right) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right))) *
           _impl->emScale;
}

float Font::CapHeightEm() const {
    return _impl->capHeight;
}
float Font::AscentEm() const {
    return _impl->ascent;
}
float Font::DescentEm() const {
    return _impl->descent;
}

// Measures the pen's travel, not the ink, so side bearings count. "AV" is the advance of A, the
// kerning of the pair and the advance of V; empty text gives 0.
float Font::TextWidthEm(const std::u32string& text) const {
    float w = 0.f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += AdvanceEm(text[i]);
        if (i + 1 < text.size()) w += KernEm(text[i], text[i + 1]);
    }
    return w;
}

// Works in two passes: the first places every glyph and finds the common ink box, the second draws
// into a bitmap of that size. Both must use the same scale and pen fraction, or a glyph would not
// match its measured box.
CoverageBitmap Font::RenderText(const std::u32string& text, float pixelHeight, int padding) const {
    const stbtt_fontinfo* info = &_impl->info;
    const float scale = stbtt_ScaleForPixelHeight(info, pixelHeight);
    // Converts em spacing to pixels. If ascent to descent spans 2400 units in a 2048-unit em, a
    // height of 48 gives scale 0.02 and 40.96 pixels per em.
    const float pxPerEm = scale / _impl->emScale;
    // Lay the glyphs out on a baseline first to find the ink box.
    struct Placed {
        char32_t cp;
        float x;
        int x0, y0, x1, y1;
    };
    std::vector<Placed> placed;
    float pen = 0.f;
    // Reversed limits that the first inked glyph replaces; if none does, maxX stays below minX and
    // marks the text as blank.
    int minX = 1 << 20, minY = 1 << 20, maxX = -(1 << 20), maxY = -(1 << 20);
    for (std::size_t i = 0; i < text.size(); ++i) {
        Placed p{text[i], pen, 0, 0, 0, 0};
        // The pen is split in two: at 12.3 the whole 12 shifts the box, and the remaining 0.3 goes
        // to the rasteriser so that spacing is not rounded to full pixels.
        const float frac = pen - std::floor(pen);
        stbtt_GetCodepointBitmapBoxSubpixel(info, static_cast<int>(text[i]), scale, scale, frac, 0.f, &p.x0,
                                            &p.y0, &p.x1, &p.y1);
        const int ox = static_cast<int>(std::floor(pen));
        // Blank glyphs leave the ink box alone but still move the pen.
        if (p.x1 > p.x0 && p.y1 > p.y0) {
            minX = std::min(minX, ox + p.x0);
            maxX = std::max(maxX, ox + p.x1);
            minY = std::min(minY, p.y0);
            maxY = std::max(maxY, p.y1);
        }
        placed.push_back(p);
        pen += AdvanceEm(text[i]) * pxPerEm;
        if (i + 1 < text.size()) pen += KernEm(text[i], text[i + 1]) * pxPerEm;
    }
    CoverageBitmap out;
    // Text without ink returns a bitmap of zero size with no alpha data.
    if (maxX <= minX) return out;
    out.width = maxX - minX + 2 * padding;
    out.height = maxY - minY + 2 * padding;
    out.alpha.assign(static_cast<std::size_t>(out.width * out.height), 0);
    std::vector<std::uint8_t> glyph;
    for (const Placed& p : placed) {
        const int w = p.x1 - p.x0, h = p.y1 - p.y0;
        if (w <= 0 || h <= 0) continue;
        glyph.assign(static_cast<std::size_t>(w * h), 0);
        const float frac = p.x - std::floor(p.x);
        stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), w, h, w, scale, scale, frac, 0.f,
                                          static_cast<int>(p.cp));
        // Moves the glyph from baseline coordinates into the bitmap: pen 12.3, x0 = 1, minX = -1
        // and padding 1 give column 12 + 1 + 1 + 1 = 15. Rows grow downwards here, so minY is the
        // top of the ink.
        const int ox = static_cast<int>(std::floor(p.x)) + p.x0 - minX + padding;
        const int oy = p.y0 - minY + padding;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                auto& dst = out.alpha[static_cast<std::size_t>((oy + y) * out.width + ox + x)];
                // Overlapping neighbours add up their coverage.
                dst = static_cast<std::uint8_t>(
                    std::min(255, dst + glyph[static_cast<std::size_t>(y * w + x)]));
            }
        }
    }
    return out;
}

}  // namespace BRELLIX::Content
