// Registers every type scene data can name, the engine modules' and the game's, and lets the scene
// manager load scene files by name or path. The program, its tools and every test world that reads
// the game's data call this one function, so a new module's types are one added line here.
#pragma once

namespace BRELLIX {

// Idempotent; needs an Engine.
void RegisterSceneTypes();

}  // namespace BRELLIX
