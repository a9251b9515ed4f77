// A lose volume on the track: the player ball entering it loses the level, once.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class GameOver : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace BRELLIX
