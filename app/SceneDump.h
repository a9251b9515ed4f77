// Turns the loaded scenes into JSON for --dump-scene: per object its name, active flag, tag, world
// position, components (registered type name and summary) and children. Hidden objects are left out.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace app {

nlohmann::ordered_json DumpObject(const engine::GameObject& go);
// {"scenes": [{"name": ..., "objects": [...]}, ...]} over every loaded scene with objects.
nlohmann::ordered_json DumpScenes();

}  // namespace app
