#include "app/TypeRegistration.h"

#include "engine/runtime/Engine.h"
#include "game/content/ContentRegistry.h"
#include "game/core/SceneTypes.h"

namespace app {

namespace {
// Marks an engine whose Resources already hold the generated content: registering it again would
// swap in fresh assets under objects that already use the first ones.
struct ContentInResources : engine::Service {};
}  // namespace

void RegisterAllTypes() {
    BRELLIX::RegisterSceneTypes();
    // Scene data names generated meshes, materials, sprites and sounds by resource path, so they are
    // registered before anything is read or checked.
    engine::Engine& engine = engine::Engine::Get();
    if (!engine.FindService<ContentInResources>()) {
        engine.Service<ContentInResources>();
        BRELLIX::Content::ContentRegistry::RegisterAll();
    }
}

}  // namespace app
