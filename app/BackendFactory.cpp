#include "app/BackendFactory.h"

#include "app/HeadlessBackend.h"

namespace app {

std::unique_ptr<engine::PlatformBackend> CreateBackend(bool headless, std::string& note) {
    note.clear();
    // The window backend (engine/backends/sdl_gl with OpenAL sound) plugs in here when it is built.
    if (!headless) note = "spellrunner: this build has no window backend yet; running headless";
    return std::make_unique<HeadlessBackend>();
}

}  // namespace app
