/*
 * Gives the object an endless linear turn with one looping tween, then removes the component. An
 * enabled component begins from Start; a disabled one subscribes in Awake and begins when
 * GameController raises OnGameStart.
 */
#include "game/track/Rotator.h"

#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"

namespace BRELLIX {

void Rotator::Awake() {
    if (!Enabled()) GameController::OnGameStart.Subscribe(this, &Rotator::GameController_OnGameStart);
}

void Rotator::Start() {
    Rotate();
}

void Rotator::OnDestroy() {
    // Covers an object destroyed while still waiting; it also runs when nothing was subscribed or
    // the handler has already unsubscribed.
    GameController::OnGameStart.Unsubscribe(this, &Rotator::GameController_OnGameStart);
}

void Rotator::GameController_OnGameStart() {
    // Dropped before Rotate so that a second start event cannot add another tween.
    GameController::OnGameStart.Unsubscribe(this, &Rotator::GameController_OnGameStart);
    Rotate();
}

void Rotator::Rotate() {
    // A _dir of (0, 1, 0) gives (0, 360, 0), a full turn, so each restart meets the previous end
    // without a jump.
    engine::Tweens::RotateBy(this, _dir * 360.f)
        .SetSpeed(_rotationSpeed)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    engine::Object::Destroy(this);
}

std::vector<Rotator::Direction> Rotator::GetDirections() const {
    const engine::Transform* t = transform();
    return {
        {"Local Up", t->Up()},
        {"Local Down", -t->Up()},
        {"Local Right", t->Right()},
        {"Local Left", -t->Right()},
        {"Local Forward", t->Forward()},
        {"Local Backward", -t->Forward()},
        {"Global Up", engine::Vector3::Up()},
        {"Global Down", engine::Vector3::Down()},
        {"Global Right", engine::Vector3::Right()},
        {"Global Left", engine::Vector3::Left()},
        {"Global Forward", engine::Vector3::Forward()},
        {"Global Backward", engine::Vector3::Back()},
    };
}

void Rotator::Reflect(engine::TypeBuilder<Rotator>& t) {
    t.Field("_rotationSpeed", &Rotator::_rotationSpeed)
        .Field("_dir", &Rotator::_dir)
        .Method("Rotate", &Rotator::Rotate);
}

}  // namespace BRELLIX
