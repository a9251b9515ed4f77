// Holds the mesh a MeshRenderer on the same object draws; the mesh asset is shared, not copied.
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
    MeshFilter() = default;

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    std::string DumpSummary() const override;

private:
    friend void RegisterRenderTypes();
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace engine
