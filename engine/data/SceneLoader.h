// Builds scene objects from the JSON scene, level and prefab files under the asset root, and
// settings assets from assets/resources/. Every problem names the file, the JSON pointer and what
// is wrong; a file with problems builds nothing that wakes up. The format is in assets/README.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Object;
class Transform;

class SceneLoader {
public:
    // Objects nested in one another deeper than this (a root is level 1; includes and prefab
    // instances count where they are placed) are refused, as are files that include or instance
    // one another more than MAX_FILE_DEPTH deep. JSON nesting itself is bounded by JsonReader.
    static constexpr int MAX_HIERARCHY_DEPTH = 100;
    static constexpr int MAX_FILE_DEPTH = 32;
    // Data files are read whole; a larger one is refused unread.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 256u << 20;

    struct Options {
        Transform* parent = nullptr;  // where top-level objects go; roots of the active scene when null
        bool runValidate = true;      // OnValidate of every loaded component once the file is complete
    };
    struct Result {
        bool ok = false;
        std::vector<GameObject*> roots;   // top-level objects built (empty when not ok)
        std::vector<std::string> errors;  // "file: /json/pointer: problem"
    };

    // Lets SceneManager load "Game" (assets/scenes/Game.json) and JSON file paths; registers the
    // engine's own data types. Call once per Engine.
    static void Install();

    // Builds a scene or level file's objects (or a prefab file's root) inside a Lifecycle batch: every field is set and every
    // reference resolved, then OnValidate runs, then (when the batch ends) Awake and the rest. On
    // error everything built is destroyed before it wakes.
    static Result Load(const std::filesystem::path& file, const Options& options);
    static Result Load(const std::filesystem::path& file) { return Load(file, Options{}); }

    // A run-time copy of a prefab (asset-relative path); no OnValidate. Null with `error` on failure.
    static GameObject* InstantiatePrefab(std::string_view path, Transform* parent, bool worldPositionStays,
                                         std::string& error);
    // Whether an asset-relative path names a readable prefab file whose prefab instances (and
    // theirs) never contain the prefab itself and stay within MAX_FILE_DEPTH.
    static bool CheckPrefab(std::string_view path, std::string& problem);

    // A settings asset {"type": "BRELLIX.GameSettings", "fields": {...}}, named after the file.
    static std::shared_ptr<Object> LoadAsset(const std::filesystem::path& file, std::vector<std::string>& errors);

    // The parsed file, cached for the process while the file is unchanged; null with `problem` set.
    static std::shared_ptr<const nlohmann::json> Document(const std::filesystem::path& file, std::string& problem);
    // Releases every parsed file the process holds; the next load reads its files again. Safe
    // between loads at any time (a document in use stays alive until its user is done). Prefab
    // templates need no releasing: each lives only within the load that built it.
    static void ClearCache();

    // The scene file a scene name or path stands for ("Game", "scenes/Game.json", an absolute
    // path); empty when there is no such file.
    static std::filesystem::path SceneFile(const std::string& nameOrPath);
};

}  // namespace engine
