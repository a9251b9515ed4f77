#include "app/TypeRegistration.h"

#include "engine/audio/Register.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Register.h"
#include "game/content/ContentRegistry.h"
#include "game/core/GameTypes.h"

namespace app {

namespace {
// Marks an engine whose Resources already hold the generated content: registering it again would
// swap in fresh assets under objects that already use the first ones.
struct ContentInResources : engine::Service {};
}  // namespace

void RegisterAllTypes() {
    // Install registers the data module's own types and resolves scene names and files.
    engine::SceneLoader::Install();
    engine::RegisterPhysicsTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterAudioTypes();
    BRELLIX::RegisterGameTypes();
    // Scene data names generated meshes, materials, sprites and sounds by resource path, so they are
    // registered before anything is read or checked.
    engine::Engine& engine = engine::Engine::Get();
    if (!engine.FindService<ContentInResources>()) {
        engine.Service<ContentInResources>();
        BRELLIX::Content::ContentRegistry::RegisterAll();
    }
}

}  // namespace app
