/*
 * Reads, writes and builds prefab reference fields. Read has SceneLoader check a path before
 * storing it, Write produces the form that Read accepts, and Instantiate leaves the build to
 * SceneLoader and logs its error.
 */
#include "engine/data/PrefabRef.h"

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"

namespace engine {

GameObject* PrefabRef::Instantiate(Transform* parent, bool worldPositionStays) const {
    if (path.empty()) {
        Log::Error("Instantiate: empty prefab reference");
        return nullptr;
    }
    std::string error;
    GameObject* go = SceneLoader::InstantiatePrefab(path, parent, worldPositionStays, error);
    if (!go) Log::Error(error);
    return go;
}

void FieldTraits<PrefabRef>::Read(const nlohmann::json& j, PrefabRef& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.path.clear();
        return;
    }
    // The key is looked for before it is indexed, because indexing a const json by an absent key
    // is undefined. On any error `out` keeps its earlier path.
    if (!j.is_object() || !j.contains("prefab") || j.size() != 1 || !j["prefab"].is_string())
        return ctx.Error("expected a prefab reference {\"prefab\": \"prefabs/Name.json\"}");
    std::string path = j["prefab"].get<std::string>();
    std::string problem;
    if (!SceneLoader::CheckPrefab(path, problem)) {
        PointerGuard g(ctx, "prefab");
        return ctx.Error(problem);
    }
    out.path = std::move(path);
}

nlohmann::json FieldTraits<PrefabRef>::Write(const PrefabRef& value, WriteContext&) {
    if (value.path.empty()) return nullptr;
    return {{"prefab", value.path}};
}

}  // namespace engine
