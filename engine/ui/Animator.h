// Plays keyframed clips through a small state machine: named states with a clip each, a default
// state that restarts whenever the object is activated, transitions fired by named triggers
// ("Start", "Fire") and an optional next state when a one-shot clip ends. Clip events call a
// method by name on the animator's object, once per play at their time. Runs in the animator
// phase, after LateUpdate, so its curves win over values set in Update.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;
    // Entered when a clip that does not loop has played to its end; empty to hold the last frame.
    std::string next;
};

struct AnimatorTransition {
    std::string from;  // a state name, or empty for any state
    std::string trigger;
    std::string to;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    void AddState(AnimatorState state);
    void AddState(std::string name, std::shared_ptr<AnimationClip> clip, std::string next = {});
    void AddTransition(AnimatorTransition t);
    const std::vector<AnimatorState>& States() const { return _states; }
    // The state entered on activation; the first state when empty.
    const std::string& DefaultState() const { return _defaultState; }
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode m) { _updateMode = m; }
    float Speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }

    // A trigger stays set until a transition uses it (or ResetTrigger).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return _triggers.count(name) != 0; }
    // Starts a state from its beginning.
    void Play(const std::string& stateName);
    const std::string& CurrentStateName() const;
    // Seconds into the current state's clip.
    float StateTime() const { return static_cast<float>(_time); }
    bool HasState(const std::string& name) const { return FindState(name) >= 0; }

    // Raised for every clip event as it fires, after the method calls.
    engine::Event<const AnimationEvent&> OnAnimationEvent;

    // Advances by this frame's (scaled or unscaled) time; called by the animator phase.
    void Tick();
    void Advance(double dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiTypes;
    int FindState(const std::string& name) const;
    void Enter(int state);
    void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    void Dispatch(const AnimationEvent& e);

    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    float _speed = 1.f;
    std::set<std::string> _triggers;
    int _current = -1;
    double _time = 0.0;
    bool _fresh = true;
    bool _finished = false;
};

}  // namespace engine
