// Loads scenes by registered name or file path, synchronously (at the end of the current frame)
// or asynchronously (on a later frame), and keeps chosen roots across loads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;
class Scene;

class SceneManager {
public:
    // Builds a scene's objects; returns false (with `error` set) when the scene cannot be built.
    using Builder = std::function<bool(Scene& scene, std::string& error)>;
    // Finds a builder for a name or path that was not registered (the data loader's JSON files).
    using Resolver = std::function<Builder(const std::string& nameOrPath, std::string& sceneName)>;

    static void Register(const std::string& name, Builder builder);
    static void SetResolver(Resolver resolver);
    static bool Exists(const std::string& nameOrPath);

    // Outside a frame the load completes at once; inside one, at the frame's scene-loading phase.
    static void LoadScene(const std::string& nameOrPath);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
    static Scene* GetActiveScene();
    static void DontDestroyOnLoad(GameObject* root);

    // Raised after a scene has been built and its Awakes have run.
    static Event<Scene&>& SceneLoaded();
    // Raised when a load fails (unknown scene or bad data); the old scene stays.
    static Event<const std::string&, const std::string&>& SceneLoadFailed();

    // Engine side.
    void ProcessPending(bool fromFrame);
    bool HasPending() const { return _pending.has_value(); }
    const std::string& LastError() const { return _lastError; }

private:
    struct Pending {
        std::string nameOrPath;
        std::shared_ptr<AsyncOperation> op;
        std::uint64_t requestedFrame;
    };
    bool LoadNow(const std::string& nameOrPath);
    Builder Find(const std::string& nameOrPath, std::string& sceneName) const;

    std::map<std::string, Builder> _builders;
    Resolver _resolver;
    std::optional<Pending> _pending;
    Event<Scene&> _loaded;
    Event<const std::string&, const std::string&> _failed;
    std::string _lastError;
};

}  // namespace engine
