/*
 * Passes a component's enable switch, routines and delayed calls on to the World's Lifecycle and
 * Scheduler, with this component as the owner; only the enabled flag is stored here.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (IsEnabledSelf() == enabled) return;
    if (enabled)
        _flags |= FlagEnabled;
    else
        _flags &= static_cast<std::uint8_t>(~FlagEnabled);
    // The flag is already written because Lifecycle reads it before calling OnEnable; on an
    // inactive object nothing more happens until activation.
    Lifecycle::Get().OnEnabledChanged(this, enabled);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's activity counts: a disabled component can still start a routine, while an
    // inactive object gets an empty handle back.
    if (!gameObject()->ActiveInHierarchy()) return {};
    return World::Get().Scheduler().Start(this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle handle) { World::Get().Scheduler().Stop(this, handle); }
void Behaviour::StopAllRoutines() { World::Get().Scheduler().StopAll(this); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    World::Get().Scheduler().Invoke(this, name, delay, -1.0, std::move(fn));
}
void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    World::Get().Scheduler().Invoke(this, name, delay, rate, std::move(fn));
}
void Behaviour::CancelInvoke(const std::string& name) { World::Get().Scheduler().CancelInvoke(this, &name); }
void Behaviour::CancelInvoke() { World::Get().Scheduler().CancelInvoke(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& name) const { return World::Get().Scheduler().IsInvoking(this, name); }

}  // namespace engine
