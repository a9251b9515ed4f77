#include "app/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace app {

namespace {

std::function<bool()> s_frame;
std::function<int()> s_finish;
bool s_first = true;

void OneFrame() {
    if (s_frame()) {
        if (s_first) {
            s_first = false;
            // The page keeps its loading screen up until the first frame is drawn.
            EM_ASM(if (Module.spellFirstFrame) Module.spellFirstFrame(););
        }
        return;
    }
    emscripten_cancel_main_loop();
    const int code = s_finish();
    std::cout << "spellrunner: exit " << code << std::endl;
    EM_ASM(
        {
            if (Module.spellExit) Module.spellExit($0);
        },
        code);
}

}  // namespace

void RunBrowserFrames(std::function<bool()> frame, std::function<int()> finish) {
    s_frame = std::move(frame);
    s_finish = std::move(finish);
    // 0: at the display's rate (requestAnimationFrame); true: leave the caller's stack as it is.
    emscripten_set_main_loop(OneFrame, 0, true);
    __builtin_unreachable();
}

void ConnectBrowser() {
    engine::PlayerPrefs::SetOnDurableWrite([] { EM_ASM(if (Module.spellSaveSync) Module.spellSaveSync();); });
    // The launcher gets the desktop opener's command line; the address is its last word.
    engine::Application::SetLauncher([](const std::vector<std::string>& argv) {
        if (argv.empty()) return false;
        const std::string& url = argv.back();
        return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; },
                          url.c_str()) != 0;
    });
}

}  // namespace app
#endif
