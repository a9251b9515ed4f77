// Base of everything the engine tracks by handle: scene objects, components and assets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }

    // Slot of this object in the handle table; used by Ref<T>.
    std::uint32_t HandleIndex() const { return _slot; }
    std::uint32_t HandleGeneration() const;

    // Marks a scene object or component for destruction at the end of the frame
    // (after `delay` seconds of game time when given).
    static void Destroy(Object* obj, float delay = 0.f);
    static void DestroyImmediate(Object* obj);

protected:
    // Called by Destroy for scene objects and components; assets ignore it.
    virtual void OnDestroyRequested(float delay);
    virtual void OnDestroyImmediate();

private:
    std::string _name;
    int _instanceId;
    std::uint32_t _slot;
};

// The handle table behind Ref<T>: a slot per live object and a generation that changes on free.
struct HandleTable {
    struct Slot {
        Object* ptr = nullptr;
        std::uint32_t generation = 1;
    };
    // Read on every Ref resolve, so it is inline. The table outlives every static that may hold an
    // Object (a cached settings asset, say), so it is never destroyed.
    [[gnu::always_inline]] static std::vector<Slot>& Slots() {
        static auto* slots = new std::vector<Slot>();
        return *slots;
    }
    [[gnu::always_inline]] static Object* Resolve(std::uint32_t index, std::uint32_t generation) {
        auto& s = Slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.ptr : nullptr;
    }
};

}  // namespace engine
