// One start, update or completion callback of a tween: a callable kept in place (no heap for
// member calls with a few bound arguments) and the component that owns it. A callback whose owner
// has been destroyed is skipped, never called on a dead object. Exactly one cache line, since the
// stepper calls tens of thousands of them a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class alignas(64) TweenCallback {
public:
    static constexpr std::size_t INLINE_BYTES = 40;

    TweenCallback() = default;
    ~TweenCallback() { Reset(); }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;

    // `fn` takes the tween's current value (float) or nothing. A null owner means the callback
    // belongs to no component and always runs.
    template <class F>
    void Set(Component* owner, F&& fn) {
        using Fn = std::decay_t<F>;
        static_assert(std::is_invocable_v<Fn&, float> || std::is_invocable_v<Fn&>,
                      "a tween callback takes the tween's value (float) or nothing");
        Reset();
        if (owner) {
            _ownerSlot = owner->HandleIndex();
            _ownerGen = owner->HandleGeneration();
        }
        if constexpr (sizeof(Fn) <= INLINE_BYTES && alignof(Fn) <= alignof(std::max_align_t)) {
            ::new (static_cast<void*>(_storage)) Fn(std::forward<F>(fn));
            _call = [](void* s, float v) { Call(*static_cast<Fn*>(s), v); };
            _destroy = [](void* s) { static_cast<Fn*>(s)->~Fn(); };
        } else {
            // Large captures are rare (a lambda holding strings); they pay one allocation.
            Fn* heap = new Fn(std::forward<F>(fn));
            ::new (static_cast<void*>(_storage)) Fn*(heap);
            _call = [](void* s, float v) { Call(**static_cast<Fn**>(s), v); };
            _destroy = [](void* s) { delete *static_cast<Fn**>(s); };
        }
    }

    // A component's own `void Method(float)`: kept as the member pointer itself, so the stepper
    // makes one call per tween instead of going through a stored callable. Only for an owner whose
    // component part is where the owner starts (the usual single line of bases); false, with
    // nothing set, for any other, which then needs a callable that knows the owner's own type.
    template <class O>
    requires std::is_base_of_v<Component, O>
    bool SetMember(O* owner, void (O::*method)(float)) {
        Component* part = owner;
        if (static_cast<void*>(part) != static_cast<void*>(owner)) return false;
        Reset();
        _ownerSlot = owner->HandleIndex();
        _ownerGen = owner->HandleGeneration();
        // The owner's dynamic type has the method and its component part is the owner itself, so
        // the member pointer may be taken as one of Component and called on that part.
        ::new (static_cast<void*>(_storage)) Member{part, static_cast<void (Component::*)(float)>(method)};
        _call = &CallMember;
        _destroy = nullptr;
        return true;
    }

    void Reset() {
        if (_destroy) _destroy(_storage);
        _call = nullptr;
        _destroy = nullptr;
        _ownerSlot = 0;
        _ownerGen = 0;
    }

    bool Empty() const { return _call == nullptr; }
    bool OwnerAlive() const {
        return _ownerGen == 0 || HandleTable::Resolve(_ownerSlot, _ownerGen) != nullptr;
    }

    // Runs the callable unless its owner is gone; returns whether it ran.
    bool Invoke(float value) {
        if (!_call || !OwnerAlive()) return false;
        Dispatch(value);
        return true;
    }
    // The same, for the stepper, which holds the handle table already.
    bool Invoke(float value, const std::vector<HandleTable::Slot>& handles) {
        if (!_call) return false;
        if (_ownerGen != 0) {
            const HandleTable::Slot& owner = handles[_ownerSlot];
            if (owner.generation != _ownerGen || !owner.ptr) return false;
        }
        Dispatch(value);
        return true;
    }

private:
    struct Member {
        Component* owner;
        void (Component::*method)(float);
    };
    static_assert(sizeof(Member) <= INLINE_BYTES);

    static void CallMember(void* s, float value) {
        const Member& m = *static_cast<const Member*>(s);
        (m.owner->*m.method)(value);
    }
    // The member case inline, anything else through its stored call; both do the same.
    void Dispatch(float value) {
        if (_call == &CallMember)
            CallMember(_storage, value);
        else
            _call(_storage, value);
    }

    template <class Fn>
    static void Call(Fn& fn, float value) {
        if constexpr (std::is_invocable_v<Fn&, float>)
            fn(value);
        else
            fn();
    }

    alignas(std::max_align_t) unsigned char _storage[INLINE_BYTES];
    void (*_call)(void*, float) = nullptr;
    void (*_destroy)(void*) = nullptr;
    std::uint32_t _ownerSlot = 0;
    std::uint32_t _ownerGen = 0;  // 0: owned by no component
};
static_assert(sizeof(TweenCallback) == 64);

}  // namespace engine
