// Per-engine render state: the enabled cameras, renderers, lights and particle systems (what a
// renderer walks each frame), the lighting settings, and the particle step of the frame.
#pragma once

#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;

class RenderService : public Service {
public:
    RenderService();
    ~RenderService() override;

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

    // In the order they were enabled.
    std::vector<Camera*> Cameras() const;
    std::vector<Renderer*> Renderers() const;
    std::vector<Light*> Lights() const;
    std::vector<ParticleSystem*> ParticleSystems() const;

    RenderSettingsData& Settings() { return _settings; }

    // The frame's particle phase: every enabled system advances by its clock's delta.
    void StepParticles();

private:
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<Renderer>> _renderers;
    std::vector<Ref<Light>> _lights;
    std::vector<Ref<ParticleSystem>> _particles;
    RenderSettingsData _settings;
    int _phaseToken = 0;
};

}  // namespace engine
