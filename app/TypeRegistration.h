// Makes everything the game's scene data names known before a scene file is read or checked: every
// type (BRELLIX::RegisterSceneTypes) and the generated meshes, materials, sprites and sounds.
#pragma once

namespace app {

// Idempotent; needs an Engine.
void RegisterAllTypes();

}  // namespace app
