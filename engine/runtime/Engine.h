// The frame loop. One Engine exists at a time; it owns the scene layer's World (objects, routines,
// scene loading) and the per-engine services of the modules (tweens, physics, UI, audio...),
// created on first use.
#pragma once

#include <cstddef>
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

    // Services are looked up many times a frame (a component asking for gravity or input, say), so
    // each service type gets a small number on first use and the lookup is an index, not a hash of
    // the type's name. The map and the creation order stay the owners.
    template <class S>
    S& Service() {
        const std::size_t slot = ServiceSlot<S>();
        if (slot < _serviceSlots.size() && _serviceSlots[slot]) return static_cast<S&>(*_serviceSlots[slot]);
        auto s = std::make_unique<S>();
        S& ref = *s;
        _services.emplace(typeid(S), std::move(s));
        _serviceOrder.push_back({typeid(S), slot});
        // The constructor may have added services of its own, so the table grows only now.
        if (_serviceSlots.size() <= slot) _serviceSlots.resize(slot + 1, nullptr);
        _serviceSlots[slot] = &ref;
        return ref;
    }
    template <class S>
    S* FindService() {
        const std::size_t slot = ServiceSlot<S>();
        return slot < _serviceSlots.size() ? static_cast<S*>(_serviceSlots[slot]) : nullptr;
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

    static std::size_t NextServiceSlot();
    template <class S>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }

    EngineConfig _config;
    std::unique_ptr<World> _world;
    std::unordered_map<std::type_index, std::unique_ptr<engine::Service>> _services;
    struct ServiceEntry {
        std::type_index type;
        std::size_t slot;
    };
    std::vector<ServiceEntry> _serviceOrder;
    std::vector<engine::Service*> _serviceSlots;  // by ServiceSlot<S>(); null where none was made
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
