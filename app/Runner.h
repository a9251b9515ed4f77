// One run of the game: sets up the trace, the save store, the engine and the first scene, runs the
// frame loop until the time is up or someone quits, and tidies up. main() and the app tests call it.
#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace app {

// Returns the process exit code (see ExitCode). `out` gets --dump-scene and --validate output,
// `err` problems and notes.
int Run(const Options& options, std::ostream& out, std::ostream& err);

// The program keeps only the engine assets made from the generated content, not the generated data
// itself (tests that run Main many times keep it, so it is made once).
void ForgetGeneratedContentAfterRegistration(bool forget);

// Parses the command line and runs.
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
