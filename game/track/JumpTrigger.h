// A spring-loaded jump pad: the player ball rolling onto it plays the jump sound, extends the
// spring with the plate riding on its tip, and throws the ball upward.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class JumpTrigger : public engine::Behaviour {
public:
    static constexpr float SPRING_TIME = 0.5f;

    void OnTriggerEnter(engine::Collider& other) override;

    // Extends the spring to its full length; it stays extended.
    void Jump();
    // Keeps the plate on the spring's tip while the spring is scaled.
    void UpdatePunchPosition();

    static void Reflect(engine::TypeBuilder<JumpTrigger>& t);

private:
    engine::Ref<engine::GameObject> _punchPosition;
    engine::Ref<engine::GameObject> _punch;
    engine::Ref<engine::GameObject> _spring;
};

}  // namespace BRELLIX
