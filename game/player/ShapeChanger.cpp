#include "game/player/ShapeChanger.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/core/GameController.h"

namespace BRELLIX {

void ShapeChanger::ChangeShapeMeshByIndex(int obj) {
    auto* filter = GetComponent<engine::MeshFilter>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    auto mesh = GameController::GetShapeMeshByIndex(obj);
    // A shape index saved by a build with more shapes (or a bad reward) has no mesh here: the ball
    // keeps the look it has rather than turning invisible.
    if (!mesh) {
        engine::Log::Warning("No ball shape " + std::to_string(obj) + "; " + gameObject()->Name() +
                             " keeps its current shape");
        return;
    }
    if (filter) filter->SetSharedMesh(std::move(mesh));
    if (!renderer || obj < 0 || obj > HEXAGONE) return;
    auto current = renderer->SharedMaterial();
    auto copy = current ? std::make_shared<engine::Material>(*current)
                        : std::make_shared<engine::Material>("Standard");
    engine::Renderer::MaterialList list{copy};
    if (obj == SOCCER_BALL) {
        auto black = std::make_shared<engine::Material>("Standard");
        black->SetColor("_Color", engine::Color(0, 0, 0, 1));
        list.push_back(black);
    }
    renderer->SetSharedMaterials(std::move(list));
}

}  // namespace BRELLIX
