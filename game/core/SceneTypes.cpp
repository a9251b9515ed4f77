#include "game/core/SceneTypes.h"

#include "engine/audio/Register.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"
#include "game/core/GameTypes.h"

namespace BRELLIX {

void RegisterSceneTypes() {
    // Install registers the data module's own types and resolves scene names and files.
    engine::SceneLoader::Install();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    RegisterGameTypes();
}

}  // namespace BRELLIX
