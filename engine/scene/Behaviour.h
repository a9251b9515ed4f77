// A component that can be enabled and disabled, and that owns routines and delayed calls.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool Enabled() const { return IsEnabledSelf(); }
    void SetEnabled(bool enabled);

    // Starts a routine; its first segment runs before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls by name, in game time. They run while this is disabled or its object inactive,
    // and are dropped when it is destroyed.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
};

}  // namespace engine
