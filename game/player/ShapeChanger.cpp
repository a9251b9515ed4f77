/*
 * Dresses a ball in a shape chosen by index and fits its letter to that shape.
 * ChangeShapeMeshByIndex swaps the mesh first, records the index, passes the current letter
 * through LetterForShape and finally rebuilds the materials. LetterForShape works from the mesh's
 * name alone, so a letter already laid on one shape can be moved to another.
 */
#include "game/player/ShapeChanger.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "game/content/ContentRegistry.h"
#include "game/content/ShapeMeshes.h"
#include "game/core/GameController.h"

namespace BRELLIX {

std::shared_ptr<engine::Mesh> ShapeChanger::LetterForShape(std::shared_ptr<engine::Mesh> letter, int shapeIndex) {
    if (!letter) return letter;
    // "A" on the sphere, "Cube/A" on the cube: the letter is what follows the last slash.
    const std::string& name = letter->Name();
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is kept.
    const std::string glyph = name.substr(name.rfind('/') + 1);
    if (glyph.size() != 1 || glyph[0] < 'A' || glyph[0] > 'Z') return letter;
    if (shapeIndex < 0 || static_cast<std::size_t>(shapeIndex) >= Content::SHAPE_NAMES.size()) return letter;
    const std::string_view shape = Content::SHAPE_NAMES[static_cast<std::size_t>(shapeIndex)];
    const std::string path =
        Content::LettersOfTheirOwn(shape) ? "Letters/" + std::string(shape) + "/" + glyph : "Letters/" + glyph;
    auto laid = engine::Resources::Load<engine::Mesh>(path);
    // A shape's letters are registered on demand: only when the first load fails, and then the
    // load is tried once more. If that fails too, the caller gets its own letter back.
    if (!laid && Content::LettersOfTheirOwn(shape) && Content::ContentRegistry::RegisterShapeLetters(shape))
        laid = engine::Resources::Load<engine::Mesh>(path);
    return laid ? laid : letter;
}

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
    // Recorded only once a mesh was found, so ShapeIndex keeps matching the shape last applied.
    _shapeIndex = obj;
    if (engine::MeshFilter* letter = LetterFilter())
        letter->SetSharedMesh(LetterForShape(letter->SharedMesh(), obj));
    if (!renderer || obj < 0 || obj > HEXAGONE) return;
    auto current = renderer->SharedMaterial();
    // The copy gives this ball a material of its own, so later changes to it do not reach others
    // sharing the original.
    auto copy = current ? std::make_shared<engine::Material>(*current)
                        : std::make_shared<engine::Material>("Standard");
    engine::Renderer::MaterialList list{copy};
    // The list is built afresh each time, so changing from the soccer ball to another shape drops
    // the black second material.
    if (obj == SOCCER_BALL) {
        auto black = std::make_shared<engine::Material>("Standard");
        black->SetColor("_Color", engine::Color(0, 0, 0, 1));
        list.push_back(black);
    }
    renderer->SetSharedMaterials(std::move(list));
}

}  // namespace BRELLIX
