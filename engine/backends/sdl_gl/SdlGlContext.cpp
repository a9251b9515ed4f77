#include "engine/backends/sdl_gl/SdlGlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace engine::gl {

namespace {

struct Attempt {
    bool gles;
    int samples;
};

}  // namespace

std::unique_ptr<SdlGlContext> SdlGlContext::Create(const ContextOptions& options, std::string& error) {
    // Offscreen needs no display server at all; a window run picks SDL's usual driver.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // No display server named at all: say so before SDL's probing prints its own complaints. A
    // console driver is still there for whoever names it in SDL_VIDEODRIVER.
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
#ifdef __EMSCRIPTEN__
    // The browser's page is the display.
    const bool needsDisplayServer = false;
#else
    const bool needsDisplayServer = true;
#endif
    if (needsDisplayServer && !options.offscreen && !set("SDL_VIDEODRIVER") && !set("DISPLAY") &&
        !set("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display server SDL falls back to a driver that shows nothing; a window run that
    // nobody can see would go on for ever, so it is refused unless that driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!options.offscreen && driver &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error =
            std::string("no display: SDL found nothing to open a window on, only its ") + driver + " driver";
        return nullptr;
    }
    std::unique_ptr<SdlGlContext> self(new SdlGlContext());
    self->_offscreen = options.offscreen;
    // Offscreen frames are drawn into our own multisampled target, so the window needs none.
    const int wanted = options.offscreen ? 0 : options.samples;
#ifdef __EMSCRIPTEN__
    // WebGL 2 is OpenGL ES 3.0; multisampling is the context's antialias attribute.
    const Attempt attempts[] = {{true, wanted}, {true, 0}};
#else
    const Attempt attempts[] = {{false, wanted}, {false, 0}, {true, wanted}, {true, 0}};
#endif
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depth ? 24 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples > 1 ? a.samples : 0);
        SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window) {
            error = std::string("SDL window: ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("OpenGL context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            continue;
        }
        self->_window = window;
        self->_context = context;
        self->_gles = a.gles;
        int samples = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        self->_samples = a.samples > 1 ? samples : 0;
        break;
    }
    if (!self->_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // (The browser paces the frames itself, once per display refresh.)
    self->SetVsync(options.vsync && !options.offscreen);
#endif
#ifndef __EMSCRIPTEN__
    // WebGL has no such switch (enabling it is an error there); its antialias attribute is set above.
    if (self->_samples > 1) glEnable(GL_MULTISAMPLE);
#endif
    error.clear();
    return self;
}

SdlGlContext::~SdlGlContext() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlGlContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void SdlGlContext::Swap() {
    SDL_GL_SwapWindow(_window);
}

void SdlGlContext::SetVsync(bool on) {
    // Adaptive vsync first (tears rather than stalls when a frame is late), then plain.
    _vsync = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!on) SDL_GL_SetSwapInterval(0);
}

std::string SdlGlContext::Describe() const {
    auto text = [](GLenum e) {
        const auto* s = reinterpret_cast<const char*>(glGetString(e));
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION) +
           (_samples > 1 ? ", " + std::to_string(_samples) + "x MSAA" : "");
}

}  // namespace engine::gl
