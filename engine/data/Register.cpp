#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"

namespace engine {

void RegisterDataTypes() {
    // The Transform is never listed under "components": its pose is the object's own
    // position/rotation/scale keys. Registering it lets references name it.
    Registry::Add<Transform>("Transform").NotAddable();
}

}  // namespace engine
