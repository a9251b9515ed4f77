// A particle effect simulated on the CPU once per frame (after LateUpdate) with the engine's seeded
// Random, so a run repeats exactly; a renderer draws Particles() as coloured quads.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MinMaxCurve.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Box };

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    Color startColor;
    Color color;
    float startSize = 1.f;
    float size = 1.f;
    float startLifetime = 1.f;
    float age = 0.f;
    float randomValue = 0.f;  // picks between two constants of the over-lifetime settings
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.f;
        bool looping = true;
        bool playOnAwake = true;
        MinMaxCurve startDelay = 0.f;
        MinMaxCurve startLifetime = 5.f;
        MinMaxCurve startSpeed = 5.f;
        MinMaxCurve startSize = 1.f;
        MinMaxGradient startColor = Color::White();
        float gravityModifier = 0.f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0.f;
        int minCount = 30;
        int maxCount = 30;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
        Burst() = default;
        Burst(float t, int count) : time(t), minCount(count), maxCount(count) {}
        Burst(float t, int minC, int maxC, int cycles = 1, float interval = 0.01f)
            : time(t), minCount(minC), maxCount(maxC), cycleCount(cycles), repeatInterval(interval) {}
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.f;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.f;
        float radiusThickness = 1.f;     // 1 emits from the whole volume, 0 from the surface
        float angle = 25.f;              // cone half-angle, degrees
        Vector3 scale = Vector3::One();  // box size
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = 1.f;
    };

    ParticleSystem() = default;

    MainModule& Main() { return _main; }
    const MainModule& Main() const { return _main; }
    EmissionModule& Emission() { return _emission; }
    ShapeModule& Shape() { return _shape; }
    ColorOverLifetimeModule& ColorOverLifetime() { return _colorOverLifetime; }
    const ColorOverLifetimeModule& ColorOverLifetime() const { return _colorOverLifetime; }
    SizeOverLifetimeModule& SizeOverLifetime() { return _sizeOverLifetime; }

    // Starts (or resumes a paused) system, from time 0 when it was stopped. With children, every
    // particle system below this object does the same.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle; the play state is unchanged.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);

    // True from Play until Stop, or until a non-looping system has finished emitting and its last
    // particle has died.
    bool IsPlaying() const { return _state == State::Playing; }
    bool IsEmitting() const { return _state == State::Playing && _emitting; }
    bool IsPaused() const { return _state == State::Paused; }
    bool IsStopped() const { return _state == State::Stopped && _particles.empty(); }
    bool IsAlive() const { return _state == State::Playing || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle.
    float Time() const { return _time; }
    const std::vector<Particle>& Particles() const { return _particles; }
    Vector3 WorldPosition(const Particle& p) const;

    // Advances by `dt` seconds of this system's clock (the engine calls it every frame).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    // Scene data may list gradient and curve keys in any order; evaluation needs them sorted.
    void OnValidate() override;
    std::string DumpSummary() const override;

private:
    friend void RegisterRenderTypes();
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Restart();
    void EmitWindow(float from, float to);
    void EmitOne();
    void UpdateLook(Particle& p) const;

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    SizeOverLifetimeModule _sizeOverLifetime;

    State _state = State::Stopped;
    bool _emitting = false;
    float _time = 0.f;
    float _delayLeft = 0.f;
    float _rateCarry = 0.f;
    std::vector<Particle> _particles;
};

}  // namespace engine
