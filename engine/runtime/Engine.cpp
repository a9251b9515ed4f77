/*
 * Drives the game one frame at a time: Frame advances the clock, then runs component hooks,
 * scheduled work and the registered phase functions in a fixed order over the World it owns.
 * Modules join in through AddPhase, which returns the token RemovePhase needs. The constructor and
 * destructor set and clear the instance that Get returns, so engines can follow one another but
 * not overlap.
 */
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
Engine* s_current = nullptr;
}

Engine::Engine(EngineConfig config) : _config(config) {
    assert(!s_current && "only one Engine at a time");
    s_current = this;
    Time::Reset();
    Time::_fixedDelta = config.fixedDeltaTime;
    _world = std::make_unique<World>();
}

Engine::~Engine() {
    // Objects go first, while the services they unregister from still exist.
    _world->Shutdown();
    // Each slot is cleared before its service goes, so a destructor looking it up finds nothing, as
    // the map does.
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) {
        _serviceSlots[it->slot] = nullptr;
        // Newest first: a service made inside another's constructor entered the list before it, so
        // the outer one goes while the inner one still exists.
        _services.erase(it->type);
    }
    _world.reset();
    s_current = nullptr;
}

Engine& Engine::Get() {
    assert(s_current && "no Engine exists");
    return *s_current;
}
bool Engine::Exists() { return s_current != nullptr; }

// Numbers belong to the process, not to one engine, so a later Engine reuses them and may hold
// null slots for types it has not created.
std::size_t Engine::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

int Engine::AddPhase(Phase phase, std::function<void()> fn) {
    int token = ++_nextToken;
    _phases[static_cast<int>(phase)].push_back({token, std::move(fn)});
    return token;
}

void Engine::RemovePhase(int token) {
    for (auto& list : _phases) std::erase_if(list, [token](const PhaseFn& p) { return p.token == token; });
}

void Engine::RunPhase(Phase phase) {
    auto& list = _phases[static_cast<int>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i].fn();
}

void Engine::Frame(float dt) {
    _world->SetInFrame(true);
    Lifecycle& lifecycle = _world->Objects();
    engine::Scheduler& scheduler = _world->Scheduler();
    double unscaled = std::clamp(static_cast<double>(dt), 0.0, static_cast<double>(_config.maxDeltaTime));
    ++Time::_frameCount;
    Time::_unscaledDelta = unscaled;
    Time::_unscaledTime += unscaled;
    Time::_delta = unscaled * Time::_timeScale;
    Time::_time += Time::_delta;

    lifecycle.RunPendingStarts();
    RunPhase(Phase::Input);

    _fixedAccumulator += Time::_delta;
    // With the default 1/3 and 1/60 this is 20; the small addend keeps a quotient just under a
    // whole number from being cut to one less.
    int maxSteps = std::max(1, static_cast<int>(_config.maxDeltaTime / Time::_fixedDelta + 1e-6));
    int steps = 0;
    while (_fixedAccumulator >= Time::_fixedDelta - 1e-7 && steps < maxSteps) {
        _fixedAccumulator -= Time::_fixedDelta;
        Time::_fixedTime += Time::_fixedDelta;
        Time::_inFixed = true;
        lifecycle.RunHook(HookFixedUpdate);
        RunPhase(Phase::PhysicsStep);
        Time::_inFixed = false;
        ++steps;
    }
    // At the cap the backlog is cut to one step so it can't grow from frame to frame: at time
    // scale 4 a 1/3 s frame asks for 80 steps, runs 20 and keeps one of the other 60.
    if (steps == maxSteps) _fixedAccumulator = std::min(_fixedAccumulator, static_cast<double>(Time::_fixedDelta));

    lifecycle.RunHook(HookUpdate);
    scheduler.RunRoutines();
    scheduler.RunDelayedCalls();
    RunPhase(Phase::Tweens);
    lifecycle.RunHook(HookLateUpdate);
    RunPhase(Phase::Animators);
    RunPhase(Phase::Particles);
    RunPhase(Phase::UILayout);
    _world->Scenes().ProcessPending(true);
    lifecycle.RunDestroys(Time::_time);
    RunPhase(Phase::Render);
    _world->SetInFrame(false);
}

void Engine::Quit() {
    if (_quitDone) return;
    // Set before the hooks run, so an OnApplicationQuit that calls Quit again returns at once.
    _quitDone = true;
    _quitRequested = true;
    for (Scene* s : _world->Objects().LoadedScenes()) {
        for (GameObject* r : std::vector<GameObject*>(s->RootObjects()))
            for (auto* c : r->GetComponentsInChildren<Component>(true)) c->OnApplicationQuit();
    }
}

}  // namespace engine
