#include "app/TypeRegistration.h"

#include "engine/data/SceneLoader.h"

namespace app {

void RegisterAllTypes() {
    // Install registers the data module's own types and resolves scene names and files.
    engine::SceneLoader::Install();
}

}  // namespace app
