// The engine's asset registry: generated content (meshes, sprites, sounds) registers itself by
// resource path at start-up, settings assets come from assets/resources/<path>.json on first use.
// Assets are owned by std::shared_ptr; the store lives as long as the Engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Resources {
public:
    // Registers (or replaces, keeping its place) the asset at `path`, e.g. "Shapes/Sphere".
    template <class T>
    static void Register(std::string path, std::shared_ptr<T> asset) {
        static_assert(std::is_base_of_v<Object, T>, "assets derive from engine::Object");
        RegisterObject(std::move(path), std::static_pointer_cast<Object>(std::move(asset)));
    }

    // The asset at `path` when it is a T; a settings file assets/resources/<path>.json is loaded
    // the first time it is asked for.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(LoadObject(path));
    }

    // Every asset of type T under `folder` ("" is all), in registration order. Settings files
    // under the folder are loaded first, so a settings asset is found without asking for it by name.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& obj : LoadAllObjects(folder))
            if (auto t = std::dynamic_pointer_cast<T>(obj)) out.push_back(std::move(t));
        return out;
    }

    static void RegisterObject(std::string path, std::shared_ptr<Object> asset);
    static std::shared_ptr<Object> LoadObject(std::string_view path);
    static std::vector<std::shared_ptr<Object>> LoadAllObjects(std::string_view folder);
    // Drops an asset from the store (a duplicate settings asset, say); others keep their places.
    static void Unregister(const Object* asset);
    // The path an asset was registered under; empty when it is not registered.
    static std::string PathOf(const Object* asset);
};

}  // namespace engine
