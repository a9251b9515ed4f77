// Lays out the row of multiplier blocks of the finale, 20 units apart along the row's forward axis;
// letter balls among them get a random lane and the letters A, B, C... by position.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class Multipliers : public engine::Behaviour {
public:
    static constexpr float SPACING = 20.f;
    static constexpr int LANE_COUNT = 4;

    void Start() override;
    // Also an authoring command.
    void Shuffle();

    static void Reflect(engine::TypeBuilder<Multipliers>& t);
};

}  // namespace BRELLIX
