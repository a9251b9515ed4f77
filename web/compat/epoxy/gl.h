// The browser build's answer to <epoxy/gl.h>: the renderer draws with the OpenGL ES 3.0 subset that
// WebGL 2 offers, whose functions emscripten links directly (no loader is needed).
#pragma once

#include <GLES3/gl3.h>

// A desktop switch: WebGL multisamples through the context's antialias attribute instead, and the
// renderer never enables it on the web.
#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif
