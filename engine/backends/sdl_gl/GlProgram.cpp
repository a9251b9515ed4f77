#include "engine/backends/sdl_gl/GlProgram.h"

#include <vector>

namespace engine::gl {

namespace {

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
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(std::string_view vertex, std::string_view fragment, bool gles, std::string& error) {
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
    glLinkProgram(_id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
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

GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(_id, name);
    _uniforms.emplace(name, location);
    return location;
}

}  // namespace engine::gl
