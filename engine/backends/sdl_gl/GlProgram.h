// One linked GLSL program with its uniform locations looked up once. Sources are written in the
// common subset of GLSL 3.30 and GLSL ES 3.00; the version line is prepended here. With a program
// cache directory set, a linked program is kept there as the driver's binary and later runs load it
// instead of compiling: no compiler work at start-up, and on a software renderer about 6 MB less
// compiler state held for the rest of the run. A binary the driver refuses (another driver, a
// damaged file) is compiled again and replaced.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with `error` set when a stage does not compile or the program does not link.
    bool Build(std::string_view vertex, std::string_view fragment, bool gles, std::string& error);
    void Use() const { glUseProgram(_id); }
    GLuint Id() const { return _id; }
    // -1 for a uniform the program does not use (the driver may have optimised it away).
    GLint Uniform(const char* name);
    // True when the last Build loaded the program from the cache.
    bool FromCache() const { return _fromCache; }

    // Where built programs are kept between runs; empty (the default) keeps none. Process-wide:
    // the window sets it before its renderer builds programs.
    static void SetCacheDirectory(std::filesystem::path directory);
    static const std::filesystem::path& CacheDirectory();

private:
    bool Load(const std::filesystem::path& file);
    void Store(const std::filesystem::path& file) const;

    GLuint _id = 0;
    bool _fromCache = false;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace engine::gl
