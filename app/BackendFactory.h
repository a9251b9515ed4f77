// Picks the platform backend for a run: the window backend when one is built in and the run is not
// headless, else the headless one (saying so when a window was wanted). A headless run that asks
// for screenshots gets the headless clock with an offscreen renderer beside it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/platform/PlatformBackend.h"

namespace app {

// `note` is set to a one-line explanation when the run falls back to headless.
std::unique_ptr<engine::PlatformBackend> CreateBackend(bool headless, std::string& note);
// The same from the whole command line: window size, screenshots, benchmark frames, save directory.
// Also sets the screen size, which headless layout reads too. A headless bench reports to
// `benchReport` (stderr when none is given).
std::unique_ptr<engine::PlatformBackend> CreateBackend(const Options& options, std::string& note,
                                                       std::ostream* benchReport = nullptr);

}  // namespace app
