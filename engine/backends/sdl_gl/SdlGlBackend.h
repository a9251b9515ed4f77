// The desktop backend: an SDL window with the OpenGL renderer, SDL input and rumble, OpenAL sound
// (silent with one warning when there is no device), F11 for fullscreen, F12 for a screenshot,
// frames paced by vsync and the application's target frame rate.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/backends/sdl_gl/FrameStats.h"
#include "engine/backends/sdl_gl/ScreenshotSchedule.h"
#include "engine/backends/sdl_gl/SdlInput.h"
#include "engine/backends/sdl_gl/WindowConfig.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::gl {

class GlRenderer;
class SdlGlContext;

class SdlGlBackend : public engine::PlatformBackend {
public:
    explicit SdlGlBackend(WindowConfig config);
    ~SdlGlBackend() override;

    const char* Name() const override { return "window"; }
    bool IsHeadless() const override { return false; }
    bool Start(std::string& error) override;
    bool PollEvents() override;
    float NextFrameDelta() override;
    void Present() override;
    void Stop() override;

    // Where the next F12 picture goes.
    std::filesystem::path NextScreenshotPath() const;
    // The user's cache directory for linked programs; empty when neither XDG_CACHE_HOME nor HOME is
    // an absolute path.
    static std::filesystem::path DefaultProgramCache();

private:
    void UpdateSurface();
    void ToggleFullscreen();
    void WriteShot(const std::string& path, int width, int height);

    WindowConfig _config;
    std::unique_ptr<SdlGlContext> _context;
    std::unique_ptr<GlRenderer> _renderer;
    SdlInput _input;
    ScreenshotSchedule _schedule;
    FrameStats _stats;
    bool _screenshotKey = false;
    bool _started = false;
    bool _sdlEvents = false;
    int _frames = 0;
    int _width = 0, _height = 0;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _firstDelta = true;
};

}  // namespace engine::gl
