/*
 * Translates the static tween calls into TweenDef records and passes them to TweenService, whose
 * returned handle goes back to the caller. Make fills the record for moves, scales and rotations,
 * MakePunch for punches and shakes, and Value for a plain number. The single-axis calls go through
 * their vector versions, so a change to Move, MoveLocal, Scale or Rotate reaches them too. No
 * state is kept here; stopping and counting are forwarded to the same service.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenService.h"

namespace engine {

namespace {

// Fields not set here, such as from, to and vibrato, keep the defaults of TweenDef. The axis mask
// is stored as its raw bits, so Axes::XZ arrives as 5, which is X (1) plus Z (4).
Tween Make(TweenKind kind, TweenTarget target, Vector3 end, float duration, Axes axes, bool local) {
    TweenDef def;
    def.kind = kind;
    def.target = target.object;
    def.end = end;
    def.duration = duration;
    def.axes = static_cast<std::uint8_t>(axes);
    def.local = local;
    return TweenService::Get().Create(def);
}

// Here end carries an offset or strength, not a destination. Neither axes nor local is set, so
// both stay at the TweenDef defaults.
Tween MakePunch(TweenKind kind, TweenTarget target, Vector3 amount, float duration, float vibrato,
                float elasticity) {
    TweenDef def;
    def.kind = kind;
    def.target = target.object;
    def.end = amount;
    def.duration = duration;
    def.vibrato = vibrato;
    def.elasticity = elasticity;
    return TweenService::Get().Create(def);
}

}  // namespace

// A number needs no vector, so the range goes into from and to, and end is left alone.
Tween Tweens::Value(TweenTarget target, float from, float to, float duration) {
    TweenDef def;
    def.kind = TweenKind::Value;
    def.target = target.object;
    def.from = from;
    def.to = to;
    def.duration = duration;
    return TweenService::Get().Create(def);
}

Tween Tweens::Move(TweenTarget target, Vector3 to, float duration, Axes axes) {
    return Make(TweenKind::Move, target, to, duration, axes, false);
}
// The zeros only fill the vector; the mask decides what is driven. MoveX with x = 5 passes (5, 0,
// 0) with mask 1, so y and z are not pulled to 0.
Tween Tweens::MoveX(TweenTarget target, float x, float duration) {
    return Move(target, {x, 0.f, 0.f}, duration, Axes::X);
}
Tween Tweens::MoveY(TweenTarget target, float y, float duration) {
    return Move(target, {0.f, y, 0.f}, duration, Axes::Y);
}
Tween Tweens::MoveZ(TweenTarget target, float z, float duration) {
    return Move(target, {0.f, 0.f, z}, duration, Axes::Z);
}
Tween Tweens::MoveLocal(TweenTarget target, Vector3 to, float duration, Axes axes) {
    return Make(TweenKind::Move, target, to, duration, axes, true);
}
Tween Tweens::MoveLocalX(TweenTarget target, float x, float duration) {
    return MoveLocal(target, {x, 0.f, 0.f}, duration, Axes::X);
}
Tween Tweens::MoveLocalY(TweenTarget target, float y, float duration) {
    return MoveLocal(target, {0.f, y, 0.f}, duration, Axes::Y);
}
Tween Tweens::MoveLocalZ(TweenTarget target, float z, float duration) {
    return MoveLocal(target, {0.f, 0.f, z}, duration, Axes::Z);
}

// Scale has no world-space variant here, so local is fixed at true.
Tween Tweens::Scale(TweenTarget target, Vector3 to, float duration, Axes axes) {
    return Make(TweenKind::Scale, target, to, duration, axes, true);
}
Tween Tweens::ScaleX(TweenTarget target, float x, float duration) {
    return Scale(target, {x, 0.f, 0.f}, duration, Axes::X);
}
Tween Tweens::ScaleY(TweenTarget target, float y, float duration) {
    return Scale(target, {0.f, y, 0.f}, duration, Axes::Y);
}
Tween Tweens::ScaleZ(TweenTarget target, float z, float duration) {
    return Scale(target, {0.f, 0.f, z}, duration, Axes::Z);
}

Tween Tweens::Rotate(TweenTarget target, Vector3 euler, float duration, Axes axes) {
    return Make(TweenKind::Rotate, target, euler, duration, axes, false);
}
Tween Tweens::RotateX(TweenTarget target, float degrees, float duration) {
    return Rotate(target, {degrees, 0.f, 0.f}, duration, Axes::X);
}
Tween Tweens::RotateY(TweenTarget target, float degrees, float duration) {
    return Rotate(target, {0.f, degrees, 0.f}, duration, Axes::Y);
}
Tween Tweens::RotateZ(TweenTarget target, float degrees, float duration) {
    return Rotate(target, {0.f, 0.f, degrees}, duration, Axes::Z);
}
Tween Tweens::RotateLocal(TweenTarget target, Vector3 euler, float duration, Axes axes) {
    return Make(TweenKind::Rotate, target, euler, duration, axes, true);
}
// No mask parameter is needed, because a zero component of a relative turn adds nothing: (0, 90,
// 0) turns about y alone.
Tween Tweens::RotateBy(TweenTarget target, Vector3 euler, float duration) {
    return Make(TweenKind::RotateBy, target, euler, duration, Axes::All, true);
}

Tween Tweens::PunchScale(TweenTarget target, Vector3 punch, float duration, float vibrato, float elasticity) {
    return MakePunch(TweenKind::PunchScale, target, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchPosition(TweenTarget target, Vector3 punch, float duration, float vibrato,
                            float elasticity) {
    return MakePunch(TweenKind::PunchPosition, target, punch, duration, vibrato, elasticity);
}
// Shakes offer the caller no elasticity and pass a fixed 1.
Tween Tweens::ShakeScale(TweenTarget target, Vector3 strength, float duration, float vibrato) {
    return MakePunch(TweenKind::ShakeScale, target, strength, duration, vibrato, 1.f);
}
Tween Tweens::ShakePosition(TweenTarget target, Vector3 strength, float duration, float vibrato) {
    return MakePunch(TweenKind::ShakePosition, target, strength, duration, vibrato, 1.f);
}

// A null target, as from a null component pointer, makes this a no-op, so callers need not test
// first.
void Tweens::Kill(TweenTarget target) {
    if (target.object) TweenService::Get().Kill(target.object);
}
void Tweens::KillAll() {
    TweenService::Get().KillAll();
}
bool Tweens::IsTweening(TweenTarget target) {
    return CountOn(target) > 0;
}
int Tweens::CountOn(TweenTarget target) {
    return TweenService::Get().CountOn(target.object);
}
int Tweens::ActiveCount() {
    return TweenService::Get().ActiveCount();
}

}  // namespace engine
