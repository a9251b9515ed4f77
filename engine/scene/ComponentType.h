// Per-type facts the engine needs about a component class: registered name, execution order and
// which per-frame hooks the class actually overrides (so empty hooks cost nothing per frame).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

enum Hook : std::uint32_t {
    HookFixedUpdate = 1u << 0,
    HookUpdate = 1u << 1,
    HookLateUpdate = 1u << 2,
};

struct ComponentType {
    std::string name;  // registered scene-data name, e.g. "BRELLIX.Ball"
    int executionOrder = 0;
    std::uint32_t hooks = 0;
    std::type_index type = typeid(void);
};

class Component;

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
