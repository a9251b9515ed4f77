// Base of every ball (the player's and the letter balls): dresses the ball's own mesh and renderer
// in one of the five shapes, keeping its current colour.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class ShapeChanger : public engine::Behaviour {
public:
    static constexpr int SOCCER_BALL = 3;

protected:
    // `obj` is a shape index 0..4; any other index sets the mesh lookup's result and keeps the
    // material list as it was.
    void ChangeShapeMeshByIndex(int obj);
};

}  // namespace BRELLIX
