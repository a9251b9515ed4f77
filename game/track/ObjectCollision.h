// Put on a hazard part that ends the game when the player ball touches it; reports the loss once.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class ObjectCollision : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // The component goes only at the end of the frame; a second contact in the same physics step
    // must not report again.
    bool _reported = false;
};

}  // namespace BRELLIX
