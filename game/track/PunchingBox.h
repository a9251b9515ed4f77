// A punching box: its spring shoots the glove out and pulls it back every 2 s, the glove riding
// on the spring's tip.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class PunchingBox : public engine::Behaviour {
public:
    static constexpr float OUT_SCALE = 1.25f;
    static constexpr float IN_SCALE = 0.55f;

    void Start() override;

    // The two halves of the cycle; each one's tween starts the other when it completes.
    void Punch();
    void ResetPunch();
    // Keeps the glove on the spring's tip while the spring is scaled.
    void UpdatePunchPosition();

    static void Reflect(engine::TypeBuilder<PunchingBox>& t);

private:
    engine::Ref<engine::GameObject> _punchPosition;
    engine::Ref<engine::GameObject> _punch;
    engine::Ref<engine::GameObject> _spring;
};

}  // namespace BRELLIX
