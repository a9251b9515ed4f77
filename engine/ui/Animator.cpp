/*
 * Runs a state machine whose states play clips on this object. Advance takes at most one
 * transition, works out the stretch of clip time the step covers, fires the events in it through
 * FireEvents and Dispatch, then samples the clip at the new time. Enter resets the playback state
 * for OnEnable, Play, transitions and next states alike. Event handlers may change or destroy the
 * animator, so Advance tests for that after firing events, before it touches its members again.
 */
#include "engine/ui/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
const std::string NO_STATE;
}

void Animator::AddState(AnimatorState state) { _states.push_back(std::move(state)); }
void Animator::AddState(std::string name, std::shared_ptr<AnimationClip> clip, std::string next) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.next = std::move(next);
    AddState(std::move(s));
}
void Animator::AddTransition(AnimatorTransition t) { _transitions.push_back(std::move(t)); }

int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::CurrentStateName() const {
    return _current >= 0 ? _states[static_cast<std::size_t>(_current)].name : NO_STATE;
}

void Animator::SetTrigger(const std::string& name) { _triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { _triggers.erase(name); }

void Animator::Play(const std::string& stateName) {
    int s = FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator on '" + gameObject()->Name() + "' has no state '" + stateName + "'");
        return;
    }
    Enter(s);
}

void Animator::Enter(int state) {
    _current = state;
    _time = 0.0;
    // Makes the next step include its start time. Without it an event at time 0 would be missed,
    // since a step normally covers only times after its start.
    _fresh = true;
    _finished = false;
}

void Animator::OnEnable() {
    // Reactivating an object plays its default state from the start (an overlay opens again).
    _triggers.clear();
    if (_states.empty()) {
        _current = -1;
    } else {
        int s = _defaultState.empty() ? 0 : FindState(_defaultState);
        Enter(s < 0 ? 0 : s);
    }
    UiSystem::Get().AddAnimator(this);
}

void Animator::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveAnimator(this);
}

void Animator::Tick() {
    double dt = _updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Advance(dt);
}

void Animator::Advance(double dt) {
    if (_current < 0 && !_states.empty()) {
        // States added by code after activation: start the default one now.
        int s = _defaultState.empty() ? 0 : FindState(_defaultState);
        Enter(s < 0 ? 0 : s);
    }
    if (_current < 0) return;
    // Transitions first: a trigger set this frame starts its state this frame.
    const std::string& currentName = _states[static_cast<std::size_t>(_current)].name;
    // The first usable transition in the order added wins, and only its trigger is consumed. One
    // whose target state is unknown is passed over with the trigger still set.
    for (const AnimatorTransition& t : _transitions) {
        if (!t.from.empty() && t.from != currentName) continue;
        if (!_triggers.count(t.trigger)) continue;
        int to = FindState(t.to);
        if (to < 0) continue;
        _triggers.erase(t.trigger);
        Enter(to);
        break;
    }

    Ref<Animator> self(this);
    AnimatorState& state = _states[static_cast<std::size_t>(_current)];
    // The copied pointer keeps the clip alive while handlers run. A state without a clip plays
    // nothing but can still be left by a trigger, as transitions were handled above.
    std::shared_ptr<AnimationClip> clip = state.clip;
    if (!clip) return;
    double length = clip->Length();
    double step = dt * static_cast<double>(state.speed * _speed);
    if (_finished) {
        clip->SampleAt(*gameObject(), static_cast<float>(length));
        return;
    }
    double from = _time;
    bool includeFrom = _fresh;
    _fresh = false;
    double to = from + step;
    int entered = _current;
    if (clip->Loop() && length > 0.0) {
        // Splits a step that crosses the end, so events on both sides fire. With length 1, time
        // 0.9 and step 0.3, to is 1.2: events in (0.9, 1] fire, then to becomes 0.2 and those in
        // [0, 0.2] fire. A longer step goes round several times.
        while (to >= length) {
            FireEvents(*clip, from, length, includeFrom);
            if (!self || _current != entered) return;
            to -= length;
            from = 0.0;
            includeFrom = true;
        }
        FireEvents(*clip, from, to, includeFrom);
        if (!self || _current != entered) return;
        _time = to;
        clip->SampleAt(*gameObject(), static_cast<float>(_time));
        return;
    }
    if (to >= length) to = length;
    FireEvents(*clip, from, to, includeFrom);
    if (!self || _current != entered) return;
    _time = to;
    clip->SampleAt(*gameObject(), static_cast<float>(_time));
    if (_time >= length) {
        _finished = true;
        // The successor starts from 0 on the next advance; time left over from this step is
        // dropped. An empty or unknown next leaves the clip finished, and later calls sample its
        // last frame again.
        int next = state.next.empty() ? -1 : FindState(state.next);
        if (next >= 0) Enter(next);
    }
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    Ref<Animator> self(this);
    int entered = _current;
    for (const AnimationEvent& e : clip.Events()) {
        double t = e.time;
        // The range is open at from and closed at to, so an event on the border of two steps fires
        // in the first and not again in the second.
        bool inside = (t > from || (includeFrom && t >= from)) && t <= to;
        if (!inside) continue;
        Dispatch(e);
        // A handler may switch state, deactivate or destroy us; the rest of this play is gone.
        if (!self || _current != entered || !IsActiveAndEnabled()) return;
    }
}

void Animator::Dispatch(const AnimationEvent& e) {
    static const ArgKind kinds[] = {ArgKind::None, ArgKind::Float, ArgKind::Int, ArgKind::String, ArgKind::Bool};
    bool received = false;
    std::vector<Ref<Component>> comps;
    // A called method may add or remove components, so the loop runs over a list of Refs taken
    // beforehand and skips those that have become null.
    for (auto& c : gameObject()->Components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        const ComponentInfo* info = Registry::FindFor(*c);
        if (!info) continue;
        // Tries the signatures in the order of kinds and stops at the first found: a component
        // with both a no-argument and a float method of that name gets only the no-argument call.
        for (ArgKind kind : kinds) {
            const MethodInfo* m = info->FindMethod(e.function, kind);
            if (!m) continue;
            CallbackArgument arg;
            switch (kind) {
                case ArgKind::Float:
                    arg = e.floatParameter;
                    break;
                case ArgKind::Int:
                    arg = e.intParameter;
                    break;
                case ArgKind::String:
                    arg = e.stringParameter;
                    break;
                case ArgKind::Bool:
                    arg = e.boolParameter;
                    break;
                default:
                    break;
            }
            m->call(*c, arg);
            received = true;
            break;
        }
    }
    if (!received && OnAnimationEvent.Count() == 0)
        Log::Warning("Animation event '" + e.function + "' on '" + gameObject()->Name() + "' has no receiver");
    OnAnimationEvent.Raise(e);
}

}  // namespace engine
