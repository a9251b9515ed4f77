// The engine's bookkeeping for scene objects: who owns them, activation and hook order,
// the pending-Start queue, per-frame hook lists and deferred destruction.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Lifecycle {
public:
    Lifecycle();
    ~Lifecycle();

    static Lifecycle& Get();

    GameObject* Create(std::string name, Transform* parent);
    Scene* ActiveScene() const { return _activeScene; }
    Scene* KeptScene() const { return _keptScene.get(); }
    Scene* NewScene(std::string name, std::string path);
    // Destroys every object of the active scene now and makes `next` active.
    void UnloadActiveScene();
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    std::vector<Scene*> LoadedScenes() const;
    void MoveToKept(GameObject* root);

    // Activation batches defer Awake/OnEnable until the batch ends (the data loader builds
    // whole files that way), then run them by execution order, then scene order.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();
    bool InBatch() const { return _batchDepth > 0; }

    void OnAttached(Component* c);
    void OnActivated(GameObject* root);
    void OnDeactivated(GameObject* root);
    void OnEnabledChanged(Component* c, bool enabled);

    void QueueDestroy(GameObject* go, float delay);
    void QueueDestroy(Component* c, float delay);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);

    void RunPendingStarts();
    void RunHook(Hook hook);
    void RunDestroys(double gameTime);
    void Shutdown();

    std::size_t ObjectCount() const { return _objects.size(); }

private:
    struct Entry {
        Ref<Component> ref;
        std::uint32_t hooks;
    };
    void CollectActivated(GameObject* go, std::vector<Component*>& out);
    void RunAwakeEnable(std::vector<Component*>& comps);
    void Disable(GameObject* go);
    void Teardown(GameObject* go);
    void Free(GameObject* go);
    void FreeTree(GameObject* go);
    void AddToHookLists(Component* c);
    // Whether `go` is one of the live objects this bookkeeping owns.
    bool Owns(const GameObject* go) const;
    // Takes `go` out of the owned objects and hands it over.
    std::unique_ptr<GameObject> Release(GameObject* go);

    // Every live object, each knowing its slot here: owning, looking up and leaving are a step each.
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _keptScene;
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;
    int _batchDepth = 0;
    std::vector<Ref<Component>> _batched;
    std::vector<Ref<Component>> _pendingStart;
    // One set per hook (fixed update, update, late update), each by execution order: a hook
    // walks only the components that have it.
    static constexpr int HookKinds = 3;
    static int HookIndex(Hook hook) { return hook == HookFixedUpdate ? 0 : hook == HookUpdate ? 1 : 2; }
    std::map<int, std::vector<Entry>> _hookLists[HookKinds];
    std::size_t _deadEntries[HookKinds] = {};
    struct PendingDestroy {
        Ref<Object> target;
        double due;
        bool isGameObject;  // else a component: queued through the overload that knows which
    };
    std::vector<PendingDestroy> _destroyQueue;
    std::uint64_t _destroyCounter = 0;
};

}  // namespace engine
