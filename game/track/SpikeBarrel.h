// A spiked barrel that rolls back and forth along one world direction while spinning about its own
// y axis, centred on where the level placed it.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX::Fennimow {

class SpikeBarrel : public engine::Behaviour {
public:
    static constexpr float SPIN_TIME = 2.f;  // seconds per full turn

    void Awake() override;

    float Distance() const { return _distance; }

    static void Reflect(engine::TypeBuilder<SpikeBarrel>& t);

private:
    float _speed = 5.f;
    // Half the travel as authored; doubled at start to become the whole travel.
    float _distance = 2.f;
    engine::Vector3 _dir;
};

}  // namespace BRELLIX::Fennimow
