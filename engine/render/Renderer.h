// Base of everything drawn in the 3D pass: a list of shared materials (entry k draws sub-mesh k)
// and an enabled switch. Enabled renderers on active objects are listed by the RenderService.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class Material;

class Renderer : public Behaviour {
public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    const MaterialList& Materials() const { return _materials; }
    void SetMaterials(MaterialList materials) { _materials = std::move(materials); }
    const MaterialList& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(MaterialList materials) { _materials = std::move(materials); }
    // The first material, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    // Replaces the first material (the list grows to one entry when empty).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The first material made private to this renderer: copied on the first call, so changing it
    // leaves every other user of the shared material alone.
    Material* GetMaterial();
    // Whether shadows of other objects darken this one (true by default). Ground far below the play
    // turns this off, or the shadows of what floats over it land on it as dark slabs.
    bool ReceiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool on) { _receiveShadows = on; }

    void OnEnable() override;
    void OnDisable() override;
    std::string DumpSummary() const override;

protected:
    Renderer() = default;
    Renderer(const Renderer& other)
        : Behaviour(other), _materials(other._materials), _receiveShadows(other._receiveShadows) {}

private:
    friend void RegisterRenderTypes();
    MaterialList _materials;
    bool _receiveShadows = true;
    std::shared_ptr<Material> _instanced;  // the copy GetMaterial made, while it is still first
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
};

// Draws the particles of the ParticleSystem on the same object as camera-facing quads.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
};

}  // namespace engine
