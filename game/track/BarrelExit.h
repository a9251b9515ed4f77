// Keeps the shot ball out of sight while it is still inside the cannon: the ball leaves its seat at
// the breech on a flatter line than the barrel's, so shown it would cut through the barrel's walls.
// Hidden at the shot, it shows again once it is wholly past the muzzle, coming out of the flash.
#pragma once

#include <vector>

#include "engine/data/Fwd.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace BRELLIX {

class BarrelExit : public engine::Behaviour {
public:
    // Longest the ball stays hidden, whatever happens to it.
    static constexpr float MAX_HIDDEN_SECONDS = 0.5f;

    // Hides the shown meshes of `ball` (and of its children) until it is past the muzzle.
    void Hide(engine::GameObject& ball);
    void LateUpdate() override;

    bool Hiding() const { return _ball.Get() != nullptr; }

    static void Reflect(engine::TypeBuilder<BarrelExit>& t);

private:
    void Show();

    engine::Ref<engine::Transform> _muzzle;
    engine::Ref<engine::GameObject> _ball;
    std::vector<engine::Ref<engine::MeshRenderer>> _hidden;
    float _hiddenFor = 0.f;
};

}  // namespace BRELLIX
