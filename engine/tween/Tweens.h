// The tween facility's entry points: start a tween on a scene object, stop the tweens of an object
// or of the whole scene. Every tween has the defaults 1 s, no delay, out-exponential ease, no loop,
// world space and scaled time until its handle's Set... methods say otherwise, e.g.
//   Tweens::Value(gameObject(), 0.f, 500.f, 2.f).SetEase(Ease::Linear).OnUpdate(this, &Coins::Show);
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

// Which components of a vector a move, scale or rotation drives; the others stay as they are.
enum class Axes : std::uint8_t { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6, All = 7 };

class Tweens {
public:
    // Reports every value from `from` to `to` to its update callback; the last one is `to` exactly.
    static Tween Value(TweenTarget target, float from, float to, float duration = 1.f);

    static Tween Move(TweenTarget target, Vector3 to, float duration = 1.f, Axes axes = Axes::All);
    static Tween MoveX(TweenTarget target, float x, float duration = 1.f);
    static Tween MoveY(TweenTarget target, float y, float duration = 1.f);
    static Tween MoveZ(TweenTarget target, float z, float duration = 1.f);
    static Tween MoveLocal(TweenTarget target, Vector3 to, float duration = 1.f, Axes axes = Axes::All);
    static Tween MoveLocalX(TweenTarget target, float x, float duration = 1.f);
    static Tween MoveLocalY(TweenTarget target, float y, float duration = 1.f);
    static Tween MoveLocalZ(TweenTarget target, float z, float duration = 1.f);

    // Local scale.
    static Tween Scale(TweenTarget target, Vector3 to, float duration = 1.f, Axes axes = Axes::All);
    static Tween ScaleX(TweenTarget target, float x, float duration = 1.f);
    static Tween ScaleY(TweenTarget target, float y, float duration = 1.f);
    static Tween ScaleZ(TweenTarget target, float z, float duration = 1.f);

    // To Euler angles (degrees), the short way round each driven axis.
    static Tween Rotate(TweenTarget target, Vector3 euler, float duration = 1.f, Axes axes = Axes::All);
    static Tween RotateX(TweenTarget target, float degrees, float duration = 1.f);
    static Tween RotateY(TweenTarget target, float degrees, float duration = 1.f);
    static Tween RotateZ(TweenTarget target, float degrees, float duration = 1.f);
    static Tween RotateLocal(TweenTarget target, Vector3 euler, float duration = 1.f, Axes axes = Axes::All);
    // Adds `euler` degrees about the object's own axes; relative, so looping keeps turning.
    static Tween RotateBy(TweenTarget target, Vector3 euler, float duration = 1.f);

    // Kicks the local scale or position by `punch` and springs back to where it was.
    static Tween PunchScale(TweenTarget target, Vector3 punch, float duration = 1.f, float vibrato = 10.f,
                            float elasticity = 1.f);
    static Tween PunchPosition(TweenTarget target, Vector3 punch, float duration = 1.f, float vibrato = 10.f,
                               float elasticity = 1.f);
    // Random jolts of decreasing size, ending where it was.
    static Tween ShakeScale(TweenTarget target, Vector3 strength, float duration = 1.f, float vibrato = 10.f);
    static Tween ShakePosition(TweenTarget target, Vector3 strength, float duration = 1.f,
                               float vibrato = 10.f);

    // Stops every tween on `target` (not its children), without completion callbacks.
    static void Kill(TweenTarget target);
    // Stops every tween in the scene.
    static void KillAll();
    static bool IsTweening(TweenTarget target);
    static int CountOn(TweenTarget target);
    static int ActiveCount();
};

}  // namespace engine
