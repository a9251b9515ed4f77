// Handle to one running tween: a small value (slot and generation) that stays safe to use after
// the tween has ended. Its Set.../On... methods configure the tween and return the handle, so a
// tween reads as one chained expression at the call site.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

enum class LoopType : std::uint8_t {
    Restart,   // each play starts again from the start value (relative tweens carry on from where they are)
    PingPong,  // every second play runs backwards
};

class Tween {
public:
    Tween() = default;

    // False once the tween has completed, been killed or lost its target.
    bool IsActive() const;
    void Kill() const;

    Tween SetEase(Ease ease) const;
    // A standard name such as "OutExpo" or "easeInOutSine"; an unknown name logs a warning and
    // keeps the current ease.
    Tween SetEase(std::string_view name) const;
    Tween SetDelay(float seconds) const;
    // `plays` is the total number of plays (0 and 1 both mean once); -1 repeats forever.
    Tween SetLoops(int plays, LoopType type = LoopType::Restart) const;
    // Units (or degrees) per second instead of a duration: when the tween starts, after its delay,
    // the duration becomes distance / speed.
    Tween SetSpeed(float unitsPerSecond) const;
    Tween SetIgnoreTimeScale(bool ignore = true) const;

    // Callbacks: a member of a component (with optional bound arguments), or a callable owned by a
    // component, or a callable owned by nobody. A member or callable taking a float receives the
    // current value (value tweens) or eased progress (other kinds). Owned callbacks are skipped once
    // their owner is destroyed.
    template <class O, class M, class... A>
    requires std::is_member_function_pointer_v<M> Tween OnStart(O* owner, M method, A&&... args)
    const { return BindMember(Event::Start, owner, method, std::forward<A>(args)...); }
    template <class O, class M, class... A>
    requires std::is_member_function_pointer_v<M> Tween OnUpdate(O* owner, M method, A&&... args)
    const { return BindMember(Event::Update, owner, method, std::forward<A>(args)...); }
    template <class O, class M, class... A>
    requires std::is_member_function_pointer_v<M> Tween OnComplete(O* owner, M method, A&&... args)
    const { return BindMember(Event::Complete, owner, method, std::forward<A>(args)...); }
    template <class O, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_base_of_v<Component, O>) Tween
        OnStart(O* owner, F&& fn)
    const { return BindCallable(Event::Start, owner, std::forward<F>(fn)); }
    template <class O, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_base_of_v<Component, O>) Tween
        OnUpdate(O* owner, F&& fn)
    const { return BindCallable(Event::Update, owner, std::forward<F>(fn)); }
    template <class O, class F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>> && std::is_base_of_v<Component, O>) Tween
        OnComplete(O* owner, F&& fn)
    const { return BindCallable(Event::Complete, owner, std::forward<F>(fn)); }
    template <class F>
    requires(std::is_invocable_v<std::decay_t<F>&> || std::is_invocable_v<std::decay_t<F>&, float>) Tween
        OnStart(F&& fn)
    const { return BindCallable(Event::Start, nullptr, std::forward<F>(fn)); }
    template <class F>
    requires(std::is_invocable_v<std::decay_t<F>&> || std::is_invocable_v<std::decay_t<F>&, float>) Tween
        OnUpdate(F&& fn)
    const { return BindCallable(Event::Update, nullptr, std::forward<F>(fn)); }
    template <class F>
    requires(std::is_invocable_v<std::decay_t<F>&> || std::is_invocable_v<std::decay_t<F>&, float>) Tween
        OnComplete(F&& fn)
    const { return BindCallable(Event::Complete, nullptr, std::forward<F>(fn)); }

    // Settings as they stand (defaults when the tween is no longer active).
    float Duration() const;
    float Delay() const;
    Ease GetEase() const;
    int Loops() const;
    LoopType GetLoopType() const;
    bool IgnoresTimeScale() const;

    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }
    bool operator==(const Tween&) const = default;

private:
    friend class TweenService;
    enum class Event : std::uint8_t { Start, Update, Complete };
    Tween(std::uint32_t index, std::uint32_t generation) : _index(index), _generation(generation) {}

    // The callback to fill, or null when the tween is no longer active.
    TweenCallback* Callback(Event event) const;

    template <class O, class M, class... A>
    Tween BindMember(Event event, O* owner, M method, A&&... args) const {
        static_assert(std::is_base_of_v<Component, O>, "a tween callback's owner is a component");
        TweenCallback* cb = Callback(event);
        if (!cb || !owner) return *this;
        if constexpr (sizeof...(A) == 0 && std::is_same_v<M, void (O::*)(float)>)
            if (cb->SetMember(owner, method)) return *this;
        if constexpr (sizeof...(A) == 0) {
            cb->Set(owner, [owner, method]([[maybe_unused]] float value) {
                if constexpr (std::is_invocable_v<M, O*, float>)
                    (owner->*method)(value);
                else
                    (owner->*method)();
            });
        } else {
            cb->Set(owner, [owner, method, bound = std::make_tuple(std::forward<A>(args)...)]() mutable {
                std::apply([&](auto&... a) { (owner->*method)(a...); }, bound);
            });
        }
        return *this;
    }
    template <class F>
    Tween BindCallable(Event event, Component* owner, F&& fn) const {
        if (TweenCallback* cb = Callback(event)) cb->Set(owner, std::forward<F>(fn));
        return *this;
    }

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
