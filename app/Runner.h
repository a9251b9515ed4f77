// One run of the game: sets up the trace, the save store, the engine and the first scene, runs the
// frame loop until the time is up or someone quits, and tidies up. main() and the app tests call it.
#pragma once

#include <iosfwd>

#include "app/Options.h"
#include "engine/platform/MobileAds.h"

namespace app {

// Returns the process exit code (see ExitCode). `out` gets --dump-scene and --validate output,
// `err` problems and notes.
int Run(const Options& options, std::ostream& out, std::ostream& err);

// The program keeps only the engine assets made from the generated content, not the generated data
// itself (tests that run Main many times keep it, so it is made once).
void ForgetGeneratedContentAfterRegistration(bool forget);

// Drops the process's parsed scene and prefab files and returns the heap's free pages to the
// system; a window run calls it after the first frame of each loaded scene.
void ReleaseLoadingMemory();

// The simulated ad network for a run: headless, the viewer does what --ads says and the handlers run in
// lockstep with the frames; in a window the player closes the ads and the handlers run freely.
engine::MobileAdsSettings AdsSettings(AdsChoice choice, bool headless);

// Parses the command line and runs.
int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
