/*
 * Builds the scheduler, lifecycle and scene manager together and publishes the instance through
 * s_current. That pointer is set before they are built and cleared after the lifecycle and scene
 * manager are gone, so Get works throughout.
 */
#include "engine/scene/World.h"

#include <cassert>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
World* s_current = nullptr;
}

World::World() {
    assert(!s_current && "only one World at a time");
    s_current = this;
    _scheduler = std::make_unique<engine::Scheduler>();
    _lifecycle = std::make_unique<Lifecycle>();
    _scenes = std::make_unique<engine::SceneManager>();
}

World::~World() {
    _lifecycle.reset();
    _scenes.reset();
    s_current = nullptr;
}

World& World::Get() {
    assert(s_current && "no World exists");
    return *s_current;
}
bool World::Exists() { return s_current != nullptr; }

void World::Shutdown() {
    _lifecycle->Shutdown();
    // Dropped after the objects; Scheduler() must not be called from here on.
    _scheduler.reset();
}

}  // namespace engine
