// Non-owning handle to an Object that turns false when its target is destroyed; it never dangles.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { Reset(obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        // Goes through the live pointer, so converting a dead Ref gives a null one rather than a
        // stale handle.
        Reset(other.Get());
    }

    T* Get() const {
        // Slot 0 is a real slot, so null is marked by generation 0, which no slot ever holds.
        if (_generation == 0) return nullptr;
        return static_cast<T*>(HandleTable::Resolve(_index, _generation));
    }
    // Resolves on each use and can give null, so test the Ref first.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    void Reset(T* obj = nullptr) {
        if (!obj) {
            _index = 0;
            _generation = 0;
            return;
        }
        const Object* o = obj;
        _index = o->HandleIndex();
        _generation = o->HandleGeneration();
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        // Compares what the two resolve to now, so a Ref whose target is gone equals a null Ref
        // and any other dead one.
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
