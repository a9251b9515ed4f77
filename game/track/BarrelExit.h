// Keeps the shot ball out of sight while it is still inside the cannon: the ball leaves its seat at
// the breech on a flatter line than the barrel's, so shown it would cut through the barrel's walls.
// Hidden at the shot, it shows again once it is wholly past the muzzle and the barrel no longer
// stands between the camera and any part of it (it comes out under the muzzle's lip, which the
// chasing view looks past), coming out of the flash.
#pragma once

#include <vector>

#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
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
    // The barrel as the sight test takes it: the breech end of its axis in the world, and its radius.
    engine::Vector3 BreechPoint() const;
    float BarrelRadius() const { return _barrelRadius; }

    // True when the barrel, a round bar of `radius` from `breech` to `mouth`, comes between `eye` and
    // the centre or the outline of a ball of `ballRadius` at `ball`.
    static bool BehindBarrel(engine::Vector3 eye, engine::Vector3 ball, float ballRadius, engine::Vector3 breech,
                             engine::Vector3 mouth, float radius);

    static void Reflect(engine::TypeBuilder<BarrelExit>& t);

private:
    void Show();

    engine::Ref<engine::Transform> _muzzle;
    // The barrel's axis starts here (in the cannon's own space) and ends at the muzzle; its outer radius.
    engine::Vector3 _breech{0.f, 1.f, -0.6f};
    float _barrelRadius = 0.7f;
    engine::Ref<engine::GameObject> _ball;
    std::vector<engine::Ref<engine::MeshRenderer>> _hidden;
    float _hiddenFor = 0.f;
};

}  // namespace BRELLIX
