// Base of every ball (the player's and the letter balls): dresses the ball's own mesh and renderer
// in one of the five shapes, keeping its current colour.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class ShapeChanger : public engine::Behaviour {
public:
    static constexpr int SOCCER_BALL = 3;
    static constexpr int HEXAGONE = 4;

protected:
    // `obj` is a shape index 0..4. An index without a loaded mesh changes nothing (with a warning).
    void ChangeShapeMeshByIndex(int obj);
};

}  // namespace BRELLIX
