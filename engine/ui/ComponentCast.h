// Casts a component to a class or interface it may implement, knowing only the component's
// registered type. Whether a registered type implements T, and where the T part sits inside it, is
// learned with one cast the first time the type is met; after that a cast is a table search. (A
// registered type is the component's own class, so the T part is always at the same distance from
// the Component part.) The UI's frame paths use this instead of a cast per component.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
    static std::unordered_map<const ComponentType*, std::ptrdiff_t> offsets;
    constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
    if (!c) return nullptr;
    auto it = offsets.find(&c->Type());
    if (it == offsets.end()) {
        T* t = dynamic_cast<T*>(c);
        std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotOne;
        it = offsets.emplace(&c->Type(), offset).first;
    }
    if (it->second == kNotOne) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

}  // namespace engine
