// The frame loop. One Engine exists at a time; it owns the scene layer's World (objects, routines,
// scene loading) and the per-engine services of the modules (tweens, physics, UI, audio...),
// created on first use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/World.h"

namespace engine {


// Where a module's work runs inside Engine::Frame, in this order.
enum class Phase {
    Input,        // input and UI events
    PhysicsStep,  // once per fixed step, after FixedUpdate: step, then contact and trigger hooks
    Tweens,
    Animators,
    Particles,
    UILayout,
    Render,
    Count
};

// Base of per-engine module state reachable through Engine::Service<T>().
class Service {
public:
    virtual ~Service() = default;
};

struct EngineConfig {
    float fixedDeltaTime = 1.f / 60.f;
    float maxDeltaTime = 1.f / 3.f;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // Runs one frame of `dt` real seconds (capped).
    void Frame(float dt);
    bool InFrame() const { return _world->InFrame(); }

    int AddPhase(Phase phase, std::function<void()> fn);
    void RemovePhase(int token);

    // Modules ask for their service per field read or per call, so each thread remembers the last
    // answer per type; the engine's serial tells a later engine's (or a dying one's) lookups apart.
    template <class S>
    S& Service() {
        struct Last {
            std::uint64_t serial = 0;
            S* service = nullptr;
        };
        static thread_local Last last;
        if (last.serial == _serial) return *last.service;
        S* found = nullptr;
        if (auto it = _services.find(typeid(S)); it != _services.end()) {
            found = static_cast<S*>(it->second.get());
        } else {
            auto s = std::make_unique<S>();
            found = s.get();
            _services.emplace(typeid(S), std::move(s));
            _serviceOrder.push_back(typeid(S));
        }
        last = {_serial, found};
        return *found;
    }
    template <class S>
    S* FindService() {
        auto it = _services.find(typeid(S));
        return it == _services.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    Lifecycle& Objects() { return _world->Objects(); }
    engine::Scheduler& Scheduler() { return _world->Scheduler(); }
    engine::SceneManager& Scenes() { return _world->Scenes(); }

    // Raises OnApplicationQuit on every component, once.
    void Quit();
    bool QuitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

private:
    void RunPhase(Phase phase);

    static std::uint64_t NextSerial();

    EngineConfig _config;
    std::uint64_t _serial = NextSerial();  // never 0, never reused
    std::unique_ptr<World> _world;
    std::unordered_map<std::type_index, std::unique_ptr<engine::Service>> _services;
    std::vector<std::type_index> _serviceOrder;
    struct PhaseFn {
        int token;
        std::function<void()> fn;
    };
    std::vector<PhaseFn> _phases[static_cast<int>(Phase::Count)];
    int _nextToken = 0;
    double _fixedAccumulator = 0.0;
    bool _quitRequested = false;
    bool _quitDone = false;
};

}  // namespace engine
