// The running application as the game sees it: target frame rate, quitting, opening an outside
// web address, product name and the platform the build presents itself as (Android, so the
// Android fields of the settings asset are the ones used).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

class Application {
public:
    static constexpr const char* DEFAULT_PRODUCT_NAME = "Spell Runner";

    // Frames per second the window loop aims for; -1 is the platform's default (the display's rate).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Ends the run: OnApplicationQuit reaches every component, then Quitting is raised and the
    // frame loop is told to stop. Only the first call does anything.
    static void Quit();
    static bool IsQuitting();
    // Raised once, when the application quits. Per engine, like every engine event.
    static Event<>& Quitting();

    // Opens an http or https address in the system browser by running xdg-open with the address as
    // its only argument (never through a shell). Anything else is refused with a warning. Returns
    // whether the launcher started.
    static bool OpenURL(std::string_view url);
    // http:// or https:// with a host, printable ASCII without spaces, at most 2048 characters.
    static bool IsOpenableUrl(std::string_view url);
    // Starts argv[0] with the arguments; tests put a recorder here. Null restores the real one.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void SetLauncher(Launcher launcher);
    // The real launcher: posix_spawnp without a shell; the child is reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);

    static std::string ProductName();
    static void SetProductName(std::string name);
    static std::string Version();
    static RuntimePlatform Platform() { return RuntimePlatform::Android; }
    static bool IsMobilePlatform() { return true; }
};

}  // namespace engine
