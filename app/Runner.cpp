#include "app/Runner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <filesystem>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>

#include "app/AdOverlay.h"
#include "app/BackendFactory.h"
#include "app/Browser.h"
#include "app/KeyboardSubmit.h"
#include "app/SceneDump.h"
#include "app/TypeRegistration.h"
#include "app/bot/Autoplay.h"
#include "app/script/InputScript.h"
#include "app/script/InputScriptPlayer.h"
#include "engine/core/CompatThread.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/ValidateAssets.h"
#include "engine/platform/Application.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/content/ContentRegistry.h"

namespace app {

namespace {
bool s_forgetGeneratedContent = false;
}  // namespace

void ForgetGeneratedContentAfterRegistration(bool forget) {
    s_forgetGeneratedContent = forget;
}

void ReleaseLoadingMemory() {
    // The parsed files only speed up the next load of the same file; a window run loads a scene
    // now and then, and parsing it again then costs a few milliseconds against megabytes kept.
    engine::SceneLoader::ClearCache();
#if defined(__GLIBC__)
    // Loading's scratch and the files just dropped leave free pages inside the heap; hand them back.
    malloc_trim(0);
#endif
}

namespace {

// The trace file of a run and the log lines copied into it, both undone when the run ends.
class TraceSession {
public:
    ~TraceSession() {
        if (_sink) engine::Log::RemoveSink(_sink);
        if (_quietStderr) engine::Log::SetStderrLevel(engine::LogLevel::Info);
        if (_open) engine::Trace::Close();
    }
    // The lowest level of log line that the terminal shows during the run.
    engine::LogLevel StderrLevel() const {
        return _quietStderr ? engine::LogLevel::Warning : engine::LogLevel::Info;
    }
    bool Open(const std::string& path) {
        _open = engine::Trace::Open(path);
        // With the trace on the terminal, info lines would show twice; warnings still go to stderr.
        if (_open && path == "-") {
            engine::Log::SetStderrLevel(engine::LogLevel::Warning);
            _quietStderr = true;
        }
        return _open;
    }
    void CopyLog() {
        _sink = engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
            engine::Trace::Write(engine::TraceKind::log,
                                 {{"level", engine::ToString(level)}, {"text", text}});
        });
    }

private:
    bool _open = false;
    bool _quietStderr = false;
    int _sink = 0;
};

// Holds back the log lines of the first scene's load and then writes them to the run's error
// stream, so a scene that fails is told once, in the same place as the run's own messages.
class LoadLogRelay {
public:
    LoadLogRelay(std::ostream& err, engine::LogLevel shown) : _err(err), _shown(shown) {
        engine::Log::SetStderrEnabled(false);
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level >= _shown) _lines.push_back({level, std::string(text)});
        });
    }
    ~LoadLogRelay() {
        engine::Log::RemoveSink(_sink);
        engine::Log::SetStderrEnabled(true);
        for (const engine::LogLine& line : _lines)
            _err << '[' << engine::ToString(line.level) << "] " << line.text << '\n';
    }
    LoadLogRelay(const LoadLogRelay&) = delete;
    LoadLogRelay& operator=(const LoadLogRelay&) = delete;

private:
    std::ostream& _err;
    engine::LogLevel _shown;
    int _sink = 0;
    std::vector<engine::LogLine> _lines;
};

int Validate(std::ostream& out) {
    // Files are checked by building them the way the game would, which needs an engine.
    engine::Engine engine;
    RegisterAllTypes();
    std::vector<std::string> problems = engine::ValidateAssets();
    for (const std::string& p : problems) out << p << '\n';
    if (!problems.empty()) {
        out << "validate: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << '\n';
        return EXIT_INVALID_DATA;
    }
    out << "validate: no problems\n";
    return EXIT_OK;
}

// The frames of one run, from the first scene to the last frame; the engine lives inside.
int Play(const Options& options, const std::vector<InputStep>& steps, engine::PlatformBackend& backend,
         engine::LogLevel stderrLevel, std::ostream& out, std::ostream& err) {
    engine::Engine engine;
    InputScriptPlayer player(steps);
    player.Attach();
    std::unique_ptr<Autoplay> bot;
    if (options.autoplay) {
        bot = std::make_unique<Autoplay>(*options.autoplay, &out);
        bot->Attach();
    }
    KeyboardSubmit submit;
    submit.Attach();
    AdOverlay adOverlay;
    adOverlay.Attach();
    // A headless run has no sound device, so no one would hear the music; only this run is silent.
    struct Silence {
        explicit Silence(bool silent) { BRELLIX::Content::ContentRegistry::SetSilent(silent); }
        ~Silence() { BRELLIX::Content::ContentRegistry::SetSilent(false); }
    } silence(backend.IsHeadless());
    // The generated content is pure data: make it while the window and its driver come up (where
    // there are threads; elsewhere the first use makes it). Waited for when the run ends.
    auto content =
        std::async(engine::compat::PARALLEL_LAUNCH, [] { BRELLIX::Content::ContentRegistry::Library(); });
    std::string error;
    if (!backend.Start(error)) {
        err << "spellrunner: cannot start the " << backend.Name() << " backend: " << error << '\n';
        return 1;
    }
    const bool headless = backend.IsHeadless();
    if (headless) {
        // No desktop to show a page on, and a test run must not start browsers on the machine it runs on.
        engine::Application::SetLauncher([](const std::vector<std::string>&) {
            engine::Log::Info("Headless: no browser is started");
            return false;
        });
    }
    engine::MobileAds::SetSettings(AdsSettings(options.ads, headless));
    engine::Random::InitState(options.seed.value_or(headless ? 0 : std::random_device{}()));
    engine::PlayerPrefs::Open(options.saveDir.empty() ? engine::PlayerPrefs::DefaultDirectory()
                                                      : std::filesystem::path(options.saveDir));
#ifdef __EMSCRIPTEN__
    ConnectBrowser();
#endif

    RegisterAllTypes();
    if (s_forgetGeneratedContent) BRELLIX::Content::ContentRegistry::ForgetLibrary();
    bool loadFailed = false;
    // A window run lets go of what loading needed once the loaded scene's first frame is shown (its
    // Start methods have copied their prefabs by then). Headless runs are tests and the bot, which
    // load level after level and keep the parsed files for speed.
    bool releaseAfterFrame = false;
    engine::SceneManager::SceneLoaded().Subscribe([&releaseAfterFrame, headless](engine::Scene& scene) {
        releaseAfterFrame = !headless;
        engine::Trace::Write(engine::TraceKind::scene, {{"event", "loaded"}, {"name", scene.Name()}});
    });
    engine::SceneManager::SceneLoadFailed().Subscribe([&loadFailed](const std::string& name,
                                                                    const std::string& why) {
        loadFailed = true;
        engine::Trace::Write(engine::TraceKind::scene, {{"event", "failed"}, {"name", name}, {"error", why}});
    });

    int code = EXIT_OK;
    if (!engine::SceneManager::Exists(options.scene)) {
        err << "--scene: no scene named or stored at '" << options.scene << "'\n";
        code = EXIT_BAD_COMMAND_LINE;
    } else {
        {
            // The scene manager logs why a load failed; that line is the whole message.
            LoadLogRelay relay(err, stderrLevel);
            engine::SceneManager::LoadScene(options.scene);
        }
        if (loadFailed) code = EXIT_INVALID_DATA;
    }
    if (code == EXIT_OK) {
        // The bot ends its own run; the cap only stops one that got stuck.
        // A bench ends its own run too, after its frames.
        const double seconds = options.seconds.value_or(
            bot                                    ? Options::AUTOPLAY_SECONDS_PER_LEVEL * *options.autoplay
            : headless && options.benchFrames == 0 ? Options::HEADLESS_SECONDS
                                                   : std::numeric_limits<double>::infinity());
#ifdef __EMSCRIPTEN__
        // The browser calls each frame from its own loop, and this never returns: the rest of the run
        // (the verdict, the save store's close) happens in the last frame's callback.
        RunBrowserFrames(
            [&] {
                if (engine.QuitRequested() || engine::Time::UnscaledTimeAsDouble() >= seconds) return false;
                if (!backend.PollEvents()) return false;
                engine.Frame(backend.NextFrameDelta());
                backend.Present();
                if (releaseAfterFrame) {
                    releaseAfterFrame = false;
                    ReleaseLoadingMemory();
                }
                return true;
            },
            [&] {
                engine.Quit();
                int last = EXIT_OK;
                if (bot && !bot->AllWon()) {
                    if (!bot->Done()) err << "autoplay: the time ran out before the last result\n";
                    last = EXIT_LEVEL_LOST;
                }
                backend.Stop();
                engine::PlayerPrefs::Close();
                return last;
            });
#endif
        while (!engine.QuitRequested() && engine::Time::UnscaledTimeAsDouble() < seconds) {
            if (!backend.PollEvents()) break;
            engine.Frame(backend.NextFrameDelta());
            backend.Present();
            if (releaseAfterFrame) {
                releaseAfterFrame = false;
                ReleaseLoadingMemory();
            }
        }
        engine.Quit();
        if (options.dumpScene) out << DumpScenes().dump(2) << '\n';
        if (bot && !bot->AllWon()) {
            if (!bot->Done()) err << "autoplay: the time ran out before the last result\n";
            code = EXIT_LEVEL_LOST;
        }
    }
    backend.Stop();
    return code;
}

}  // namespace

engine::MobileAdsSettings AdsSettings(AdsChoice choice, bool headless) {
    engine::MobileAdsSettings settings;
    settings.fill = choice != AdsChoice::NoFill;
    settings.viewer = !headless                    ? engine::AdViewerChoice::Player
                      : choice == AdsChoice::Close ? engine::AdViewerChoice::Close
                                                   : engine::AdViewerChoice::Watch;
    settings.lockstep = headless;
    return settings;
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.validate) return Validate(out);

    std::vector<InputStep> steps;
    if (!options.inputFile.empty()) {
        InputScript script = InputScript::Load(options.inputFile);
        for (const std::string& e : script.Errors()) err << e << '\n';
        if (!script.Ok()) return EXIT_INVALID_DATA;
        steps = script.Steps();
    }

    std::string note;
    std::unique_ptr<engine::PlatformBackend> backend = CreateBackend(options, note, &err);
    if (!note.empty()) err << note << '\n';

    TraceSession trace;
    if (!options.traceFile.empty() && !trace.Open(options.traceFile)) {
        err << "--trace: cannot write " << options.traceFile << '\n';
        return EXIT_BAD_COMMAND_LINE;
    }
    trace.CopyLog();
    int code = Play(options, steps, *backend, trace.StderrLevel(), out, err);
    // Only now: components may still save while the engine tears the scene down.
    engine::PlayerPrefs::Close();
    return code;
}

int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::optional<int> code = ParseCommandLine(argc, argv, options, out, err)) return *code;
    try {
        return Run(options, out, err);
    } catch (const std::exception& e) {
        err << "spellrunner: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
