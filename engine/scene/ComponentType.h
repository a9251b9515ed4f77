// Per-type facts the engine needs about a component class: registered name, execution order,
// which per-frame hooks the class actually overrides (so empty hooks cost nothing per frame) and
// what the class is as well (the answers that make a lookup by class a table read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

enum Hook : std::uint32_t {
    HookFixedUpdate = 1u << 0,
    HookUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
};

// Whether a component of one class is also a given class (a base, an interface), and where that part
// of the object starts; learned the first time the question is asked (see Component::As).
struct ComponentCast {
    enum State : std::uint8_t { Unknown, No, Yes };
    std::ptrdiff_t offset = 0;  // from the Component part to the asked-for part
    State state = Unknown;
};

struct ComponentType {
    std::string name;  // registered scene-data name, e.g. "BRELLIX.Ball"
    int executionOrder = 0;
    std::uint32_t hooks = 0;
    std::type_index type = typeid(void);
    // By CastTarget<T>(): what a component of this class is besides. Scene objects live on the main
    // thread, so the table is only ever filled there.
    mutable std::vector<ComponentCast> casts;
    // Cleared when a component of another class was attached under this record (a factory that got it
    // wrong): its answers would not hold for every component that carries it, so none are kept.
    mutable bool exact = true;
};

class Component;

// A small number per class that components are looked up by, counted from 0 in order of first use.
std::uint32_t NextCastTarget();
template <class T>
std::uint32_t CastTarget() {
    static const std::uint32_t target = NextCastTarget();
    return target;
}

std::string DemangledName(const std::type_info& info);

// The facts for T. A hook counts as overridden when &T::Hook no longer names Component's member.
template <class T>
ComponentType& TypeOf() {
    static ComponentType type = [] {
        ComponentType c;
        c.type = typeid(T);
        c.name = DemangledName(typeid(T));
        using Plain = void (Component::*)();
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) c.hooks |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) c.hooks |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) c.hooks |= HookLateUpdate;
        return c;
    }();
    return type;
}

}  // namespace engine
