/*
 * Runs the game in an SDL window, tying together the GL context, renderer, input, sound and
 * screenshots. Start builds these in order of dependence and sets _started last; until then
 * PollEvents reports closed and Present does nothing. In a frame, PollEvents handles window
 * actions, NextFrameDelta stamps the frame's start in _lastFrame, and Present draws, captures,
 * swaps and waits relative to that stamp. UpdateSurface keeps the drawable size in _width and
 * _height, which rendering and captures share. Stop undoes whatever part of Start was reached.
 */
#include "engine/backends/sdl_gl/SdlGlBackend.h"

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <system_error>
#include <thread>

#include "engine/audio/AudioService.h"
#include "engine/backends/openal/OpenAlBackend.h"
#include "engine/backends/sdl_gl/GlProgram.h"
#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/SdlGlContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"

namespace engine::gl {

SdlGlBackend::SdlGlBackend(WindowConfig config) : _config(std::move(config)) {
#if defined(__GLIBC__)
    // One heap for every thread. The driver starts a few dozen threads (rasteriser, shader
    // compilers) and start-up's content thread; each one's own heap keeps its freed pages and
    // start-up's scratch, about 9 MB resident in all. Made before any of those threads exists.
    mallopt(M_ARENA_MAX, 1);
#endif
    for (const ScreenshotRequest& r : _config.screenshots) _schedule.Add(r);
}

// Covers a run that was never stopped or whose Start failed halfway. After an explicit Stop, the
// cleared flags and pointers keep things from being released twice.
SdlGlBackend::~SdlGlBackend() {
    Stop();
}

std::filesystem::path SdlGlBackend::DefaultProgramCache() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // XDG_CACHE_HOME wins over HOME. Unset, empty or relative values are passed over, since a
    // relative one would depend on the working directory.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "spellrunner" / "programs";
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "spellrunner" / "programs";
    return {};
}

bool SdlGlBackend::Start(std::string& error) {
    // Touches are read as fingers; SDL's mouse copies of them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    // Noted at once, so Stop releases the subsystems even if a later step fails.
    _sdlEvents = true;
    ContextOptions options;
    options.width = _config.width;
    options.height = _config.height;
    // With smoothed edges the window itself is asked for neither multisampling nor a depth buffer.
    // The renderer's Init gets the same sample count through options.samples.
    options.samples = _config.smoothEdges ? 0 : _config.samples;
    options.depth = !_config.smoothEdges;
    options.title = Application::ProductName();
    _context = SdlGlContext::Create(options, error);
    if (!_context) {
        error += " (a run without a display needs --headless)";
        return false;
    }
    // Set before the renderer's Init, so that programs built there already find the directory.
    GlProgram::SetCacheDirectory(_config.programCache.empty() ? DefaultProgramCache() : _config.programCache);
    _renderer = std::make_unique<GlRenderer>();
    if (!_renderer->Init(_context->IsGles(), options.samples, error)) return false;
    if (_config.smoothEdges && !_renderer->SmoothEdges(error)) return false;
    Log::Info("Window: " + _context->Describe() + (_renderer->SmoothsEdges() ? ", edges smoothed" : "") +
              ", ready " + std::to_string(static_cast<int>(FrameStats::SecondsSinceProcessStart() * 1000.0)) +
              " ms after process start");
    // Needs the context; gives Screen and the input their sizes before the first frame.
    UpdateSurface();
    _input.OpenControllers();

    const double soundFrom = FrameStats::SecondsSinceProcessStart();
    if (_config.sound) {
        std::string soundError;
        // A missing sound device does not fail the start; the reason goes into the warning.
        if (auto sound = al::OpenAlBackend::OpenDevice(soundError)) {
            Log::Info("Sound: " + sound->DeviceName() + " (opened in " +
                      std::to_string(
                          static_cast<int>((FrameStats::SecondsSinceProcessStart() - soundFrom) * 1000.0)) +
                      " ms)");
            Engine::Get().Service<AudioService>().SetBackend(std::move(sound));
        } else {
            Log::Warning("No sound (" + soundError + "); the game plays silently");
        }
    }
    // The device copies a clip's samples when it first plays it, and without one none are needed.
    if (Engine::Exists()) Engine::Get().Service<AudioService>().SetHandOverSamples(true);
    _started = true;
    return true;
}

// The window size and the drawable size in pixels can differ on high-density displays, for example
// 1280 by 720 against 2560 by 1440. The input is given both, while Screen and the renderer work in
// pixels.
void SdlGlBackend::UpdateSurface() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(_context->Window(), &windowWidth, &windowHeight);
    _context->DrawableSize(_width, _height);
    Screen::SetSize(_width, _height);
    _input.SetSurface(windowWidth, windowHeight, _width, _height);
}

void SdlGlBackend::ToggleFullscreen() {
    SDL_Window* window = _context->Window();
    // The desktop flag includes SDL's plain fullscreen bit, so either kind of fullscreen counts
    // and is switched back to a window.
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateSurface();
}

bool SdlGlBackend::PollEvents() {
    if (!_started) return false;
    SDL_Event event;
    bool open = true;
    // The queue is drained even after a quit, so the remaining events still reach the input.
    while (SDL_PollEvent(&event)) {
        switch (_input.Handle(event)) {
            case WindowAction::Quit:
                open = false;
                break;
            case WindowAction::ToggleFullscreen:
                ToggleFullscreen();
                break;
            case WindowAction::Screenshot:
                // Only noted here; Present takes the picture once the frame is drawn.
                _screenshotKey = true;
                break;
            case WindowAction::Resized:
                UpdateSurface();
                break;
            case WindowAction::None:
                break;
        }
    }
    // Zero means no limit. With 600, the poll after the 600th Present prints the summary and ends
    // the run.
    if (_config.benchFrames > 0 && _frames >= _config.benchFrames) {
        std::cerr << _stats.Summary(_width, _height) << '\n';
        open = false;
    }
    // Closing the window is the player quitting: the game hears OnApplicationQuit and Quitting.
    if (!open) Application::Quit();
    return open;
}

float SdlGlBackend::NextFrameDelta() {
    auto now = std::chrono::steady_clock::now();
    // The first frame has no predecessor to measure from, so it counts as 1/60 s.
    float dt = _firstDelta ? 1.f / 60.f : std::chrono::duration<float>(now - _lastFrame).count();
    _firstDelta = false;
    _lastFrame = now;
    _stats.BeginFrame();
    return dt;
}

std::filesystem::path SdlGlBackend::NextScreenshotPath() const {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path dir = _config.saveDirectory / "screenshots";
    std::filesystem::path path = dir / (std::string("spellrunner-") + stamp + ".png");
    // Names are exact to the second, so a second picture within the same second gets "-2", the
    // next "-3", and no existing file is overwritten.
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = dir / (std::string("spellrunner-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

void SdlGlBackend::WriteShot(const std::string& path, int width, int height) {
    std::filesystem::path p(path);
    // The error code keeps a failed directory from throwing; the failed write is logged instead.
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    Image8 image = _renderer->Capture(width, height);
    if (WritePng(path, image))
        Log::Info("Screenshot written: " + path);
    else
        Log::Error("Screenshot could not be written: " + path);
}

void SdlGlBackend::Present() {
    if (!_started) return;
    _renderer->Render(_width, _height);
    // Closed before the captures, the swap and the wait below.
    _stats.EndFrame();
    ++_frames;
    for (const ScreenshotRequest& r : _schedule.TakeDue(Time::UnscaledTimeAsDouble()))
        WriteShot(r.path, _width, _height);
    if (_screenshotKey) {
        // Cleared first, so one key press gives one picture; several presses between two frames
        // also give one.
        _screenshotKey = false;
        WriteShot(NextScreenshotPath().string(), _width, _height);
    }
    _context->Swap();
    _stats.FirstFramePresented();
    _renderer->EndFrame();
    // Vsync paces at the display's rate; a lower target frame rate waits out the rest.
    int target = Application::TargetFrameRate();
    if (target > 0) {
        // Measured from the frame's start, not from here: a target of 50 ends the wait 20 ms after
        // NextFrameDelta. If that moment has passed, sleep_until returns at once.
        auto next = _lastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(1.0 / target));
        std::this_thread::sleep_until(next);
    }
}

void SdlGlBackend::Stop() {
    // A start that failed gives no such warning, as no frame could have been taken.
    if (_started && !_schedule.Empty())
        Log::Warning("The run ended before " + std::to_string(_schedule.Pending()) +
                     " screenshot(s) were due");
    // The sound device is detached first, and only if the engine still exists to hold the service.
    if (_started && Engine::Exists()) Engine::Get().Service<AudioService>().SetBackend(nullptr);
    _started = false;
    _input.CloseControllers();
    // The renderer goes before the context, because deleting its GL objects needs the context.
    _renderer.reset();
    _context.reset();
    GlProgram::SetCacheDirectory({});
    if (_sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    // Makes a second Stop, such as the destructor's, leave SDL's subsystem count alone.
    _sdlEvents = false;
}

}  // namespace engine::gl
