/*
 * Records how one build assembled an object tree and replays that record to make copies. The
 * Recorder is told of each step in order and fills parallel arrays plus a step list that indexes
 * into them. Copy follows the steps to make new objects and components, pairs each original with
 * its counterpart in a map, and copies the fields through that map at the end. The originals must
 * still exist by then, since names, poses and field values are read from them.
 */
#include "engine/data/PrefabTemplate.h"

#include "engine/data/CopyContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void PrefabTemplate::Recorder::Created(GameObject& go, Transform* parent) {
    // Stays -1 when the parent is absent or was not recorded, as with the root, whose parent lies
    // outside the record.
    int at = -1;
    if (parent)
        if (auto it = _index.find(parent->gameObject()); it != _index.end()) at = it->second;
    // The size before the push is the slot this object is about to take. The index map, `objects`
    // and `parents` must grow together, or later steps would name the wrong object.
    _index.emplace(&go, static_cast<int>(_shape.objects.size()));
    _shape.steps.push_back({Step::Create, static_cast<std::uint32_t>(_shape.objects.size())});
    _shape.objects.push_back(&go);
    _shape.parents.push_back(at);
}

void PrefabTemplate::Recorder::Attached(Component& c, const ComponentInfo& info) {
    auto it = _index.find(c.gameObject());
    if (it == _index.end()) return;  // not below the recorded root
    _shape.steps.push_back({Step::Attach, static_cast<std::uint32_t>(_shape.components.size())});
    _shape.components.push_back(&c);
    _shape.owners.push_back(static_cast<std::uint32_t>(it->second));
    _shape.infos.push_back(&info);
}

void PrefabTemplate::Recorder::Activated(GameObject& go, bool active) {
    auto it = _index.find(&go);
    if (it == _index.end()) return;
    _shape.steps.push_back({active ? Step::Activate : Step::Deactivate, static_cast<std::uint32_t>(it->second)});
}

GameObject* PrefabTemplate::Copy(const Shape& from, Transform* parent, Listener* listener, Shape* made) {
    // An empty record has no root, and the return at the end reads the first object.
    if (from.objects.empty()) return nullptr;
    Shape local;
    Shape& out = made ? *made : local;
    // Sized up front because the steps store their results by index. The slots match the
    // original's, which is why the links, infos and steps can be handed to `made` unchanged.
    out.objects.assign(from.objects.size(), nullptr);
    out.components.assign(from.components.size(), nullptr);
    if (made) {
        out.parents = from.parents;
        out.owners = from.owners;
        out.infos = from.infos;
        out.steps = from.steps;
    }
    CopyContext map;
    // Each object enters twice, as itself and as its transform, and each component once: 3 objects
    // with 4 components make 10 entries.
    map.Reserve(2 * from.objects.size() + from.components.size());
    // Each object's children vector is sized once for the children the template gives it.
    std::vector<std::uint32_t> children(from.objects.size(), 0);
    for (int up : from.parents)
        if (up >= 0) ++children[static_cast<std::size_t>(up)];
    for (const Step& step : from.steps) {
        switch (step.kind) {
            case Step::Create: {
                const GameObject* original = from.objects[step.index];
                int up = from.parents[step.index];
                // The parent's copy already exists, because the Recorder gives an index only to a
                // parent it has seen before the child. A root has -1 and goes under the caller's
                // `parent`.
                Transform* under = up < 0 ? parent : out.objects[static_cast<std::size_t>(up)]->transform();
                GameObject* go = GameObject::Create(original->Name(), under);
                go->SetTag(original->Tag());
                go->SetHidden(original->IsHidden());
                const Transform* pose = original->transform();
                Transform* t = go->transform();
                if (children[step.index] > 1) t->ReserveChildren(children[step.index]);
                t->SetLocalPosition(pose->LocalPosition());
                t->SetLocalRotation(pose->LocalRotation());
                t->SetLocalScale(pose->LocalScale());
                map.Add(original, go);
                map.Add(pose, t);
                out.objects[step.index] = go;
                if (listener) listener->Created(*go, under);
                break;
            }
            case Step::Attach: {
                const ComponentInfo& info = *from.infos[step.index];
                const Component* original = from.components[step.index];
                GameObject* owner = out.objects[from.owners[step.index]];
                Component* c = owner->AddComponent(info.create(), *info.componentType);
                // Switched off where the file said so, right after it is added, as the loader does.
                if (auto* b = original->As<Behaviour>(); b && !b->Enabled()) static_cast<Behaviour*>(c)->SetEnabled(false);
                map.Add(original, c);
                out.components[step.index] = c;
                if (listener) listener->Attached(*c, info, step.index);
                break;
            }
            case Step::Activate:
            case Step::Deactivate: {
                GameObject* go = out.objects[step.index];
                bool active = step.kind == Step::Activate;
                go->SetActive(active);
                if (listener) listener->Activated(*go, active);
                break;
            }
        }
    }
    // Fields last: a reference may point at anything in the copy, made before or after its owner.
    for (std::size_t i = 0; i < from.components.size(); ++i) {
        const ComponentInfo& info = *from.infos[i];
        CopyFields(info.fields, info.constSelf(*from.components[i]), info.self(*out.components[i]), map);
    }
    // The first recorded object is the root, so its copy is too.
    return out.objects[0];
}

}  // namespace engine
