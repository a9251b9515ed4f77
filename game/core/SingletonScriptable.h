// Base of the settings asset: `Instance()` finds the one asset of its type in the resource folders
// on first use (or makes a fresh one in memory) and hands out nothing once the game is quitting.
// `SingletonScriptable<>` is the non-generic base that holds the shared quitting flag.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Object.h"

namespace BRELLIX {

template <class T = void>
class SingletonScriptable;

template <>
class SingletonScriptable<void> : public engine::Object {
public:
    // Latches on once the application has begun to quit; it never goes back.
    static bool Quitting() {
        if (!_quitting && engine::Engine::Exists() && engine::Application::IsQuitting()) _quitting = true;
        return _quitting;
    }

private:
    static inline bool _quitting = false;
};

template <class T>
class SingletonScriptable : public SingletonScriptable<void> {
public:
    static T* Instance() {
        if (Quitting()) {
            engine::Log::Warning("[" + Prefix() + "] Instance will not be returned because the application is quitting.");
            return nullptr;
        }
        std::lock_guard lock(Lock);
        if (_instance) return _instance.get();
        auto found = engine::Resources::LoadAll<T>("");
        if (found.size() == 1) {
            _instance = found.front();
        } else if (found.size() > 1) {
            engine::Log::Warning("[" + Prefix() + "] There should never be more than one SingletonScriptable of type " +
                                 TypeName() + " in the scene, but " + std::to_string(found.size()) +
                                 " were found. The first instance found will be used, and all others will be destroyed.");
            for (std::size_t i = 1; i < found.size(); ++i) engine::Resources::Unregister(found[i].get());
            _instance = found.front();
        } else {
            engine::Log::Info("[" + Prefix() +
                              "] An instance is needed in the scene and no existing instances were found, so a new "
                              "instance will be created.");
            _instance = std::make_shared<T>();
        }
        return _instance.get();
    }

    // Forgets the cached asset (tests start each case from a fresh lookup).
    static void ResetForTests() {
        std::lock_guard lock(Lock);
        _instance.reset();
    }

private:
    static std::string TypeName() {
        if (auto* info = engine::Registry::FindAsset(typeid(T))) return info->name;
        return engine::detail::DottedTypeName(typeid(T));
    }
    static std::string Prefix() { return "SingletonScriptable<" + TypeName() + ">"; }

    static inline std::shared_ptr<T> _instance;
    static inline std::mutex Lock;
};

}  // namespace BRELLIX
