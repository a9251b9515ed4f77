/*
 * Enters the light in the render service while it is enabled and takes its direction from the
 * transform.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderService.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 Light::Direction() const {
    return transform()->Forward();
}

void Light::OnEnable() {
    Engine::Get().Service<RenderService>().Add(this);
}
void Light::OnDisable() {
    Engine::Get().Service<RenderService>().Remove(this);
}

std::string Light::DumpSummary() const {
    // Indexed by the LightType value, so the names must keep the enum's order.
    static const char* names[] = {"directional", "point", "spot"};
    return std::string(names[static_cast<int>(_type)]) + " intensity " + std::to_string(_intensity);
}

}  // namespace engine
