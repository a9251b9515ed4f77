#include "engine/render/RenderService.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
template <class T>
void AddTo(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (auto& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}
}  // namespace

void RenderService::Add(Camera* c) {
    AddTo(_cameras, c);
}
void RenderService::Remove(Camera* c) {
    RemoveFrom(_cameras, c);
}
void RenderService::Add(Renderer* r) {
    AddTo(_renderers, r);
}
void RenderService::Remove(Renderer* r) {
    RemoveFrom(_renderers, r);
}
void RenderService::Add(Light* l) {
    AddTo(_lights, l);
}
void RenderService::Remove(Light* l) {
    RemoveFrom(_lights, l);
}
void RenderService::Add(ParticleSystem* p) {
    AddTo(_particles, p);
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

RenderService::RenderService() {
    _phaseToken = Engine::Get().AddPhase(Phase::Particles, [this] { StepParticles(); });
}

RenderService::~RenderService() {
    if (Engine::Exists()) Engine::Get().RemovePhase(_phaseToken);
}

void RenderService::StepParticles() {
    // Index loop over Refs: a system destroyed by another's step is skipped, not dereferenced.
    for (size_t i = 0; i < _particles.size(); ++i) {
        ParticleSystem* ps = _particles[i].Get();
        if (!ps) continue;
        ps->Simulate(ps->Main().useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

}  // namespace engine
