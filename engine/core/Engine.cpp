/*
 * Owns the scheduler, lifecycle and scene services and drives them in a fixed order each frame.
 * Frame advances the shared Time values first, then runs pending starts, input, as many fixed
 * steps as the elapsed time calls for, updates, routines and the later phases, and ends with scene
 * changes, destroys and rendering. Other code joins in through AddPhase. Only one instance may
 * exist at a time, and Get reaches it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
Engine* s_current = nullptr;
}

Engine::Engine(EngineConfig config) : _config(config) {
    assert(!s_current && "only one Engine at a time");
    s_current = this;
    Time::Reset();
    Time::_fixedDelta = config.fixedDeltaTime;
    _scheduler = std::make_unique<engine::Scheduler>();
    _lifecycle = std::make_unique<Lifecycle>();
    _scenes = std::make_unique<engine::SceneManager>();
}

Engine::~Engine() {
    // Objects go first, while the services they unregister from still exist.
    _lifecycle->Shutdown();
    _scheduler.reset();
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) _services.erase(*it);
    _lifecycle.reset();
    _scenes.reset();
    s_current = nullptr;
}

Engine& Engine::Get() {
    assert(s_current && "no Engine exists");
    return *s_current;
}
bool Engine::Exists() { return s_current != nullptr; }

int Engine::AddPhase(Phase phase, std::function<void()> fn) {
    int token = ++_nextToken;
    _phases[static_cast<int>(phase)].push_back({token, std::move(fn)});
    return token;
}

// Searches the lists of all phases, because a token does not tell which phase it was given for.
void Engine::RemovePhase(int token) {
    for (auto& list : _phases) std::erase_if(list, [token](const PhaseFn& p) { return p.token == token; });
}

void Engine::RunPhase(Phase phase) {
    auto& list = _phases[static_cast<int>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i].fn();
}

void Engine::Frame(float dt) {
    _inFrame = true;
    // A negative dt becomes 0 and a long stall is cut to maxDeltaTime, so game time cannot leap.
    double unscaled = std::clamp(static_cast<double>(dt), 0.0, static_cast<double>(_config.maxDeltaTime));
    ++Time::_frameCount;
    Time::_unscaledDelta = unscaled;
    Time::_unscaledTime += unscaled;
    Time::_delta = unscaled * Time::_timeScale;
    Time::_time += Time::_delta;

    _lifecycle->RunPendingStarts();
    RunPhase(Phase::Input);

    _fixedAccumulator += Time::_delta;
    int maxSteps = std::max(1, static_cast<int>(_config.maxDeltaTime / Time::_fixedDelta + 1e-6));
    int steps = 0;
    // The tolerance lets a frame as long as one step run that step even when rounding leaves the
    // accumulator a hair short.
    while (_fixedAccumulator >= Time::_fixedDelta - 1e-7 && steps < maxSteps) {
        _fixedAccumulator -= Time::_fixedDelta;
        Time::_fixedTime += Time::_fixedDelta;
        Time::_inFixed = true;
        _lifecycle->RunHook(HookFixedUpdate);
        RunPhase(Phase::PhysicsStep);
        Time::_inFixed = false;
        ++steps;
    }
    // At the step cap, no more than one step of backlog is kept: with a step of 0.02 and 0.05 left
    // over, 0.02 stays and the rest is dropped.
    if (steps == maxSteps) _fixedAccumulator = std::min(_fixedAccumulator, static_cast<double>(Time::_fixedDelta));

    _lifecycle->RunHook(HookUpdate);
    _scheduler->RunRoutines();
    _scheduler->RunDelayedCalls();
    RunPhase(Phase::Tweens);
    _lifecycle->RunHook(HookLateUpdate);
    RunPhase(Phase::Animators);
    RunPhase(Phase::Particles);
    RunPhase(Phase::UILayout);
    _scenes->ProcessPending(true);
    _lifecycle->RunDestroys(Time::_time);
    RunPhase(Phase::Render);
    _inFrame = false;
}

void Engine::Quit() {
    if (_quitDone) return;
    // Set before the handlers run, so a Quit called from one of them returns at once.
    _quitDone = true;
    _quitRequested = true;
    for (Scene* s : _lifecycle->LoadedScenes()) {
        for (GameObject* r : std::vector<GameObject*>(s->RootObjects()))
            for (auto* c : r->GetComponentsInChildren<Component>(true)) c->OnApplicationQuit();
    }
}

}  // namespace engine
