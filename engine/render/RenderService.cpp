/*
 * Keeps the lists of enabled render objects and advances the particle systems once per engine
 * phase. Components add and remove themselves, as Renderer does in OnEnable and OnDisable, and the
 * getters build a fresh vector of pointers from the stored Refs.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RefList.h"

namespace engine {


void RenderService::Add(Camera* c) {
    AddOnce(_cameras, c);
}
void RenderService::Remove(Camera* c) {
    RemoveFrom(_cameras, c);
}
void RenderService::Add(Renderer* r) {
    AddOnce(_renderers, r);
}
void RenderService::Remove(Renderer* r) {
    RemoveFrom(_renderers, r);
}
void RenderService::Add(Light* l) {
    AddOnce(_lights, l);
}
void RenderService::Remove(Light* l) {
    RemoveFrom(_lights, l);
}
void RenderService::Add(ParticleSystem* p) {
    AddOnce(_particles, p);
}
void RenderService::Remove(ParticleSystem* p) {
    RemoveFrom(_particles, p);
}
std::vector<Camera*> RenderService::Cameras() const {
    return Live(_cameras);
}
std::vector<Renderer*> RenderService::Renderers() const {
    return Live(_renderers);
}
std::vector<Light*> RenderService::Lights() const {
    return Live(_lights);
}
std::vector<ParticleSystem*> RenderService::ParticleSystems() const {
    return Live(_particles);
}

// The callback captures this, so the token must be kept and the phase removed before the service
// goes away.
RenderService::RenderService() {
    _phaseToken = Engine::Get().AddPhase(Phase::Particles, [this] { StepParticles(); });
}

RenderService::~RenderService() {
    // The engine may already be gone at this point, so Get is called only after Exists has
    // confirmed it.
    if (Engine::Exists()) Engine::Get().RemovePhase(_phaseToken);
}

void RenderService::StepParticles() {
    // Index loop over Refs: a system destroyed by another's step is skipped, not dereferenced.
    for (size_t i = 0; i < _particles.size(); ++i) {
        ParticleSystem* ps = _particles[i].Get();
        if (!ps) continue;
        // The clock is chosen per system on every frame, so changing useUnscaledTime takes effect
        // at the next step.
        ps->Simulate(ps->Main().useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

}  // namespace engine
