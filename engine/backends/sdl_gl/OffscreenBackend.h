// Screenshots for a run without a window: wraps the headless backend (its clock and its absence of
// sound) and, after each frame, renders the frames that were asked for into an offscreen GL
// context — SDL's offscreen video driver over EGL, so no display server is needed.
#pragma once

#include <memory>

#include "engine/backends/sdl_gl/ScreenshotSchedule.h"
#include "engine/backends/sdl_gl/WindowConfig.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::gl {

class GlRenderer;
class SdlGlContext;

class OffscreenBackend : public engine::PlatformBackend {
public:
    OffscreenBackend(std::unique_ptr<engine::PlatformBackend> inner, WindowConfig config);
    ~OffscreenBackend() override;

    const char* Name() const override { return _inner->Name(); }
    bool IsHeadless() const override { return _inner->IsHeadless(); }
    bool Start(std::string& error) override;
    bool PollEvents() override { return _inner->PollEvents(); }
    float NextFrameDelta() override { return _inner->NextFrameDelta(); }
    void Present() override;
    void Stop() override;

private:
    std::unique_ptr<engine::PlatformBackend> _inner;
    WindowConfig _config;
    ScreenshotSchedule _schedule;
    std::unique_ptr<SdlGlContext> _context;
    std::unique_ptr<GlRenderer> _renderer;
};

}  // namespace engine::gl
