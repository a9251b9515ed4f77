// Shows the steering controls only while the ball is the player's to steer: from the start of the
// play until the finale begins (the meter's panel shows), the run is lost, or the level ends.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class PlayControls : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    bool Steering() const { return _started && !_ended; }

    static void Reflect(engine::TypeBuilder<PlayControls>& t);

private:
    void PlayControlsOnGameStart() { _started = true; }
    void PlayControlsOnGameFinish(bool) { _ended = true; }

    engine::Ref<engine::GameObject> _controls;
    engine::Ref<engine::GameObject> _finale;
    bool _started = false;
    bool _ended = false;
};

}  // namespace BRELLIX
