// The browser build's answer to <epoxy/gl.h>: the renderer draws with the OpenGL ES 3.0 subset that
// WebGL 2 offers, whose functions emscripten links directly (no loader is needed), and asks the
// context what it is through the same queries libepoxy answers.
#pragma once

#include <GLES3/gl3.h>

#include <cstring>

// A desktop switch: WebGL multisamples through the context's antialias attribute instead, and the
// renderer never enables it on the web.
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

// What libepoxy says of a WebGL 2 context: OpenGL ES, version 3.0.
inline bool epoxy_is_desktop_gl() {
    return false;
}

inline int epoxy_gl_version() {
    return 30;
}

inline bool epoxy_has_gl_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (extension && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}
