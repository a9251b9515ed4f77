/*
 * Builds GL programs from shader sources and keeps linked binaries on disk to skip compiling on
 * later runs. Build first tries the cache file named by a hash of driver and sources; if that
 * fails it compiles, links and stores the result. Cache trouble never fails a build, it just costs
 * a compile. The cache directory is shared by all programs and must be set before the builds that
 * are to use it. Everything but the directory accessors needs a current GL context.
 */
#include "engine/backends/sdl_gl/GlProgram.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine::gl {

namespace {

// Prepends the version header, which GLSL wants first, so a body must not bring its own. Returns 0
// with `error` set when compiling fails.
GLuint Compile(GLenum stage, std::string_view body, bool gles, std::string& error) {
    std::string source = gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                              : "#version 330 core\n";
    source += body;
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log reads as an empty string when the driver gives none.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

// An empty path, the initial state, means caching is off.
std::filesystem::path& CacheDir() {
    static std::filesystem::path dir;
    return dir;
}

constexpr char MAGIC[4] = {'S', 'R', 'P', 'B'};
// Far above any of our programs' binaries (tens of kB); a bigger file is not ours.
constexpr std::uintmax_t MAX_BINARY = 8u << 20;

// Epoxy gives versions as major * 10 + minor, so 41 is OpenGL 4.1 and 30 is ES 3.0, the versions
// that brought program binaries into core. A driver may still offer no binary format, hence the
// count.
bool CanCache() {
    if (!(epoxy_is_desktop_gl()
              ? epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")
              : epoxy_gl_version() >= 30))
        return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

// The cache file of a program: FNV-1a over the driver's name and version and both sources, so a
// changed shader or another driver never meets an old binary.
std::filesystem::path CacheFile(std::string_view vertex, std::string_view fragment, bool gles) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::string_view text) {
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xffu) * 1099511628211ull;  // a separator, so ("ab", "c") differs from ("a", "bc")
    };
    for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        mix(s ? s : "");
    }
    // The sources lack the version header that Compile adds, so the flavour has to enter the hash
    // by itself.
    mix(gles ? "es" : "core");
    mix(vertex);
    mix(fragment);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return CacheDir() / name;
}

}  // namespace

void GlProgram::SetCacheDirectory(std::filesystem::path directory) {
    CacheDir() = std::move(directory);
}

const std::filesystem::path& GlProgram::CacheDirectory() {
    return CacheDir();
}

// Reads a file as Store writes it: four magic bytes, the driver's format number, then the binary.
// Returns true with a linked program in `_id`, or false with `_id` still 0, so that Build can go
// on to compile.
bool GlProgram::Load(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size <= sizeof MAGIC + sizeof(GLenum) || size > MAX_BINARY) return false;
    std::ifstream in(file, std::ios::binary);
    char magic[sizeof MAGIC] = {};
    GLenum format = 0;
    in.read(magic, sizeof magic);
    in.read(reinterpret_cast<char*>(&format), sizeof format);
    if (!in || std::char_traits<char>::compare(magic, MAGIC, sizeof MAGIC) != 0) return false;
    std::vector<char> binary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file whose length changed between the size check and the read.
    if (binary.size() != size - sizeof MAGIC - sizeof format) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    std::vector<GLint> known(static_cast<size_t>(formats));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, known.data());
    // Asked first because glProgramBinary raises a GL error for a format the driver does not list.
    if (std::find(known.begin(), known.end(), static_cast<GLint>(format)) == known.end()) return false;
    _id = glCreateProgram();
    glProgramBinary(_id, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint ok = 0;
    // The driver may refuse a binary even in a known format; the link status tells.
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok) return true;
    // A refused binary is no error of the frame's: it is compiled instead.
    while (glGetError() != GL_NO_ERROR) {
    }
    glDeleteProgram(_id);
    _id = 0;
    return false;
}

// Saves the linked program for later runs. Failures are dropped silently, since the program in
// hand works without the file.
void GlProgram::Store(const std::filesystem::path& file) const {
    GLint length = 0;
    glGetProgramiv(_id, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(_id, length, &written, &format, binary.data());
    if (written <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed into place, so a run starting meanwhile never reads half a file.
    std::filesystem::path part = file;
    // The part file sits in the same directory, as a rename cannot cross file systems.
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(MAGIC, sizeof MAGIC);
        out.write(reinterpret_cast<const char*>(&format), sizeof format);
        out.write(binary.data(), written);
        if (!out) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // The inner block has closed the stream by now, so its buffer is written out before the file
    // takes its final name, replacing any earlier one.
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(std::string_view vertex, std::string_view fragment, bool gles, std::string& error) {
    // Build may be called again on the same object: the old program goes first, and its uniform
    // locations with it, as they mean nothing in the new one.
    if (_id) glDeleteProgram(_id);
    _id = 0;
    _fromCache = false;
    _uniforms.clear();
    const bool cache = !CacheDir().empty() && CanCache();
    const std::filesystem::path file = cache ? CacheFile(vertex, fragment, gles) : std::filesystem::path();
    if (cache && Load(file)) {
        _fromCache = true;
        return true;
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, gles, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, gles, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    // Attribute slots are fixed so every vertex layout binds the same way in every program.
    glBindAttribLocation(_id, 0, "aPosition");
    glBindAttribLocation(_id, 1, "aNormal");
    glBindAttribLocation(_id, 2, "aUv");
    glBindAttribLocation(_id, 3, "aColor");
    // Both this hint and the attribute slots take effect at linking, so they must come before
    // glLinkProgram.
    if (cache) glProgramParameteri(_id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(_id);
    // The shaders are still attached, so GL merely marks them and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok && cache) Store(file);
    if (ok) return true;
    GLint length = 0;
    glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(_id, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(_id);
    _id = 0;
    return false;
}

// Looks each name up once per build. A location of -1, for a uniform the program lacks, is
// remembered too; GL ignores values set at -1.
GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace engine::gl
