/*
 * Manages a renderer's material list and enters the renderer in the RenderService while it is
 * enabled.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderService.h"
#include "engine/runtime/Engine.h"

namespace engine {

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty())
        _materials.push_back(std::move(material));
    else
        _materials.front() = std::move(material);
}

Material* Renderer::GetMaterial() {
    if (_materials.empty() || !_materials.front()) return nullptr;
    // The copy is made when the first slot holds anything but the last copy, so later calls return
    // the same material until that slot is replaced. The copy constructor does not carry
    // _instanced over, so a cloned renderer makes its own copy instead of editing this one's. The
    // renderer keeps ownership of the returned pointer.
    if (_instanced != _materials.front()) {
        _instanced = std::make_shared<Material>(*_materials.front());
        _instanced->SetName(_materials.front()->Name() + " (Instance)");
        _materials.front() = _instanced;
    }
    return _instanced.get();
}

void Renderer::OnEnable() {
    Engine::Get().Service<RenderService>().Add(this);
}
void Renderer::OnDisable() {
    Engine::Get().Service<RenderService>().Remove(this);
}

std::string Renderer::DumpSummary() const {
    std::string s = std::to_string(_materials.size()) + " material(s)";
    if (auto m = SharedMaterial()) s += ", first " + m->Name();
    return s;
}

}  // namespace engine
