/*
 * Turns a scene name or path into a builder and swaps the active scene for what it builds. Outside
 * a frame LoadScene does this at once; otherwise a request waits in the single pending slot until
 * ProcessPending picks it up. LoadNow then unloads the old scene, builds the new one inside a
 * Lifecycle batch and reports through the loaded or failed event. Static entry points reach the
 * manager's state through World.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
SceneManager& Self() { return World::Get().Scenes(); }
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Self()._builders[name] = std::move(builder); }
void SceneManager::SetResolver(Resolver resolver) { Self()._resolver = std::move(resolver); }

SceneManager::Builder SceneManager::Find(const std::string& nameOrPath, std::string& sceneName) const {
    auto it = _builders.find(nameOrPath);
    if (it != _builders.end()) {
        sceneName = nameOrPath;
        return it->second;
    }
    // Registered names win; the resolver is asked only for the rest and is left to fill in
    // sceneName.
    if (_resolver) return _resolver(nameOrPath, sceneName);
    return {};
}

bool SceneManager::Exists(const std::string& nameOrPath) {
    std::string name;
    return static_cast<bool>(Self().Find(nameOrPath, name));
}

void SceneManager::LoadScene(const std::string& nameOrPath) {
    SceneManager& self = Self();
    if (!World::Get().InFrame()) {
        self.LoadNow(nameOrPath);
        return;
    }
    // A null op marks a synchronous request, which skips both waits in ProcessPending. A later
    // request replaces this one.
    self._pending = Pending{nameOrPath, nullptr, Time::FrameCount()};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
    auto op = std::make_shared<AsyncOperation>();
    Self()._pending = Pending{nameOrPath, op, Time::FrameCount()};
    return op;
}

Scene* SceneManager::GetActiveScene() { return Lifecycle::Get().ActiveScene(); }

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    if (root->transform()->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + root->Name());
        return;
    }
    Lifecycle::Get().MoveToKept(root);
}

Event<Scene&>& SceneManager::SceneLoaded() { return Self()._loaded; }
Event<const std::string&, const std::string&>& SceneManager::SceneLoadFailed() { return Self()._failed; }

void SceneManager::ProcessPending(bool fromFrame) {
    if (!_pending) return;
    // An asynchronous load completes on a frame after the one that asked for it.
    if (fromFrame && _pending->op && Time::FrameCount() <= _pending->requestedFrame) {
        // Asked for on frame 10, a load is held back on frame 10 and may go ahead from frame 11.
        _pending->op->SetProgress(0.5f);
        return;
    }
    if (_pending->op && !_pending->op->AllowSceneActivation()) {
        _pending->op->SetProgress(0.9f);
        return;
    }
    // Emptied before loading, so a LoadScene issued by the new scene's Awake is kept instead of
    // being wiped afterwards.
    Pending p = std::move(*_pending);
    _pending.reset();
    LoadNow(p.nameOrPath);
    if (p.op) p.op->Complete();
}

bool SceneManager::LoadNow(const std::string& nameOrPath) {
    std::string sceneName;
    // Looked up before anything is unloaded, so an unknown name leaves the active scene in place.
    Builder builder = Find(nameOrPath, sceneName);
    if (!builder) {
        _lastError = "unknown scene: " + nameOrPath;
        Log::Error(_lastError);
        _failed.Raise(nameOrPath, _lastError);
        return false;
    }
    Lifecycle& life = Lifecycle::Get();
    life.UnloadActiveScene();
    Scene* scene = life.NewScene(sceneName, nameOrPath);
    life.SetActiveScene(scene);
    std::string error;
    // Holds back Awake and OnEnable until EndBatch, when the whole scene exists.
    life.BeginBatch();
    bool ok = builder(*scene, error);
    if (!ok) {
        // A scene with errors is not run: nothing of it wakes up.
        life.UnloadActiveScene();
        life.EndBatch();
        _lastError = error.empty() ? "scene failed to build: " + nameOrPath : error;
        Log::Error(_lastError);
        _failed.Raise(nameOrPath, _lastError);
        return false;
    }
    life.EndBatch();
    _lastError.clear();
    _loaded.Raise(*scene);
    return true;
}

}  // namespace engine
