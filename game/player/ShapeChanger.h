// Base of every ball (the player's and the letter balls): dresses the ball's own mesh and renderer
// in one of the five shapes, keeping its current colour.
#pragma once

#include <memory>

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Mesh;
class MeshFilter;
}  // namespace engine

namespace BRELLIX {

class ShapeChanger : public engine::Behaviour {
public:
    static constexpr int SOCCER_BALL = 3;
    static constexpr int HEXAGONE = 4;

    // The same letter laid on shape `shapeIndex` ("Letters/Cube/A" for "Letters/A" on the cube), so a
    // ball's letter reads as a mark on whatever shape it has; the letter as it is when that shape has
    // no letters of its own or the mesh is no letter.
    static std::shared_ptr<engine::Mesh> LetterForShape(std::shared_ptr<engine::Mesh> letter, int shapeIndex);

protected:
    // `obj` is a shape index 0..4. An index without a loaded mesh changes nothing (with a warning).
    // The ball's letter (LetterFilter) is laid on the new shape too.
    void ChangeShapeMeshByIndex(int obj);
    // The mesh filter of the letter shown on this ball, if it has one.
    virtual engine::MeshFilter* LetterFilter() const { return nullptr; }
    // The shape index last applied, 0 (the sphere) before any.
    int ShapeIndex() const { return _shapeIndex; }

private:
    int _shapeIndex = 0;
};

}  // namespace BRELLIX
