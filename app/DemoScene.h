// The demo scene, built in code and registered as "Demo": a four-lane track, a rolling ball, a few
// letter balls and the word "SPELL" to collect. It is what a run shows until the game scene exists.
#pragma once

namespace app {

// Registers the "Demo" scene with the current engine's SceneManager (and the demo's type names).
void RegisterDemoScene();

}  // namespace app
