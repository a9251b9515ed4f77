// The finish line's trigger volume: the player ball crossing it is seated in the cannon, the
// camera turns to the cannon and the force meter starts.
#pragma once

#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class FinishLine : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace BRELLIX
