// A spike that pops out of the track and sinks back in an endless cycle: 0.5 s sunk, 0.1 s rising,
// 1 s up, 1 s sinking. The two positions are captured while authoring the level.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class Spike : public engine::Behaviour {
public:
    void Start() override;

    // Authoring commands "Initialize Start Position" and "Initialize End Position": take the spike
    // body's current local position as the raised or the sunk one.
    void InitStartPos();
    void InitEndPos();

    // The two halves of the cycle; each one's tween starts the other when it completes.
    void Activate();
    void Deactivate();

    engine::Vector3 StartPos() const { return _startPos; }
    engine::Vector3 EndPos() const { return _endPos; }

    static void Reflect(engine::TypeBuilder<Spike>& t);

private:
    engine::Ref<engine::GameObject> _spikeGFX;
    engine::Vector3 _startPos;
    engine::Vector3 _endPos;
};

}  // namespace BRELLIX
