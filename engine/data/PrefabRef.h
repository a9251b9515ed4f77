// A field naming a prefab file ("prefabs/WordSlot.json"): a template that code copies at run time
// without it being part of the live scene. In JSON: {"prefab": "prefabs/WordSlot.json"} or null.
#pragma once

#include <string>

#include "engine/data/FieldTraits.h"

namespace engine {

class GameObject;
class Transform;

struct PrefabRef {
    std::string path;

    bool Empty() const { return path.empty(); }
    // Builds a fresh copy under `parent` (a root of the active scene when null). With
    // `worldPositionStays` the prefab root's pose is a world pose, otherwise local to `parent`.
    // Copies do not run OnValidate. Returns null (and logs) when the prefab cannot be built.
    GameObject* Instantiate(Transform* parent = nullptr, bool worldPositionStays = true) const;
    // The copy's first component of type T.
    template <class T>
    T* Instantiate(Transform* parent = nullptr, bool worldPositionStays = true) const {
        GameObject* go = Instantiate(parent, worldPositionStays);
        return go ? go->GetComponent<T>() : nullptr;
    }

    bool operator==(const PrefabRef&) const = default;
};

template <>
struct FieldTraits<PrefabRef> : ValueCopy<PrefabRef> {
    static void Read(const nlohmann::json& j, PrefabRef& out, ReadContext& ctx);
    static nlohmann::json Write(const PrefabRef& value, WriteContext& ctx);
};

}  // namespace engine
