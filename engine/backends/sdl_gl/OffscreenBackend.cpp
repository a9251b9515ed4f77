/*
 * Passes platform calls through to an inner backend and adds screenshots after its Present. The
 * constructor sorts the requests into the schedule, and Present takes out those whose time has
 * come. Start brings up the inner backend, the context and the renderer in that order; Stop
 * releases them in reverse, as the renderer's GL objects need a living context.
 */
#include "engine/backends/sdl_gl/OffscreenBackend.h"

#include <system_error>

#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/SdlGlContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace engine::gl {

OffscreenBackend::OffscreenBackend(std::unique_ptr<engine::PlatformBackend> inner, WindowConfig config)
    : _inner(std::move(inner)), _config(std::move(config)) {
    for (const ScreenshotRequest& r : _config.screenshots) _schedule.Add(r);
}

OffscreenBackend::~OffscreenBackend() {
    _renderer.reset();
    _context.reset();
}

bool OffscreenBackend::Start(std::string& error) {
    if (!_inner->Start(error)) return false;
    ContextOptions options;
    options.offscreen = true;
    // Not the size of the pictures: Present passes Screen's size to Capture.
    options.width = 16;
    options.height = 16;
    _context = SdlGlContext::Create(options, error);
    if (!_context) {
        error = "screenshots need an offscreen OpenGL context: " + error;
        return false;
    }
    _renderer = std::make_unique<GlRenderer>();
    if (!_renderer->Init(_context->IsGles(), _config.samples, error)) return false;
    Log::Info("Offscreen renderer: " + _context->Describe());
    return true;
}

void OffscreenBackend::Present() {
    _inner->Present();
    // Without a renderer, as before Start or after Stop, only the inner backend presents.
    if (!_renderer) return;
    for (const ScreenshotRequest& r : _schedule.TakeDue(Time::UnscaledTimeAsDouble())) {
        std::filesystem::path p(r.path);
        // With an error code a failed directory does not throw; the write then fails and is
        // logged.
        std::error_code ec;
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        if (WritePng(r.path, _renderer->Capture(Screen::Width(), Screen::Height())))
            Log::Info("Screenshot written: " + r.path);
        else
            Log::Error("Screenshot could not be written: " + r.path);
    }
    _renderer->EndFrame();
}

void OffscreenBackend::Stop() {
    if (!_schedule.Empty())
        Log::Warning("The run ended before " + std::to_string(_schedule.Pending()) +
                     " screenshot(s) were due");
    _renderer.reset();
    _context.reset();
    _inner->Stop();
}

}  // namespace engine::gl
