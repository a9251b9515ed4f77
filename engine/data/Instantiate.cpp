#include "engine/data/Instantiate.h"

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/CopyContext.h"
#include "engine/data/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

struct CopiedComponent {
    const Component* original;
    Component* copy;
    const ComponentInfo* info;
};

// Per Engine, so each run (and each test) hears about a missing type once.
class InstantiateWarnings : public Service {
public:
    std::set<std::string> types;
};

std::set<std::string>& WarnedTypes() { return Engine::Get().Service<InstantiateWarnings>().types; }

GameObject* CopyTree(GameObject* original, Transform* parent, CopyContext& map, std::vector<CopiedComponent>& out) {
    GameObject* copy = GameObject::Create(original->Name(), parent);
    // Deactivate before adding components, so an inactive copy's components do not wait to wake.
    if (!original->ActiveSelf()) copy->SetActive(false);
    copy->SetTag(original->Tag());
    copy->SetHidden(original->IsHidden());
    Transform* from = original->transform();
    Transform* to = copy->transform();
    to->SetLocalPosition(from->LocalPosition());
    to->SetLocalRotation(from->LocalRotation());
    to->SetLocalScale(from->LocalScale());
    map.Add(original, copy);
    map.Add(from, to);
    for (auto& owned : original->Components()) {
        Component* c = owned.get();
        if (c == from) continue;
        const ComponentInfo* info = Registry::FindFor(*c);
        if (!info || !info->create) {
            std::string name = info ? info->name : DemangledName(typeid(*c));
            if (WarnedTypes().insert(name).second)
                Log::Warning("Instantiate: component type " + name + " is not registered for data and is not copied");
            continue;
        }
        Component* made = copy->AddComponent(info->create(), *info->componentType);
        if (auto* b = c->As<Behaviour>(); b && !b->Enabled()) static_cast<Behaviour*>(made)->SetEnabled(false);
        map.Add(c, made);
        out.push_back({c, made, info});
    }
    for (Transform* child : from->Children()) CopyTree(child->gameObject(), to, map, out);
    return copy;
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    Lifecycle& life = Lifecycle::Get();
    // One batch: no Awake of the copy runs before every field of it is set.
    life.BeginBatch();
    CopyContext map;
    std::vector<CopiedComponent> copied;
    GameObject* copy = CopyTree(original, parent, map, copied);
    for (auto& c : copied) CopyFields(c.info->fields, c.info->constSelf(*c.original), c.info->self(*c.copy), map);
    if (worldPositionStays) {
        Transform* t = copy->transform();
        t->SetPosition(original->transform()->Position());
        t->SetRotation(original->transform()->Rotation());
    }
    life.EndBatch();
    return copy;
}

Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    GameObject* from = original->gameObject();
    GameObject* copy = Instantiate(from, parent, worldPositionStays);
    // Same position in the component list, so the n-th component of the type maps over.
    // The type is taken from plain references: typeid of a call's result (unique_ptr's operator*)
    // would be evaluated for its effects, which compilers rightly warn about.
    const std::type_info& type = typeid(*original);
    const auto& comps = from->Components();
    for (std::size_t i = 0, k = 0; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        if (typeid(c) != type) continue;
        if (&c == original) {
            std::size_t seen = 0;
            for (auto& owned : copy->Components()) {
                Component& made = *owned;
                if (typeid(made) == type && seen++ == k) return &made;
            }
            return nullptr;
        }
        ++k;
    }
    return nullptr;
}

}  // namespace engine
