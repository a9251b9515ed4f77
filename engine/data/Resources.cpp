/*
 * Stores assets by resource path for the running Engine and loads settings files into the store on
 * demand. The static Resources functions forward to one ResourceStore service, whose `_entries`
 * keep registration order while `_index` maps a path to a position there. A lookup tries the index
 * first and then the JSON file of that path, which registers its asset when it loads cleanly.
 * Entries are emptied rather than erased, because the index stores positions.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// Without leading and trailing slashes.
std::string_view Trimmed(std::string_view p) {
    while (!p.empty() && p.back() == '/') p.remove_suffix(1);
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    // Still a view into the caller's characters, so it must not outlive them.
    return p;
}

std::string Normal(std::string_view path) { return std::string(Trimmed(path)); }

class ResourceStore : public Service {
public:
    // A known path keeps its position and gets the new asset; this also refills a slot that
    // Unregister emptied.
    void Register(std::string path, std::shared_ptr<Object> asset) {
        path = Normal(path);
        if (auto it = _index.find(path); it != _index.end()) {
            _entries[it->second].asset = std::move(asset);
            return;
        }
        // Must come before the push_back: the current size is the position the new entry will
        // take, and `path` is moved away on the next line.
        _index[path] = _entries.size();
        _entries.push_back({std::move(path), std::move(asset)});
    }

    // A path that is in the index is answered from its slot even when that slot was emptied, so an
    // unregistered asset gives null and is not read from its file again.
    std::shared_ptr<Object> Load(std::string_view path) {
        // Fields name their assets per instance: a known one is found without building a string.
        if (auto it = _index.find(Trimmed(path)); it != _index.end()) return _entries[it->second].asset;
        std::string p = Normal(path);
        // "Audio/Mix" is looked for at "resources/Audio/Mix.json" in the asset folder.
        auto file = AssetPath("resources/" + p + ".json");
        if (!file || !TryFile(*file, p)) return nullptr;
        auto it = _index.find(p);
        return it == _index.end() ? nullptr : _entries[it->second].asset;
    }

    std::vector<std::shared_ptr<Object>> LoadAll(std::string_view folder) {
        std::string f = Normal(folder);
        // Has to run before the loop, as it may append entries.
        LoadFolderFiles(f);
        std::vector<std::shared_ptr<Object>> out;
        for (auto& e : _entries) {
            // Matches whole folder names: for "UI", "UI/Icon" is under it, while "UIExtra/Icon"
            // has 'E' where the slash must be and "UI" itself is too short.
            bool under = f.empty() || (e.path.size() > f.size() && e.path.compare(0, f.size(), f) == 0 &&
                                       e.path[f.size()] == '/');
            if (under && e.asset) out.push_back(e.asset);
        }
        return out;
    }

    void Unregister(const Object* asset) {
        for (auto& e : _entries)
            if (e.asset.get() == asset) e.asset.reset();
    }

    std::string PathOf(const Object* asset) const {
        for (auto& e : _entries)
            if (e.asset.get() == asset) return e.path;
        return {};
    }

private:
    struct Entry {
        std::string path;
        std::shared_ptr<Object> asset;
    };

    // Each settings file is tried once per Engine; a bad one is logged and left out.
    bool TryFile(const fs::path& file, const std::string& path) {
        // The path is noted before the attempt, so a bad file logs its errors once and later
        // requests fail quietly.
        if (!_tried.insert(file.lexically_normal().string()).second) return false;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return false;
        std::vector<std::string> errors;
        auto asset = SceneLoader::LoadAsset(file, errors);
        for (auto& e : errors) Log::Error(e);
        if (!asset) return false;
        Register(path, std::move(asset));
        return true;
    }

    void LoadFolderFiles(const std::string& folder) {
        auto dir = AssetPath(folder.empty() ? "resources" : "resources/" + folder);
        std::error_code ec;
        if (!dir || !fs::is_directory(*dir, ec)) return;
        // Sorted, so the order assets join the store does not depend on the file system.
        std::vector<fs::path> files;
        // The error_code overloads report trouble without throwing; an error ends the walk with
        // the files found so far.
        for (auto it = fs::recursive_directory_iterator(*dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
        std::sort(files.begin(), files.end());
        auto root = *AssetPath("resources");
        for (auto& file : files) {
            // "resources/Audio/Mix.json" becomes "Audio/Mix"; generic_string gives forward slashes
            // on every platform, as resource paths need.
            std::string rel = file.lexically_relative(root).replace_extension().generic_string();
            // Whatever already took this path wins over the file.
            if (_index.count(rel)) continue;
            TryFile(file, rel);
        }
    }

    struct Hash {
        using is_transparent = void;
        // A string and a string_view of equal text hash alike, so with is_transparent a lookup
        // needs no temporary string.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
    std::set<std::string> _tried;
};

ResourceStore& Store() { return Engine::Get().Service<ResourceStore>(); }
}  // namespace

void Resources::RegisterObject(std::string path, std::shared_ptr<Object> asset) {
    Store().Register(std::move(path), std::move(asset));
}
std::shared_ptr<Object> Resources::LoadObject(std::string_view path) { return Store().Load(path); }
std::vector<std::shared_ptr<Object>> Resources::LoadAllObjects(std::string_view folder) {
    return Store().LoadAll(folder);
}
void Resources::Unregister(const Object* asset) {
    if (asset) Store().Unregister(asset);
}
std::string Resources::PathOf(const Object* asset) {
    // Without this test a null would match the first emptied entry and return its path.
    if (!asset) return {};
    return Store().PathOf(asset);
}

}  // namespace engine
