/*
 * Emits, moves and retires particles on the CPU. Simulate first ages and moves the living ones,
 * then advances the emission clock and hands EmitWindow the stretch of time covered, which calls
 * EmitOne for each particle due. Play, Pause and Stop only change state that Simulate reads:
 * pausing freezes everything, while stopping ends emission and lets living particles finish unless
 * they are cleared. Positions are kept in local or world space as the main settings say, and
 * WorldPosition converts them for readers.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderService.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// The render model does not depend on physics; particles fall with standard gravity.
constexpr Vector3 GRAVITY{0.f, -9.81f, 0.f};
// Keeps the loop in Simulate finite, as it subtracts the duration on each pass, and keeps
// EmitWindow from dividing by zero.
constexpr float MIN_DURATION = 0.05f;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Living particles are kept; only the clock, the fractional carry and the start delay begin anew.
void ParticleSystem::Restart() {
    _state = State::Playing;
    _emitting = true;
    _time = 0.f;
    _rateCarry = 0.f;
    _delayLeft = std::max(0.f, _main.startDelay.Evaluate(0.f, Random::Value()));
}

// A paused system resumes where it was, a stopped one restarts, and a playing one is left alone.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->_state == State::Paused)
            ps->_state = State::Playing;
        else if (ps->_state == State::Stopped)
            ps->Restart();
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->_state = State::Stopped;
        ps->_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->_particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->_state == State::Playing) ps->_state = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->_particles.clear();
}

// Works in any state, since it goes straight to EmitOne without looking at _state.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World || !gameObject()) return p.position;
    return transform()->TransformPoint(p.position);
}

// Computed from the start values each time, so the lifetime factors do not compound from step to
// step. The particle's fixed randomValue keeps its pick between two values steady for life.
void ParticleSystem::UpdateLook(Particle& p) const {
    float t = p.startLifetime > 0.f ? Mathf::Clamp01(p.age / p.startLifetime) : 1.f;
    p.color = p.startColor;
    if (_colorOverLifetime.enabled)
        p.color = p.startColor * _colorOverLifetime.color.Evaluate(t, p.randomValue);
    p.size = p.startSize;
    if (_sizeOverLifetime.enabled) p.size = p.startSize * _sizeOverLifetime.size.Evaluate(t, p.randomValue);
}

void ParticleSystem::EmitOne() {
    // Particles over the cap are dropped, not postponed: EmitWindow has already taken them off its
    // carry.
    if (static_cast<int>(_particles.size()) >= _main.maxParticles) return;
    Vector3 pos, dir{0.f, 0.f, 1.f};
    if (_shape.enabled) {
        switch (_shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                dir = Random::OnUnitSphere();
                // Folds the rear half of the sphere onto +z.
                if (_shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                float inner = 1.f - Mathf::Clamp01(_shape.radiusThickness);
                // The cube root offsets the crowding near the centre that a uniform radius would
                // give. With radius 2 and radiusThickness 0.25, inner is 0.75 and r runs from 1.5
                // to 2; thickness 0 puts all points on the surface.
                float r = _shape.radius * Mathf::Lerp(inner, 1.f, std::cbrt(Random::Value()));
                pos = dir * r;
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // A point on the base disc; its direction leans out by the cone angle in proportion
                // to its distance from the axis.
                float a = Random::Value() * 2.f * Mathf::PI;
                float inner = 1.f - Mathf::Clamp01(_shape.radiusThickness);
                // Picking the squared distance uniformly spreads points evenly over the ring's
                // area.
                float u = std::sqrt(Mathf::Lerp(inner * inner, 1.f, Random::Value()));
                Vector3 disc{std::cos(a) * u, std::sin(a) * u, 0.f};
                pos = disc * _shape.radius;
                // Capped at 89 because the tangent grows without bound towards 90. At 45 degrees
                // spread is 1, so a rim point leans out by 45 degrees and the centre goes straight
                // along +z.
                float spread = std::tan(Mathf::Clamp(_shape.angle, 0.f, 89.f) * Mathf::Deg2Rad);
                dir = Vector3{disc.x * spread, disc.y * spread, 1.f}.Normalized();
                break;
            }
            case ParticleSystemShapeType::Box:
                // Centred on the origin; the direction stays +z.
                pos = {(Random::Value() - 0.5f) * _shape.scale.x, (Random::Value() - 0.5f) * _shape.scale.y,
                       (Random::Value() - 0.5f) * _shape.scale.z};
                break;
        }
    }
    Particle p;
    // Each start setting draws its own random number, so the picks are independent. Those given as
    // curves or gradients are read at time 0.
    p.startLifetime = std::max(0.f, _main.startLifetime.Evaluate(0.f, Random::Value()));
    float speed = _main.startSpeed.Evaluate(0.f, Random::Value());
    p.startSize = _main.startSize.Evaluate(0.f, Random::Value());
    p.startColor = _main.startColor.Evaluate(0.f, Random::Value());
    p.randomValue = Random::Value();
    // World-space particles are placed once at birth, so moving the emitter later does not drag
    // them along.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World && gameObject()) {
        pos = transform()->TransformPoint(pos);
        dir = transform()->TransformDirection(dir);
    }
    p.position = pos;
    p.velocity = dir * speed;
    UpdateLook(p);
    _particles.push_back(p);
}

void ParticleSystem::EmitWindow(float from, float to) {
    if (!_emission.enabled || to <= from) return;
    for (const Burst& b : _emission.bursts) {
        for (int c = 0; c < std::max(1, b.cycleCount); ++c) {
            float at = b.time + static_cast<float>(c) * b.repeatInterval;
            // The window is half-open, so a burst on the border of two steps fires once. Time 0
            // with 3 cycles at interval 0.5 fires at 0, 0.5 and 1.
            if (at < from || at >= to) continue;
            Emit(Random::Range(b.minCount, std::max(b.minCount, b.maxCount) + 1));
        }
    }
    float rate = std::max(0.f, _emission.rateOverTime.Evaluate(_time / std::max(_main.duration, MIN_DURATION),
                                                               Random::Value()));
    // Fractions carry over between steps: at rate 10 and steps of 0.016 each adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    _rateCarry += rate * (to - from);
    int n = static_cast<int>(std::floor(_rateCarry));
    _rateCarry -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Simulate(float dt) {
    if (_state == State::Paused) return;
    dt *= _main.simulationSpeed;
    if (dt <= 0.f) return;

    Vector3 gravity = GRAVITY * _main.gravityModifier;
    // Local velocities need gravity in local axes, so that particles still fall down in the world
    // when the emitter is rotated.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::Local && gameObject())
        gravity = transform()->InverseTransformDirection(gravity);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.startLifetime) {
            // Order does not matter to the renderer; swap-removal keeps the step allocation-free.
            p = _particles.back();
            _particles.pop_back();
            // The index stays put, because the particle moved into this slot has not been stepped
            // yet.
            continue;
        }
        // Velocity is updated before position, so the new velocity drives this step's move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        UpdateLook(p);
        ++i;
    }

    if (_state == State::Playing && _emitting) {
        if (_delayLeft > 0.f) {
            _delayLeft -= dt;
            // The part of the step left after the delay goes to emission: 0.1 left and a step of
            // 0.25 leave 0.15.
            dt = _delayLeft < 0.f ? -_delayLeft : 0.f;
            if (_delayLeft < 0.f) _delayLeft = 0.f;
        }
        float duration = std::max(_main.duration, MIN_DURATION);
        float from = _time, to = _time + dt;
        // Splits a step that crosses the end of the duration. With duration 1, _time 0.9 and dt
        // 0.25, a looping system emits over 0.9 to 1 and then 0 to 0.15.
        while (dt > 0.f) {
            float end = std::min(to, duration);
            EmitWindow(from, end);
            if (to < duration) {
                _time = to;
                break;
            }
            if (!_main.looping) {
                _time = duration;
                _emitting = false;
                break;
            }
            from = 0.f;
            to -= duration;
            _time = to;
            // A step ending exactly on the loop point leaves time 0 to the next step, which then
            // fires any burst there.
            if (to <= 0.f) break;
        }
    }
    // A one-shot system counts as playing until its last particle dies.
    if (_state == State::Playing && !_emitting && _particles.empty()) _state = State::Stopped;
}

void ParticleSystem::OnEnable() {
    Engine::Get().Service<RenderService>().Add(this);
    if (_main.playOnAwake) {
        // Play ignores a system already playing, so the state is reset to force a restart.
        _state = State::Stopped;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Engine::Get().Service<RenderService>().Remove(this);
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

// Keys changed directly bypass the sort in FromKeys, while Evaluate scans them in time order.
void ParticleSystem::OnValidate() {
    auto sortGradient = [](MinMaxGradient& g) {
        g.gradient.SetKeys(g.gradient.ColorKeys(), g.gradient.AlphaKeys());
    };
    auto sortCurve = [](MinMaxCurve& c) {
        std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    };
    sortGradient(_main.startColor);
    sortGradient(_colorOverLifetime.color);
    for (MinMaxCurve* c : {&_main.startDelay, &_main.startLifetime, &_main.startSpeed, &_main.startSize,
                           &_emission.rateOverTime, &_sizeOverLifetime.size})
        sortCurve(*c);
}

std::string ParticleSystem::DumpSummary() const {
    const char* state =
        _state == State::Playing ? "playing" : (_state == State::Paused ? "paused" : "stopped");
    return std::string(state) + ", " + std::to_string(_particles.size()) + " particle(s)";
}

}  // namespace engine
