#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Lifecycle::Lifecycle() : _keptScene(std::make_unique<Scene>(0, "DontDestroyOnLoad", "")) {}

Lifecycle::~Lifecycle() { Shutdown(); }

Lifecycle& Lifecycle::Get() { return World::Get().Objects(); }

GameObject* Lifecycle::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->_ownerSlot = static_cast<std::uint32_t>(_objects.size());
    _objects.push_back(std::move(owned));
    // Most objects carry a few components: one allocation for them instead of one per doubling.
    go->_components.reserve(4);
    go->_transform = go->AddComponent<Transform>();
    if (!_activeScene) _activeScene = NewScene("Untitled", "");
    if (parent) {
        // A new object has no children, no watchers and no routines, and nothing has woken on it:
        // joining its parent is linking it in and taking the parent's scene and activation, with the
        // pose change SetParent would note.
        Transform* t = go->_transform;
        t->_parent = parent;
        parent->_children.push_back(t);
        go->_scene = parent->gameObject()->_scene;
        go->_activeInHierarchy = parent->gameObject()->_activeInHierarchy;
        t->Changed();
    } else {
        go->_scene = _activeScene;
        _activeScene->_roots.push_back(go);
    }
    return go;
}

bool Lifecycle::Owns(const GameObject* go) const {
    return go->_ownerSlot < _objects.size() && _objects[go->_ownerSlot].get() == go;
}

std::unique_ptr<GameObject> Lifecycle::Release(GameObject* go) {
    // Swapped with the last entry: the table has no order, and leaving it costs no search.
    const std::uint32_t slot = go->_ownerSlot;
    std::unique_ptr<GameObject> owned = std::move(_objects[slot]);
    if (slot + 1 != _objects.size()) {
        _objects[slot] = std::move(_objects.back());
        _objects[slot]->_ownerSlot = slot;
    }
    _objects.pop_back();
    go->_ownerSlot = GameObject::NoOwnerSlot;
    return owned;
}

Scene* Lifecycle::NewScene(std::string name, std::string path) {
    _scenes.push_back(std::make_unique<Scene>(_nextSceneHandle++, std::move(name), std::move(path)));
    return _scenes.back().get();
}

std::vector<Scene*> Lifecycle::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    out.push_back(_keptScene.get());
    return out;
}

void Lifecycle::MoveToKept(GameObject* root) {
    Scene* from = root->_scene;
    if (from == _keptScene.get()) return;
    if (from) std::erase(from->_roots, root);
    _keptScene->_roots.push_back(root);
    std::vector<Transform*> stack{root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->_scene = _keptScene.get();
        for (Transform* c : t->Children()) stack.push_back(c);
    }
}

void Lifecycle::UnloadActiveScene() {
    for (auto it = _scenes.begin(); it != _scenes.end();) {
        Scene* scene = it->get();
        // Tear down every object of the scene, roots in order, before freeing any of them.
        std::vector<GameObject*> roots = scene->_roots;
        for (GameObject* r : roots) Disable(r);
        for (GameObject* r : roots) Teardown(r);
        // The whole root list goes: emptied at once, not searched once per root.
        scene->_roots.clear();
        for (GameObject* r : roots) Free(r);
        if (_activeScene == scene) _activeScene = nullptr;
        it = _scenes.erase(it);
    }
}

void Lifecycle::CollectActivated(GameObject* go, std::vector<Component*>& out) {
    if (!go->_activeSelf) return;
    go->_activeInHierarchy = true;
    for (auto& c : go->_components) out.push_back(c.get());
    for (Transform* child : go->_transform->Children()) CollectActivated(child->gameObject(), out);
}

void Lifecycle::OnAttached(Component* c) {
    if (!c->gameObject()->_activeInHierarchy) return;
    if (InBatch()) {
        _batched.push_back(c);
        return;
    }
    std::vector<Component*> one{c};
    RunAwakeEnable(one);
}

void Lifecycle::OnActivated(GameObject* root) {
    std::vector<Component*> comps;
    CollectActivated(root, comps);
    if (InBatch()) {
        for (Component* c : comps) _batched.push_back(c);
        return;
    }
    RunAwakeEnable(comps);
}

void Lifecycle::EndBatch() {
    if (--_batchDepth > 0) return;
    std::vector<Component*> comps;
    for (auto& r : _batched)
        if (Component* c = r.Get()) comps.push_back(c);
    _batched.clear();
    RunAwakeEnable(comps);
}

void Lifecycle::RunAwakeEnable(std::vector<Component*>& comps) {
    std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
        return a->_type->executionOrder < b->_type->executionOrder;
    });
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (!c || (c->_flags & Component::FlagDestroyQueued)) continue;
        GameObject* go = c->gameObject();
        // An earlier Awake may have deactivated this object again: it waits for the next activation.
        if (!go->_activeInHierarchy) continue;
        if (!(c->_flags & Component::FlagAwoken)) {
            c->_flags |= Component::FlagAwoken;
            c->Awake();
            if (!ref || !go->_activeInHierarchy) continue;
        }
        if (c->IsEnabledSelf() && !(c->_flags & Component::FlagEnableCalled)) {
            c->_flags |= Component::FlagEnableCalled;
            c->OnEnable();
            if (!ref) continue;
        }
        if (c->IsEnabledSelf() && !(c->_flags & Component::FlagStarted) && !(c->_flags & Component::FlagStartQueued)) {
            c->_flags |= Component::FlagStartQueued;
            _pendingStart.push_back(c);
        }
    }
}

void Lifecycle::Disable(GameObject* go) {
    // Parents first, components in order; only components whose OnEnable ran get OnDisable.
    if (!go->_activeInHierarchy) return;
    go->_activeInHierarchy = false;
    World::Get().Scheduler().StopAllOn(go);
    for (std::size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        if (c->_flags & Component::FlagEnableCalled) {
            c->_flags &= static_cast<std::uint8_t>(~Component::FlagEnableCalled);
            c->OnDisable();
        }
    }
    for (Transform* child : std::vector<Transform*>(go->_transform->Children())) Disable(child->gameObject());
}

void Lifecycle::OnDeactivated(GameObject* root) {
    // Mark the whole subtree first so hooks see a consistent hierarchy.
    Disable(root);
}

void Lifecycle::OnEnabledChanged(Component* c, bool enabled) {
    if (!c->gameObject()->_activeInHierarchy) return;
    if (enabled) {
        if (InBatch()) {
            _batched.push_back(c);
            return;
        }
        std::vector<Component*> one{c};
        RunAwakeEnable(one);
    } else if (c->_flags & Component::FlagEnableCalled) {
        c->_flags &= static_cast<std::uint8_t>(~Component::FlagEnableCalled);
        c->OnDisable();
    }
}

void Lifecycle::AddToHookLists(Component* c) {
    std::uint32_t hooks = c->_type->hooks;
    if (!hooks) return;
    for (Hook h : {HookFixedUpdate, HookUpdate, HookLateUpdate})
        if (hooks & h) _hookLists[HookIndex(h)][c->_type->executionOrder].push_back({c, h});
}

void Lifecycle::RunPendingStarts() {
    // Starts queued by these Starts run too, before the frame goes on.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c) continue;
        c->_flags &= static_cast<std::uint8_t>(~Component::FlagStartQueued);
        if ((c->_flags & Component::FlagStarted) || (c->_flags & Component::FlagDestroyQueued)) continue;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when it is enabled and active
        c->_flags |= Component::FlagStarted;
        AddToHookLists(c);
        c->Start();
    }
    _pendingStart.clear();
}

void Lifecycle::RunHook(Hook hook) {
    const int kind = HookIndex(hook);
    for (auto& [order, list] : _hookLists[kind]) {
        // Index loop: a hook may start nothing new here, but it may destroy or disable others.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Entry& e = list[i];
            if (!e.hooks) continue;
            Component* c = e.ref.Get();
            if (!c) {
                e.hooks = 0;
                ++_deadEntries[kind];
                continue;
            }
            if (!(c->_flags & Component::FlagEnabled) || !c->_gameObject->_activeInHierarchy) continue;
            switch (hook) {
                case HookFixedUpdate: c->FixedUpdate(); break;
                case HookUpdate: c->Update(); break;
                case HookLateUpdate: c->LateUpdate(); break;
            }
        }
    }
    if (_deadEntries[kind] > 64) {
        for (auto& [order, list] : _hookLists[kind]) std::erase_if(list, [](const Entry& e) { return e.hooks == 0; });
        _deadEntries[kind] = 0;
    }
}

void Lifecycle::QueueDestroy(GameObject* go, float delay) {
    if (!go || go->_destroyQueued) return;
    if (delay <= 0.f) go->_destroyQueued = true;
    _destroyQueue.push_back({go, Time::TimeAsDouble() + std::max(0.f, delay), true});
}

void Lifecycle::QueueDestroy(Component* c, float delay) {
    if (!c || (c->_flags & Component::FlagDestroyQueued)) return;
    if (c->As<Transform>()) {
        Log::Warning("Destroying a Transform is not allowed; destroy its GameObject instead");
        return;
    }
    if (delay <= 0.f) c->_flags |= Component::FlagDestroyQueued;
    _destroyQueue.push_back({c, Time::TimeAsDouble() + std::max(0.f, delay), false});
}

void Lifecycle::RunDestroys(double gameTime) {
    // Destruction may queue more (OnDestroy destroying another object): loop until quiet.
    for (int guard = 0; guard < 16 && !_destroyQueue.empty(); ++guard) {
        // Objects waiting out a delay stay queued across frames: a frame with nothing due costs a scan.
        if (std::none_of(_destroyQueue.begin(), _destroyQueue.end(),
                         [&](const PendingDestroy& p) { return p.due <= gameTime + 1e-9; }))
            break;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : _destroyQueue) (p.due <= gameTime + 1e-9 ? due : later).push_back(p);
        _destroyQueue = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            Object* o = p.target.Get();
            if (!o) continue;
            if (p.isGameObject)
                DestroyNow(static_cast<GameObject*>(o));
            else
                DestroyNow(static_cast<Component*>(o));
        }
    }
}

void Lifecycle::Teardown(GameObject* go) {
    go->_destroyQueued = true;
    for (auto& c : go->_components) {
        c->_flags |= Component::FlagDestroyQueued;
        if (c->_flags & Component::FlagAwoken) c->OnDestroy();
    }
    for (Transform* child : std::vector<Transform*>(go->_transform->Children())) Teardown(child->gameObject());
}

void Lifecycle::Free(GameObject* go) {
    // Searched from the back: objects destroyed last-first (a refused load) leave in constant time.
    auto eraseLast = [](auto& v, auto* item) {
        auto it = std::find(v.rbegin(), v.rend(), item);
        if (it != v.rend()) v.erase(std::next(it).base());
    };
    Transform* t = go->_transform;
    if (t->_parent) {
        eraseLast(t->_parent->_children, t);
        t->_parent = nullptr;
    } else if (go->_scene) {
        eraseLast(go->_scene->_roots, go);
    }
    FreeTree(go);
}

void Lifecycle::FreeTree(GameObject* go) {
    // The children leave with their parent: detached all at once rather than one erase each.
    Transform* t = go->_transform;
    std::vector<Transform*> children = std::move(t->_children);
    t->_children.clear();
    for (Transform* child : children) {
        child->_parent = nullptr;
        FreeTree(child->gameObject());
    }
    World::Get().Scheduler().StopAllOn(go);
    if (!Owns(go)) return;
    auto owned = Release(go);
    // Components go in reverse order, the Transform last.
    while (!owned->_components.empty()) owned->_components.pop_back();
}

void Lifecycle::DestroyNow(GameObject* go) {
    if (!Owns(go)) return;
    Disable(go);
    Teardown(go);
    Free(go);
}

void Lifecycle::DestroyNow(Component* c) {
    GameObject* go = c->gameObject();
    if (c->_flags & Component::FlagEnableCalled) {
        c->_flags &= static_cast<std::uint8_t>(~Component::FlagEnableCalled);
        c->OnDisable();
    }
    c->_flags |= Component::FlagDestroyQueued;
    if (c->_flags & Component::FlagAwoken) c->OnDestroy();
    if (auto* b = c->As<Behaviour>()) World::Get().Scheduler().StopAll(b);
    auto& comps = go->_components;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            auto owned = std::move(*it);
            comps.erase(it);
            break;
        }
    }
}

void Lifecycle::Shutdown() {
    std::vector<Scene*> scenes = LoadedScenes();
    for (Scene* s : scenes) {
        std::vector<GameObject*> roots = s->_roots;
        for (GameObject* r : roots) Disable(r);
        for (GameObject* r : roots) Teardown(r);
        // The whole root list goes: emptied at once, not searched once per root.
        s->_roots.clear();
        for (GameObject* r : roots) Free(r);
    }
    _scenes.clear();
    _activeScene = nullptr;
    _pendingStart.clear();
    for (auto& lists : _hookLists) lists.clear();
    _destroyQueue.clear();
}

}  // namespace engine
