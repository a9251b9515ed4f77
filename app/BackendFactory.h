// Picks the platform backend for a run: the window backend when one is built in and the run is not
// headless, else the headless one (saying so when a window was wanted).
#pragma once

#include <memory>
#include <string>

#include "engine/platform/PlatformBackend.h"

namespace app {

// `note` is set to a one-line explanation when the run falls back to headless.
std::unique_ptr<engine::PlatformBackend> CreateBackend(bool headless, std::string& note);

}  // namespace app
