#include "game/player/ShapeChanger.h"

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/core/GameController.h"

namespace BRELLIX {

void ShapeChanger::ChangeShapeMeshByIndex(int obj) {
    auto* filter = GetComponent<engine::MeshFilter>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (filter) filter->SetSharedMesh(GameController::GetShapeMeshByIndex(obj));
    if (!renderer || obj < 0 || obj > 4) return;
    auto current = renderer->SharedMaterial();
    auto copy = current ? std::make_shared<engine::Material>(*current) : std::make_shared<engine::Material>("Standard");
    engine::Renderer::MaterialList list{copy};
    if (obj == SOCCER_BALL) {
        auto black = std::make_shared<engine::Material>("Standard");
        black->SetColor("_Color", engine::Color(0, 0, 0, 1));
        list.push_back(black);
    }
    renderer->SetSharedMaterials(std::move(list));
}

}  // namespace BRELLIX
