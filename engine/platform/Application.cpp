/*
 * Holds the run-wide settings in one engine service and carries out quit and link requests.
 * OpenURL passes the address through IsOpenableUrl before any launcher sees it, then uses the
 * installed launcher or, without one, SpawnDetached. Both refused and attempted links are traced
 * with their result.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"

extern char** environ;

namespace engine {

namespace {

constexpr std::size_t MAX_URL_LENGTH = 2048;

struct ApplicationState : Service {
    int targetFrameRate = -1;
    bool quitting = false;
    Event<> quittingEvent;
    Application::Launcher launcher;
    std::string productName = Application::DEFAULT_PRODUCT_NAME;
};
ApplicationState& GetApplicationState() {
    return Engine::Get().Service<ApplicationState>();
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

int Application::TargetFrameRate() {
    return GetApplicationState().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates all become -1, so readers have one value to test for the default.
    GetApplicationState().targetFrameRate = fps <= 0 ? -1 : fps;
}

void Application::Quit() {
    ApplicationState& s = GetApplicationState();
    if (s.quitting) return;
    // Marked before the callbacks run, so a Quit called from one of them returns at the check
    // above instead of starting over.
    s.quitting = true;
    Engine::Get().Quit();
    s.quittingEvent.Raise();
    Engine::Get().RequestQuit();
}

bool Application::IsQuitting() {
    return GetApplicationState().quitting;
}
Event<>& Application::Quitting() {
    return GetApplicationState().quittingEvent;
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.size() > MAX_URL_LENGTH) return false;
    std::size_t hostStart;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    for (char c : url) {
        // Unsigned, so bytes from 0x80 up compare as large values whether or not plain char is
        // signed.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;  // controls, space, DEL and non-ASCII
    }
    return true;
}

bool Application::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser build opens links through its launcher instead.
    return false;
#else
    // The pointers refer into the strings of `argv`, which outlive the spawn call; the closing
    // null marks the end of the list for posix_spawnp.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks args[0] up in PATH and returns an error number, not -1 with errno.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return false;
    // waitpid blocks until the child ends, so it gets its own thread; without it the ended child
    // would stay a zombie. The pid is captured by value because the thread outlives this call.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
#endif
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused an address that is not a plain http or https link");
        Trace::Write(TraceKind::url, {{"url", url}, {"opened", false}});
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    ApplicationState& s = GetApplicationState();
    bool opened = s.launcher ? s.launcher(argv) : SpawnDetached(argv);
    // Success means only that the program started; its exit status is not looked at.
    if (!opened) Log::Warning("OpenURL could not start xdg-open");
    Trace::Write(TraceKind::url, {{"url", url}, {"opened", opened}});
    return opened;
}

void Application::SetLauncher(Launcher launcher) {
    GetApplicationState().launcher = std::move(launcher);
}

std::string Application::ProductName() {
    return GetApplicationState().productName;
}
void Application::SetProductName(std::string name) {
    GetApplicationState().productName = std::move(name);
}

std::string Application::Version() {
#ifdef SPELL_VERSION
    return SPELL_VERSION;
#else
    return "0.1.0";
#endif
}

}  // namespace engine
