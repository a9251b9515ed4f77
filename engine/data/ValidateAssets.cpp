/*
 * Checks the asset files in two passes. The first parses each JSON file, sorts it into a kind by
 * its top-level keys and notes which files are included by others. The second really loads each
 * scene, prefab and settings asset, destroys what was built and collects the errors. The second
 * pass relies on the finished include set, and the repeated problems are dropped at the end.
 */
#include "engine/data/ValidateAssets.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/data/AssetRoot.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// Walks nested children as well, since an include may sit at any depth. Paths are stored lexically
// normalised because they are later compared as plain strings with the normalised paths of the
// files found on disk. Entries of an unexpected shape are passed over.
void CollectIncludes(const nlohmann::json& objects, std::set<std::string>& out) {
    if (!objects.is_array()) return;
    for (auto& o : objects) {
        if (!o.is_object()) continue;
        if (auto inc = o.find("include"); inc != o.end() && inc->is_string())
            if (auto file = AssetPath(inc->get<std::string>())) out.insert(file->lexically_normal().string());
        if (auto ch = o.find("children"); ch != o.end()) CollectIncludes(*ch, out);
    }
}
}  // namespace

std::vector<std::string> ValidateAssets() {
    std::vector<std::string> problems;
    const fs::path& root = AssetRoot();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        problems.push_back(root.generic_string() + ": the asset folder does not exist");
        return problems;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory iteration has no specified order; sorting makes the problems come out in the same
    // order on each run.
    std::sort(files.begin(), files.end());

    enum class Kind { Bad, Objects, Prefab, Asset };
    // Files that fail to parse or match no kind stay Bad, which keeps the second pass from loading
    // them after their problem was recorded.
    std::vector<Kind> kinds(files.size(), Kind::Bad);
    std::set<std::string> included;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string problem;
        auto doc = SceneLoader::Document(files[i], problem);
        if (!doc) {
            problems.push_back(DisplayPath(files[i]) + ": " + problem);
            continue;
        }
        // The order of these tests matters: a file with both "objects" and "type" counts as a
        // scene or level, not as an asset.
        if (doc->is_object() && doc->contains("objects")) {
            kinds[i] = Kind::Objects;
            CollectIncludes((*doc)["objects"], included);
        } else if (doc->is_object() && doc->contains("root")) {
            kinds[i] = Kind::Prefab;
        } else if (doc->is_object() && doc->contains("type")) {
            kinds[i] = Kind::Asset;
        } else {
            problems.push_back(DisplayPath(files[i]) +
                               ": not a scene, level, prefab or asset file (no \"objects\", \"root\" or \"type\")");
        }
    }

    // A level file is checked as part of the scene that includes it, since it may reference the
    // scene's objects; one that nothing includes is checked on its own.
    Lifecycle& life = Lifecycle::Get();
    // Load wakes its objects when its batch ends. This outer batch stays open across the whole
    // loop, so each file's objects are destroyed before that can happen.
    life.BeginBatch();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (kinds[i] == Kind::Bad) continue;
        if (kinds[i] == Kind::Asset) {
            SceneLoader::LoadAsset(files[i], problems);
            continue;
        }
        // Needs the include set complete: levels/A.json sorts before scenes/Game.json, so a single
        // pass would reach the level before learning that the scene includes it.
        if (kinds[i] == Kind::Objects && included.count(files[i].lexically_normal().string())) continue;
        SceneLoader::Options options;
        options.runValidate = false;
        auto result = SceneLoader::Load(files[i], options);
        // Must run before EndBatch, or the roots would wake. A failed load returns no roots, so
        // the loop then does nothing.
        for (auto it = result.roots.rbegin(); it != result.roots.rend(); ++it) Object::DestroyImmediate(*it);
        for (auto& e : result.errors) problems.push_back(e);
    }
    life.EndBatch();
    // A file reached through two scenes reports its problem twice; once is enough.
    std::vector<std::string> unique;
    // The set only detects repeats, while the vector keeps first-seen order: a, b, a becomes a, b.
    std::set<std::string> seen;
    for (auto& p : problems)
        if (seen.insert(p).second) unique.push_back(p);
    return unique;
}

}  // namespace engine
