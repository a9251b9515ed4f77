// One linked GLSL program with its uniform locations looked up once. Sources are written in the
// common subset of GLSL 3.30 and GLSL ES 3.00; the version line is prepended here.
#pragma once

#include <epoxy/gl.h>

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

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace engine::gl
