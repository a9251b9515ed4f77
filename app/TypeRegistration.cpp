#include "app/TypeRegistration.h"

#include "engine/audio/Register.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"
#include "game/content/ContentRegistry.h"
#include "game/core/GameTypes.h"

namespace app {

void RegisterAllTypes() {
    // Install registers the data module's own types and resolves scene names and files.
    engine::SceneLoader::Install();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    BRELLIX::RegisterGameTypes();
    // Scene data names generated meshes, materials, sprites and sounds by resource path, so they are
    // registered before anything is read or checked.
    BRELLIX::Content::ContentRegistry::RegisterAll();
}

}  // namespace app
