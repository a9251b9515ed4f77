/*
 * Loads a TrueType font, bakes its glyphs into one GL texture per pixel size, and lays out text as
 * textured quads. Layout asks At for the atlas of the rounded size, wraps the text, then walks
 * each line with a pen. The measuring methods read the font tables directly and need no GL, while
 * At, Layout and the destruction of a baked atlas need a current context. A font must be loaded
 * first; without one, Layout returns no glyphs. Atlases are kept by size and the least recently
 * used one is dropped when the limit is reached.
 */
#include "engine/backends/sdl_gl/GlFontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/data/AssetRoot.h"
#include "engine/ui/TextLayout.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::gl {

namespace {
constexpr const char* SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::uint32_t REPLACEMENT = '?';
}  // namespace

// The font file mapped read-only: the outlines and tables of the few hundred glyphs the game draws
// are paged in as they are read, not the whole 0.7 MB file into the heap. Read into memory where
// mapping is refused.
struct GlFontAtlas::FontData {
    // Points into either the mapping or `copy`. stb_truetype keeps this pointer inside `info`, so
    // the bytes must live as long as the font is used.
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    void* mapped = nullptr;
    std::vector<unsigned char> copy;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Font units per em, so a size in pixels per em gives the scale.
    float EmScale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }

    // Returns false for a file that cannot be opened or is empty. The descriptor can be closed on
    // the way out because a mapping stays valid without it.
    bool Read(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_size <= 0) {
            ::close(fd);
            return false;
        }
        size = static_cast<std::size_t>(st.st_size);
        void* at = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            mapped = at;
            bytes = static_cast<const unsigned char*>(at);
        } else {
            copy.resize(size);
            std::size_t done = 0;
            while (done < size) {
                const ssize_t n = ::read(fd, copy.data() + done, size - done);
                if (n <= 0) break;
                // A read may deliver less than was asked for, so the loop goes on from where it
                // stopped; `size` then becomes the count really read.
                done += static_cast<std::size_t>(n);
            }
            copy.resize(done);
            size = done;
            bytes = copy.data();
        }
        ::close(fd);
        return size > 0;
    }
    ~FontData() {
        // Only a mapping needs explicit release; the heap copy frees itself.
        if (mapped) ::munmap(mapped, size);
    }
};

// One size's atlas, which owns its texture: erasing it from the map deletes the GL object, so a
// texture name handed out by Layout is good until its size is evicted or baked again.
struct GlFontAtlas::Baked {
    int size = 0;
    GLuint texture = 0;
    int width = 0, height = 0;
    // Entry i describes character FIRST_CHAR + i, so 'A' (65) is entry 33.
    std::vector<stbtt_packedchar> chars;
    ~Baked() {
        if (texture) glDeleteTextures(1, &texture);
    }
};

// Defined here, where FontData and Baked are complete types, because the unique_ptr members need
// that to destroy them.
GlFontAtlas::GlFontAtlas() = default;
GlFontAtlas::~GlFontAtlas() = default;

bool GlFontAtlas::LoadFile(const std::string& path) {
    // The new font is prepared aside and swapped in once it has parsed, so a failed load leaves
    // the current font and its atlases in place.
    auto font = std::make_unique<FontData>();
    if (!font->Read(path)) return false;
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes, offset)) return false;
    stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
    _font = std::move(font);
    _path = path;
    // The old atlases hold the previous font's glyphs; the recency list has to be emptied with
    // them, as At evicts by it.
    _baked.clear();
    _recent.clear();
    return true;
}

bool GlFontAtlas::Load(std::string& error) {
    std::filesystem::path shipped = AssetRoot() / "fonts" / "DejaVuSans-Bold.ttf";
    if (LoadFile(shipped.string()) || LoadFile(SYSTEM_FONT)) return true;
    error = "no readable font at " + shipped.string() + " or " + SYSTEM_FONT;
    return false;
}

// Turns UTF-8 into code points the atlas can hold. Anything outside 32 to 255 becomes '?', except
// '\n', which passes through for line splitting. The lead byte gives the number of continuation
// bytes, each adding six bits: C3 A9 gives 3 * 64 + 41 = 233, 'é'.
std::vector<std::uint32_t> GlFontAtlas::Decode(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07u;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0Fu;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1Fu;
            extra = 1;
        } else if (c >= 0x80) {
            // A continuation byte with no lead byte before it.
            cp = REPLACEMENT;
        }
        ++i;
        // The bound on `i` ends a sequence cut off by the end of the text.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
        if (cp != '\n' && (cp < FIRST_CHAR || cp >= FIRST_CHAR + CHAR_COUNT)) cp = REPLACEMENT;
        out.push_back(cp);
    }
    return out;
}

// Sums the unrounded advances and kerning that Layout also applies to its pen, so alignment and
// wrapping agree with what is drawn. Any change to one must be made in the other.
float GlFontAtlas::LineWidth(std::string_view text, float pixelSize) const {
    if (!_font) return 0.f;
    const float scale = _font->EmScale(pixelSize);
    float width = 0.f;
    std::uint32_t previous = 0;
    for (std::uint32_t cp : Decode(text)) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&_font->info, static_cast<int>(cp), &advance, &bearing);
        if (previous)
            width += static_cast<float>(stbtt_GetCodepointKernAdvance(
                         &_font->info, static_cast<int>(previous), static_cast<int>(cp))) *
                     scale;
        width += static_cast<float>(advance) * scale;
        previous = cp;
    }
    return width;
}

float GlFontAtlas::LineHeight(float pixelSize, float lineSpacing) const {
    if (!_font) return pixelSize;
    const float scale = _font->EmScale(pixelSize);
    // stb_truetype gives the descent as a negative number, so subtracting it adds the depth below
    // the baseline.
    return static_cast<float>(_font->ascent - _font->descent + _font->lineGap) * scale * lineSpacing;
}

std::vector<std::string> GlFontAtlas::WrapLines(std::string_view text, float pixelSize, float width,
                                                bool wrap) const {
    // The wrapping itself is shared code, which measures through this object as a FontMetrics.
    return TextLayout::WrapLines(*this, text, pixelSize, width, wrap);
}

int GlFontAtlas::BestFitSize(TextLayoutRequest request, int minSize, int maxSize, float unitToPixel) const {
    return TextLayout::BestFitSize(*this, request.text, request.width, request.height, request.wrap,
                                   request.lineSpacing, minSize, maxSize, unitToPixel);
}

GlFontAtlas::Baked& GlFontAtlas::At(int pixelSize, bool latin1) {
    // Moves the size to the front before any eviction, so the entry at the back is the oldest
    // baked size and not the one being asked for.
    _recent.remove(pixelSize);
    _recent.push_front(pixelSize);
    auto it = _baked.find(pixelSize);
    if (it != _baked.end()) {
        // An atlas with the full set also serves plain ASCII requests, so it is never baked down
        // again.
        if (!latin1 || it->second->chars.size() == CHAR_COUNT) return *it->second;
        // Baked again with the accented letters, the first time this size is asked for one.
        _baked.erase(it);
    }
    while (_baked.size() >= MAX_SIZES) {
        _baked.erase(_recent.back());
        _recent.pop_back();
    }
    // Most sizes only ever draw plain ASCII: under half the glyphs, under half the atlas.
    const int count = latin1 ? CHAR_COUNT : ASCII_COUNT;
    auto baked = std::make_unique<Baked>();
    baked->size = pixelSize;
    baked->chars.resize(static_cast<size_t>(count));
    const float cell = static_cast<float>(pixelSize) + 2.f;
    // Guesses the first side from the glyph cells at three quarters of their area. Size 14 with 95
    // glyphs needs 16 * 16 * 0.75 * 95 = 18240 texels; 128 * 128 is 16384, so the side becomes
    // 256.
    int side = 64;
    while (static_cast<float>(side * side) < cell * cell * 0.75f * static_cast<float>(count)) side *= 2;
    std::vector<unsigned char> pixels;
    // Doubles the side and packs afresh until every glyph fits, stopping at 4096 in any case.
    for (;; side *= 2) {
        pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
        stbtt_pack_context pack;
        // One texel of padding keeps linear filtering from picking up a neighbouring glyph.
        if (!stbtt_PackBegin(&pack, pixels.data(), side, side, 0, 1, nullptr)) continue;
        stbtt_PackSetOversampling(&pack, 1, 1);
        // STBTT_POINT_SIZE makes the packer scale by the em square, as EmScale does. A plain size
        // would mean ascent-to-descent height, and the glyphs would not match the measured
        // advances.
        int ok = stbtt_PackFontRange(&pack, _font->bytes, 0,
                                     STBTT_POINT_SIZE(static_cast<float>(pixelSize)), FIRST_CHAR, count,
                                     baked->chars.data());
        stbtt_PackEnd(&pack);
        if (ok || side >= 4096) break;
    }
    // The packer fills rows from the top; the texture keeps only the rows it used. A whole square
    // was up to four times the glyphs' area, which took 5.5 MB for the start screen's sizes.
    int used = 1;
    // The extra row keeps the padding below the lowest glyph.
    for (const stbtt_packedchar& c : baked->chars) used = std::max(used, static_cast<int>(c.y1) + 1);
    baked->width = side;
    baked->height = std::min(side, used);
    glGenTextures(1, &baked->texture);
    glBindTexture(GL_TEXTURE_2D, baked->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, baked->width, baked->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Unpack alignment is context-wide state, so GL's default is put back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // With no mipmaps uploaded, GL's default minifying filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Taken before the move; the object stays at the same address when the map takes over the
    // pointer.
    Baked& ref = *baked;
    _baked.emplace(pixelSize, std::move(baked));
    return ref;
}

std::vector<LaidGlyph> GlFontAtlas::Layout(const TextLayoutRequest& request, GLuint& texture) {
    std::vector<LaidGlyph> glyphs;
    texture = 0;
    if (!_font || request.text.empty()) return glyphs;
    // Glyphs are baked at whole sizes from 4 to 256, so all the measuring below uses this size and
    // not the requested fraction.
    const int size = std::clamp(static_cast<int>(std::lround(request.pixelSize)), 4, 256);
    const auto px = static_cast<float>(size);
    // Every character past '~' is DEL or takes more than one byte in UTF-8.
    const bool latin1 = std::any_of(request.text.begin(), request.text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= FIRST_CHAR + ASCII_COUNT; });
    Baked& baked = At(size, latin1);
    texture = baked.texture;
    const float scale = _font->EmScale(px);
    const float ascent = static_cast<float>(_font->ascent) * scale;
    const float descent = static_cast<float>(_font->descent) * scale;
    const float lineHeight = LineHeight(px, request.lineSpacing);

    std::vector<std::string> lines = WrapLines(request.text, px, request.width, request.wrap);
    if (request.truncate) {
        // Whole lines only; the first is always kept so a tight rectangle still shows something.
        size_t fit = static_cast<size_t>(
            std::max(1.f, std::floor((request.height - (ascent - descent)) / lineHeight + 1.f)));
        if (lines.size() > fit) lines.resize(fit);
    }
    // The first line takes its full glyph height and each further one adds a line height.
    const float block = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
    const float row = AnchorRow(request.alignment);  // 0 top, 0.5 middle, 1 bottom
    const float column = AnchorColumn(request.alignment);
    // y runs upwards. For height 100 and block 40, top is 100 at row 0, 70 at row 0.5 and 40 at
    // row 1.
    const float top = request.height - (request.height - block) * row;
    // The baseline starts on a whole pixel and moves by whole pixels, which keeps texels aligned
    // with the screen.
    float baseline = std::round(top - ascent);
    for (const std::string& line : lines) {
        float lineWidth = LineWidth(line, px);
        float pen = std::round((request.width - lineWidth) * column);
        std::uint32_t previous = 0;
        for (std::uint32_t cp : Decode(line)) {
            if (previous)
                pen += static_cast<float>(stbtt_GetCodepointKernAdvance(
                           &_font->info, static_cast<int>(previous), static_cast<int>(cp))) *
                       scale;
            previous = cp;
            // '\n' has no entry in this table, so the lines must already be split at newlines.
            // Choosing `latin1` from the raw bytes above ensures that characters past '~' have
            // one.
            const stbtt_packedchar& c = baked.chars[cp - FIRST_CHAR];
            // Only the drawn position is rounded; the pen keeps its fraction so that errors do not
            // add up along the line.
            float x = std::round(pen);
            // A blank such as a space has an empty box: it gives no quad but still advances the
            // pen.
            if (c.x1 > c.x0) {
                LaidGlyph g;
                // Packed offsets are y-down from the baseline; our rectangle space is y-up.
                g.quad = {x + c.xoff, baseline - c.yoff2, c.xoff2 - c.xoff, c.yoff2 - c.yoff};
                g.s0 = static_cast<float>(c.x0) / static_cast<float>(baked.width);
                g.s1 = static_cast<float>(c.x1) / static_cast<float>(baked.width);
                // t0 belongs to the quad's lower edge and so takes y1, because the atlas stores
                // its top row first. The divisor is the trimmed height, not the square's side.
                g.t0 = static_cast<float>(c.y1) / static_cast<float>(baked.height);
                g.t1 = static_cast<float>(c.y0) / static_cast<float>(baked.height);
                glyphs.push_back(g);
            }
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(&_font->info, static_cast<int>(cp), &advance, &bearing);
            pen += static_cast<float>(advance) * scale;
        }
        baseline -= std::round(lineHeight);
    }
    return glyphs;
}

}  // namespace engine::gl
