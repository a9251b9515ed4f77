/*
 * Turns the run's options into a windowed backend, a headless one, or an offscreen one wrapped
 * around a headless one. The short overload fills in default options and calls the full one, which
 * sets the screen size before it chooses. The note is cleared first and is filled only in a build
 * without window support.
 */
#include "app/BackendFactory.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/HeadlessBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"

#ifdef SPELL_HAS_WINDOW
#include "engine/backends/sdl_gl/OffscreenBackend.h"
#include "engine/backends/sdl_gl/SdlGlBackend.h"
#endif

namespace app {

std::unique_ptr<engine::PlatformBackend> CreateBackend(bool headless, std::string& note) {
    Options options;
    options.headless = headless;
    return CreateBackend(options, note);
}

std::unique_ptr<engine::PlatformBackend> CreateBackend(const Options& options, std::string& note,
                                                       std::ostream* benchReport) {
    note.clear();
    if (!benchReport) benchReport = &std::cerr;
    // Called only where a headless backend is really wanted, so a windowed run never makes one.
    // The report stream has been replaced by stderr above if it was null.
    auto headless = [&] { return std::make_unique<HeadlessBackend>(options.benchFrames, benchReport); };
    engine::Screen::SetSize(options.windowWidth, options.windowHeight);
#ifdef SPELL_HAS_WINDOW
    engine::gl::WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.benchFrames = options.benchFrames;
#ifdef __EMSCRIPTEN__
    // The page's ?msaa=N: the samples of the canvas's antialiasing (0 turns it off).
    if (const char* msaa = std::getenv("SPELL_MSAA"); msaa && *msaa) config.samples = std::atoi(msaa);
#endif
    config.saveDirectory = options.saveDir.empty() ? engine::PlayerPrefs::DefaultDirectory()
                                                   : std::filesystem::path(options.saveDir);
    for (const std::string& shot : options.screenshots) {
        engine::gl::ScreenshotRequest request;
        std::string error;
        if (engine::gl::ScreenshotSchedule::Parse(shot, request, error))
            config.screenshots.push_back(request);
    }
    if (!options.headless) return std::make_unique<engine::gl::SdlGlBackend>(std::move(config));
    // Counts the requests that were parsed, not the options given, so with none of them usable the
    // run gets the plain headless backend and no renderer.
    if (!config.screenshots.empty())
        return std::make_unique<engine::gl::OffscreenBackend>(headless(), std::move(config));
    return headless();
#else
    if (!options.headless) note = "spellrunner: this build has no window backend; running headless";
    // The note may already hold the message about the window; the line break then keeps the two
    // apart.
    if (!options.screenshots.empty())
        note += (note.empty() ? "" : "\n") + std::string("spellrunner: this build cannot take screenshots");
    return headless();
#endif
}

}  // namespace app
