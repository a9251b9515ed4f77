/*
 * Attaches components, switches objects on and off and searches the loaded scenes by name, path or
 * tag. Creation, activation and destruction are handed to Lifecycle, which runs the hooks and owns
 * the objects. The searches go through scenes in load order with the kept scene last, skip
 * inactive objects and return null when nothing matches.
 */
#include "engine/scene/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    // The returned buffer comes from malloc, hence the free below; when demangling fails the raw
    // type name is used.
    char* d = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : info.name();
    std::free(d);
    return out;
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Lifecycle::Get().Create(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    Component* c = component.get();
    c->_gameObject = this;
    // Kept by address, so the type record must outlive the component.
    c->_type = &type;
    c->SetName(Name());
    _components.push_back(std::move(component));
    if (!_transform) return;  // the Transform itself, during Create
    // Comes last because it may call Awake at once, and that hook can already look up its object,
    // type and siblings.
    Lifecycle::Get().OnAttached(c);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform->Parent();
    bool parentActive = !parent || parent->gameObject()->ActiveInHierarchy();
    // Under an inactive parent only the object's own switch changes; activating the parent later
    // reads it and wakes or skips this subtree.
    if (!parentActive) return;
    if (active)
        Lifecycle::Get().OnActivated(this);
    else
        Lifecycle::Get().OnDeactivated(this);
}

namespace {
GameObject* FindIn(const std::vector<GameObject*>& roots, std::string_view name) {
    // Depth-first, parents first, in scene order.
    for (GameObject* r : roots) {
        std::vector<Transform*> stack{r->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t->gameObject();
            if (!go->ActiveInHierarchy()) continue;
            if (go->Name() == name) return go;
            auto& ch = t->Children();
            // Pushed in reverse so that the first child is popped next.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
        }
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    auto slash = name.find('/');
    for (Scene* s : Lifecycle::Get().LoadedScenes()) {
        if (slash == std::string_view::npos) {
            if (GameObject* go = FindIn(s->RootObjects(), name)) return go;
            continue;
        }
        std::string_view head = name.substr(0, slash);
        if (head.empty()) {  // "/Root/Child" is rooted
            name = name.substr(1);
            slash = name.find('/');
            head = name.substr(0, slash);
        }
        for (GameObject* r : s->RootObjects()) {
            if (r->Name() != head || !r->ActiveInHierarchy()) continue;
            if (slash == std::string_view::npos) return r;
            // For "A/B/C" the root must be named A and "B/C" is looked up below it; a miss goes on
            // to the next root, since names may repeat.
            Transform* t = r->transform()->Find(name.substr(slash + 1));
            if (t && t->gameObject()->ActiveInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : Lifecycle::Get().LoadedScenes()) {
        for (GameObject* r : s->RootObjects()) {
            // Create gives every object a Transform, so listing Transforms visits each active
            // object, parents first.
            for (auto* t : r->GetComponentsInChildren<Transform>(false))
                if (t->gameObject()->CompareTag(tag)) return t->gameObject();
        }
    }
    return nullptr;
}

void GameObject::OnDestroyRequested(float delay) { Lifecycle::Get().QueueDestroy(this, delay); }
void GameObject::OnDestroyImmediate() { Lifecycle::Get().DestroyNow(this); }

}  // namespace engine
