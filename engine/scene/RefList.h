// Small helpers for registries that hold scene components by Ref (cameras, renderers, animators).
#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// Adds `item` unless it is listed; dead entries are dropped on the way.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}

// Removes `item` and every dead entry.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

// The live targets, in list order.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (auto& r : list)
        if (T* t = r.Get()) out.push_back(t);
    return out;
}

}  // namespace engine
