/*
 * Builds live objects from JSON scene and prefab files and settings assets from asset files,
 * collecting problems with their file and pointer instead of stopping at the first. Parsed
 * documents come from a process-wide cache; a Build walks them, creates objects and components,
 * and queues references by id until the ids of their scope are known. Load and InstantiatePrefab
 * run a Build inside a Lifecycle batch and either return the finished objects or destroy them.
 * Load also runs validation hooks and checks, after references are bound and prefab templates are
 * gone. CheckPrefab follows the same files without building, and Install connects scene names to
 * Load.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/JsonReader.h"
#include "engine/data/PrefabTemplate.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Parsed files of the process, so a scene reload, a later Engine or a prefab copied many times
// parses once. A parsed document is never changed, so engines and threads share it; a file that
// changed size or time is read again.
class DocumentCache {
public:
    // Returns the parsed file, or null with `problem` set. The shared pointer keeps a document
    // alive for its holder even after the cache replaces or clears it.
    std::shared_ptr<const json> Get(const fs::path& file, std::string& problem) {
        std::error_code ec;
        auto size = fs::file_size(file, ec);
        if (ec) {
            problem = "file not found";
            return nullptr;
        }
        if (size > SceneLoader::MAX_FILE_BYTES) {
            constexpr std::uintmax_t MIB = 1u << 20;
            // Rounds the size up, so a file just past a whole number of MiB is not shown as that
            // number: 1048577 bytes give (1048577 + 1048575) / 1048576 = 2 MiB.
            problem = fmt::format("the file is {} MiB, more than the {} MiB a data file may be", (size + MIB - 1) / MIB,
                                  SceneLoader::MAX_FILE_BYTES / MIB);
            return nullptr;
        }
        auto time = fs::last_write_time(file, ec);
        // Normalized, so "a/./b.json" and "a/b.json" share one entry.
        std::string key = file.lexically_normal().string();
        // File times are coarse (a few ms): a file written just now may change again within the
        // same tick at the same size, so only settled files are served from the cache.
        bool settled = fs::file_time_type::clock::now() - time > std::chrono::seconds(2);
        {
            // The lock covers the lookup but not the reading and parsing below, so a large file
            // does not hold up other threads. Two threads may then parse the same file at once;
            // each gets a complete document and the later one stays in the cache.
            std::lock_guard lock(_mutex);
            auto it = _docs.find(key);
            if (settled && it != _docs.end() && it->second.size == size && it->second.time == time)
                return it->second.doc;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            problem = "cannot read the file";
            return nullptr;
        }
        std::string text(static_cast<std::size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        // The file may have shrunk since its size was taken, so the text is cut to the bytes
        // really read.
        text.resize(static_cast<std::size_t>(in.gcount()));
        json doc;
        JsonReader::Problem refused;
        if (!JsonReader::Parse(text, doc, refused)) {
            problem = (refused.pointer.empty() ? "" : refused.pointer + ": ") + refused.message;
            return nullptr;
        }
        auto shared = std::make_shared<const json>(std::move(doc));
        std::lock_guard lock(_mutex);
        // Size and time are those taken before the read, so a file that gets a new size or time
        // during it is read again by the next Get.
        _docs[key] = Entry{size, time, shared};
        return shared;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _docs.clear();
    }

private:
    struct Entry {
        std::uintmax_t size;
        fs::file_time_type time;
        std::shared_ptr<const json> doc;
    };
    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _docs;
};

DocumentCache& Documents() {
    static DocumentCache cache;
    return cache;
}

bool OneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (key == k) return true;
    return false;
}

// The values of the keys an object, a prefab instance or a child override may carry, found in one
// pass over the object instead of one map search per key (null where a key is absent).
struct ObjectKeys {
    // These point into the parsed document, so they are valid only as long as it is held.
    const json* prefab = nullptr;
    const json* id = nullptr;
    const json* name = nullptr;
    const json* tag = nullptr;
    const json* active = nullptr;
    const json* hidden = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
    const json* fields = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    const json* overrides = nullptr;

    // `j` must be an object, as iterators over other values have no key; both callers test that
    // first.
    explicit ObjectKeys(const json& j) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const json* v = &it.value();
            std::string_view k = it.key();
            if (k == "prefab") prefab = v;
            else if (k == "id") id = v;
            else if (k == "name") name = v;
            else if (k == "tag") tag = v;
            else if (k == "active") active = v;
            else if (k == "hidden") hidden = v;
            else if (k == "position") position = v;
            else if (k == "rotation") rotation = v;
            else if (k == "scale") scale = v;
            else if (k == "fields") fields = v;
            else if (k == "components") components = v;
            else if (k == "children") children = v;
            else if (k == "overrides") overrides = v;
        }
    }
};

// Ids are file-scoped; an included level file shares the scope of the file that includes it, a
// prefab has its own.
struct Scope {
    // Where two objects claim an id, the first keeps it and the second is reported.
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<PendingRef> refs;
};

// A prefab file as one load first read it: a scene names the same few prefabs hundreds of times,
// and each file needs finding, reading and naming only once.
struct PrefabFile {
    std::string key;      // lexically normal path, for cycles
    std::string display;  // for messages
    std::shared_ptr<const json> doc;
};

// One load: the problems found, the components to validate and the files being built (for cycles).
// The first clean build of each prefab becomes a template, and later instances in the same load
// are copies of it wherever the file's build would have gone the same way.
class Build final : private PrefabTemplate::Listener {
public:
    explicit Build(std::vector<std::string>& errors) : _errors(errors) {}
    // Covers exits that skip the explicit DropTemplates call; calling it twice is harmless, since
    // the first call clears the holder pointer.
    ~Build() { DropTemplates(); }
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

    // The templates go before anything of the load runs, so no hook or search ever meets one.
    void DropTemplates() {
        // The shapes go first because they refer to objects under the holder, which the next line
        // destroys.
        _templates.clear();
        if (_holder) Object::DestroyImmediate(_holder);
        _holder = nullptr;
    }

    // Held as Ref because a validation hook may destroy a component; Load then gets null from Get
    // and skips it.
    std::vector<Ref<Component>> loaded;
    // The registered type the i-th loaded component was made as (its exact type).
    const ComponentInfo& LoadedInfo(std::size_t i) const { return *_loadedInfo[i]; }
    // "file: /pointer" of the i-th loaded component, for data checks.
    const std::string& LoadedAt(std::size_t i) const { return _places[_placeOf[i]]; }

    // Builds the entries of one list under `parent`. `roots` collects top-level objects and is
    // null for child lists. A bad entry is reported and the loop goes on, so one load shows as
    // many problems as it can.
    void Objects(const json& list, Transform* parent, ReadContext& ctx, Scope& scope, std::vector<GameObject*>* roots) {
        if (!list.is_array()) return detail::ExpectedError(ctx, "an array of objects", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            PointerGuard g(ctx, i);
            const json& entry = list[i];
            // An include is spliced in place: the objects of that file become siblings of this
            // list's objects and share its ids.
            if (entry.is_object() && entry.contains("include")) {
                Include(entry, parent, ctx, scope, roots);
                continue;
            }
            GameObject* go = Object(entry, parent, ctx, scope);
            if (go && roots) roots->push_back(go);
        }
    }

    // Builds one entry with its components and children, or returns null when it made no object.
    // Problems inside an object that was made are recorded in `ctx`, and the object is still
    // returned so that the caller can destroy it.
    GameObject* Object(const json& j, Transform* parent, ReadContext& ctx, Scope& scope) {
        if (!j.is_object()) {
            detail::ExpectedError(ctx, "an object", j);
            return nullptr;
        }
        // The number of objects above the new one, so a root has depth 0 and the deepest allowed
        // object has MAX_HIERARCHY_DEPTH - 1.
        const int depth = Depth(parent);
        // Noted before the limit test, so a recording knows the deepest level its build asked for.
        for (Recording* r : _recordings) r->depthMost = std::max(r->depthMost, depth);
        if (depth >= SceneLoader::MAX_HIERARCHY_DEPTH) {
            ctx.Error("objects nest deeper than " + std::to_string(SceneLoader::MAX_HIERARCHY_DEPTH) + " levels");
            return nullptr;
        }
        ObjectKeys keys(j);
        // Instances accept more keys, such as "fields" and "overrides", so they leave before the
        // key check for plain objects.
        if (keys.prefab) return PrefabInstance(j, keys, parent, ctx, scope);
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (OneOf(it.key(), {"id", "name", "tag", "active", "hidden", "position", "rotation", "scale",
                                 "components", "children"}))
                continue;
            PointerGuard g(ctx, it.key());
            ctx.Error("unknown key '" + it.key() + "' of an object");
        }
        std::string name = "GameObject";
        if (keys.name) {
            PointerGuard g(ctx, "name");
            FieldTraits<std::string>::Read(*keys.name, name, ctx);
        }
        // The object exists before its keys are read, and recorders hear of it before its
        // components and children, so a parent is always recorded ahead of what hangs on it.
        GameObject* go = GameObject::Create(std::move(name), parent);
        Created(*go, parent);
        ApplyObjectKeys(keys, *go, ctx, scope);
        if (keys.components) {
            PointerGuard g(ctx, "components");
            Components(*keys.components, *go, ctx);
        }
        if (keys.children) {
            PointerGuard g(ctx, "children");
            if (keys.children->is_array() && keys.children->size() > 1) go->transform()->ReserveChildren(keys.children->size());
            Objects(*keys.children, go->transform(), ctx, scope, nullptr);
        }
        return go;
    }

    // Builds a prefab file's root under `parent`, its own references resolved in its own scope.
    GameObject* Prefab(const fs::path& file, Transform* parent, ReadContext& at) {
        const PrefabFile* prefab = OpenPrefab(file, at);
        return prefab ? Prefab(*prefab, parent, at) : nullptr;
    }

    GameObject* Prefab(const PrefabFile& prefab, Transform* parent, ReadContext& at) {
        // `_open` lists the files being built right now. Finding this prefab there means it was
        // reached from inside itself, and building on would not end.
        for (auto& open : _open)
            if (open == prefab.key) {
                at.Error("prefab " + prefab.display + " contains itself");
                return nullptr;
            }
        if (!FileDepthLeft(at)) return nullptr;
        // A fresh scope per build, so two instances of one prefab can use the same ids without a
        // clash.
        Scope scope;
        ReadContext ctx(prefab.display, &_errors, &scope.refs);
        if (!CheckTopLevel(*prefab.doc, "root", ctx)) return nullptr;
        Open(prefab.key);
        GameObject* go = nullptr;
        {
            PointerGuard g(ctx, "root");
            // Indexing a const json with a missing key is undefined; CheckTopLevel has made sure
            // that "root" exists.
            const json& root = (*prefab.doc)["root"];
            if (root.is_object() && root.contains("include"))
                ctx.Error("a prefab root cannot be an include");
            else
                go = Object(root, parent, ctx, scope);
        }
        _open.pop_back();
        // Bound as soon as the prefab is complete and before the instance's overrides are read.
        // References written in the overrides go to the scope of the file that places the
        // instance.
        Resolve(scope);
        return go;
    }

    // Serves both the file being loaded and its includes. The caller passes the scope, which is
    // how an include shares the ids of the file that names it.
    void File(const fs::path& file, Transform* parent, Scope& scope, std::vector<GameObject*>* roots) {
        std::string problem;
        ReadContext ctx(DisplayPath(file), &_errors, &scope.refs);
        auto doc = SceneLoader::Document(file, problem);
        if (!doc) return ctx.Error(problem);
        // A file with "root" and no "objects" is a prefab and yields one object with its own id
        // scope. A file with both goes on to CheckTopLevel, which reports "root" as unknown.
        if (doc->is_object() && doc->contains("root") && !doc->contains("objects")) {
            if (GameObject* go = Prefab(file, parent, ctx); go && roots) roots->push_back(go);
            return;
        }
        if (!CheckTopLevel(*doc, "objects", ctx)) return;
        Open(file.lexically_normal().string());
        PointerGuard g(ctx, "objects");
        Objects((*doc)["objects"], parent, ctx, scope, roots);
        _open.pop_back();
    }

    // Binds queued references by id. It has to wait for the whole scope, since a reference may
    // name an object that comes later in the file.
    void Resolve(Scope& scope) {
        for (PendingRef& p : scope.refs) {
            auto it = scope.ids.find(p.id);
            std::string problem;
            // An unknown id and a target that does not fit are both reported; the general text is
            // used when `apply` failed without a message of its own.
            if (it == scope.ids.end())
                problem = "unknown object id '" + p.id + "'";
            else if (!p.apply(*it->second, problem) && problem.empty())
                problem = "reference to '" + p.id + "' does not fit";
            // Uses the file and pointer saved with the reference, as the reading position has
            // moved on by now.
            if (!problem.empty()) _errors.push_back(fmt::format("{}: {}: {}", *p.file, p.pointer, problem));
        }
        scope.refs.clear();
    }

private:
    // The prefab file at `file`, or null with the problem reported at `at`.
    const PrefabFile* OpenPrefab(const fs::path& file, ReadContext& at) {
        std::string key = file.lexically_normal().string();
        // Only files that opened well are remembered, so a bad prefab is reported at each place
        // that names it.
        if (auto known = _prefabs.find(key); known != _prefabs.end()) return known->second.get();
        std::string problem;
        auto doc = SceneLoader::Document(file, problem);
        if (!doc) {
            at.Error("prefab " + DisplayPath(file) + ": " + problem);
            return nullptr;
        }
        // Whoever names a file that is no prefab wrote the mistake, so that is where it is reported.
        if (!doc->is_object() || !doc->contains("root")) {
            at.Error(DisplayPath(file) + " is not a prefab file (no \"root\")");
            return nullptr;
        }
        auto prefab = std::make_unique<PrefabFile>(PrefabFile{key, DisplayPath(file), std::move(doc)});
        // Kept behind a pointer because `_templates` and `_prefabsByPath` refer to the PrefabFile
        // by address for the rest of the load.
        return _prefabs.emplace(std::move(key), std::move(prefab)).first->second.get();
    }

    // "file: /pointer", built in one allocation: every loaded component keeps one.
    static std::string Place(const ReadContext& ctx) {
        std::string at;
        // The 2 is for ": ".
        at.reserve(ctx.File().size() + 2 + ctx.Pointer().size());
        at += ctx.File();
        at += ": ";
        at += ctx.Pointer();
        return at;
    }

    // How many objects `parent` lies under, itself included (0 at the root).
    static int Depth(const Transform* parent) {
        // A null parent gives 0, a root object as parent gives 1, and a child of that root gives
        // 2.
        int depth = 0;
        for (const Transform* t = parent; t; t = t->Parent()) ++depth;
        return depth;
    }

    // Call before Open: with n files open, one more may be opened while n is below MAX_FILE_DEPTH.
    bool FileDepthLeft(ReadContext& ctx) {
        // Recorded even when the limit refuses the file, for the same reason as the object depth.
        for (Recording* r : _recordings) r->openMost = std::max(r->openMost, _open.size());
        if (static_cast<int>(_open.size()) < SceneLoader::MAX_FILE_DEPTH) return true;
        ctx.Error("includes and prefab instances nest deeper than " + std::to_string(SceneLoader::MAX_FILE_DEPTH) +
                  " files");
        return false;
    }

    // Allows `key` and nothing else at the top level. All wrong keys are reported before it
    // returns false, and the caller then builds nothing from the file.
    static bool CheckTopLevel(const json& doc, const char* key, ReadContext& ctx) {
        if (!doc.is_object()) {
            detail::ExpectedError(ctx, "an object", doc);
            return false;
        }
        bool ok = true;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() == key) continue;
            PointerGuard g(ctx, it.key());
            ctx.Error("unknown key '" + it.key() + "'; expected \"" + key + "\"");
            ok = false;
        }
        if (!doc.contains(key)) {
            ctx.Error(std::string("missing \"") + key + "\"");
            ok = false;
        }
        return ok;
    }

    void Include(const json& j, Transform* parent, ReadContext& ctx, Scope& scope, std::vector<GameObject*>* roots) {
        // An unknown key is an error but does not stop the include, so problems in the included
        // file show up in the same run.
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "include") continue;
            PointerGuard g(ctx, it.key());
            ctx.Error("unknown key '" + it.key() + "' of an include");
        }
        PointerGuard g(ctx, "include");
        auto file = AssetFile(j["include"], ctx);
        if (!file) return;
        std::string key = file->lexically_normal().string();
        // Scenes, includes and prefabs share `_open`, so a cycle that runs through several kinds
        // of file is found too.
        for (auto& open : _open)
            if (open == key) return ctx.Error("include of " + DisplayPath(*file) + " forms a cycle");
        std::error_code ec;
        // Tested here so that a missing file is reported where it is named; File would report it
        // under the missing file's own name.
        if (!fs::exists(*file, ec)) return ctx.Error("included file " + DisplayPath(*file) + " not found");
        if (!FileDepthLeft(ctx)) return;
        File(*file, parent, scope, roots);
    }

    // An empty result means the problem has already been reported.
    std::optional<fs::path> AssetFile(const json& value, ReadContext& ctx) {
        if (!value.is_string()) {
            detail::ExpectedError(ctx, "an asset path", value);
            return std::nullopt;
        }
        const auto& s = value.get_ref<const std::string&>();
        auto file = AssetPath(s);
        if (!file) ctx.Error("path '" + s + "' is not inside the asset folder");
        return file;
    }

    // Makes the instance first, by copy or from the file, and then applies what this entry
    // changes: the root's keys, followed by the overrides of named children.
    GameObject* PrefabInstance(const json& j, const ObjectKeys& keys, Transform* parent, ReadContext& ctx,
                               Scope& scope) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (OneOf(it.key(), {"prefab", "id", "name", "tag", "active", "hidden", "position", "rotation", "scale",
                                 "fields", "components", "children", "overrides"}))
                continue;
            PointerGuard g(ctx, it.key());
            ctx.Error("unknown key '" + it.key() + "' of a prefab instance");
        }
        // The instance's own components are loaded from this index on, which bounds the search in
        // FieldOverrides.
        const std::size_t instanceStart = loaded.size();
        GameObject* go = nullptr;
        {
            PointerGuard g(ctx, "prefab");
            const PrefabFile* prefab = nullptr;
            const json& path = *keys.prefab;
            if (path.is_string()) {
                // Finds a path written the same way before without resolving it again. Different
                // spellings of one file still meet in `_prefabs` under the normalized path.
                auto known = _prefabsByPath.find(path.get_ref<const std::string&>());
                if (known != _prefabsByPath.end()) prefab = known->second;
            }
            if (!prefab) {
                auto file = AssetFile(path, ctx);
                if (!file) return nullptr;
                prefab = OpenPrefab(*file, ctx);
                if (!prefab) return nullptr;
                // Reached only with a string, because AssetFile refused other values; that makes
                // get_ref valid here.
                _prefabsByPath.emplace(path.get_ref<const std::string&>(), prefab);
            }
            go = Instance(*prefab, parent, ctx);
        }
        if (!go) return nullptr;
        // The root goes first, so children it adds are there when the override paths are looked up
        // below.
        ApplyOverrides(keys, *go, ctx, scope, instanceStart);
        if (const json* o = keys.overrides) {
            PointerGuard g(ctx, "overrides");
            if (!o->is_object()) {
                detail::ExpectedError(ctx, "an object of child paths", *o);
                // Returns the object in spite of the error: a root left out of `roots` would not
                // be destroyed when the load fails.
                return go;
            }
            for (auto it = o->begin(); it != o->end(); ++it) {
                PointerGuard k(ctx, it.key());
                Transform* child = go->transform()->Find(it.key());
                if (!child) {
                    ctx.Error("prefab instance '" + go->Name() + "' has no child '" + it.key() + "'");
                    continue;
                }
                if (!it.value().is_object()) {
                    detail::ExpectedError(ctx, "an object of overrides", it.value());
                    continue;
                }
                for (auto kt = it.value().begin(); kt != it.value().end(); ++kt) {
                    if (OneOf(kt.key(), {"id", "name", "tag", "active", "hidden", "position", "rotation", "scale",
                                         "fields", "components", "children"}))
                        continue;
                    PointerGuard u(ctx, kt.key());
                    ctx.Error("unknown key '" + kt.key() + "' of a child override");
                }
                ApplyOverrides(ObjectKeys(it.value()), *child->gameObject(), ctx, scope, instanceStart);
            }
        }
        return go;
    }

    // What a prefab instance (or one of its children) may change.
    // `instanceStart` is the first of `loaded` that belongs to the instance.
    void ApplyOverrides(const ObjectKeys& keys, GameObject& go, ReadContext& ctx, Scope& scope,
                        std::size_t instanceStart) {
        if (keys.name) {
            PointerGuard g(ctx, "name");
            std::string name = go.Name();
            FieldTraits<std::string>::Read(*keys.name, name, ctx);
            go.SetName(name);
            // Components carry a name of their own. A plain object is named before it gets any,
            // but an instance arrives with components that still have the prefab's name.
            for (auto& c : go.Components()) c->SetName(name);
        }
        ApplyObjectKeys(keys, go, ctx, scope);
        // Comes before "components", so "fields" addresses components the object already had, not
        // those this override adds.
        if (keys.fields) {
            PointerGuard g(ctx, "fields");
            FieldOverrides(*keys.fields, go, ctx, instanceStart);
        }
        if (keys.components) {
            PointerGuard g(ctx, "components");
            Components(*keys.components, go, ctx);
        }
        if (keys.children) {
            PointerGuard g(ctx, "children");
            Objects(*keys.children, go.transform(), ctx, scope, nullptr);
        }
    }

    void FieldOverrides(const json& j, GameObject& go, ReadContext& ctx, std::size_t instanceStart) {
        if (!j.is_object()) return detail::ExpectedError(ctx, "an object of component types", j);
        for (auto it = j.begin(); it != j.end(); ++it) {
            PointerGuard g(ctx, it.key());
            std::string problem;
            Component* c = FindComponentNamed(go, it.key(), problem);
            if (!c) {
                ctx.Error(problem);
                continue;
            }
            const ComponentInfo* info = Registry::FindFor(*c);
            // When the exact type is not registered, the entry for the name written in the file
            // supplies the fields, as for an unregistered class derived from a registered one.
            if (!info) info = Registry::Find(it.key());
            if (!info || !info->self) {
                ctx.Error("component " + it.key() + " has no registered fields");
                continue;
            }
            ReadFields(info->fields, info->self(*c), it.value(), ctx, info->name);
            // The component's data checks now answer to the file and place that set these values.
            // Searched from the back: the instance's own components are the latest loaded.
            for (std::size_t i = _loadedRaw.size(); i-- > instanceStart;)
                if (_loadedRaw[i] == c) {
                    // Takes a new place instead of editing the old text, because copies of a
                    // template share place indices and the edit would move their messages too.
                    _placeOf[i] = NewPlace(ctx);
                    break;
                }
        }
    }

    // The keys every object and override shares: activation, tag, flags, pose and id.
    void ApplyObjectKeys(const ObjectKeys& keys, GameObject& go, ReadContext& ctx, Scope& scope) {
        if (const json* a = keys.active) {
            PointerGuard g(ctx, "active");
            bool active = go.ActiveSelf();
            FieldTraits<bool>::Read(*a, active, ctx);
            go.SetActive(active);
            // Recorders are told as well, so the activation becomes part of a template made from
            // this build.
            Activated(go, active);
        }
        if (const json* t = keys.tag) {
            PointerGuard g(ctx, "tag");
            std::string tag = go.Tag();
            FieldTraits<std::string>::Read(*t, tag, ctx);
            go.SetTag(std::move(tag));
        }
        if (const json* h = keys.hidden) {
            PointerGuard g(ctx, "hidden");
            bool hidden = go.IsHidden();
            FieldTraits<bool>::Read(*h, hidden, ctx);
            go.SetHidden(hidden);
        }
        Transform* t = go.transform();
        if (const json* p = keys.position) {
            PointerGuard g(ctx, "position");
            Vector3 v = t->LocalPosition();
            FieldTraits<Vector3>::Read(*p, v, ctx);
            t->SetLocalPosition(v);
        }
        if (const json* r = keys.rotation) {
            PointerGuard g(ctx, "rotation");
            Vector3 v = t->LocalEulerAngles();
            FieldTraits<Vector3>::Read(*r, v, ctx);
            t->SetLocalEulerAngles(v);
        }
        if (const json* s = keys.scale) {
            PointerGuard g(ctx, "scale");
            Vector3 v = t->LocalScale();
            FieldTraits<Vector3>::Read(*s, v, ctx);
            t->SetLocalScale(v);
        }
        // Last, so that the early return for a bad id skips no other key. For a prefab instance
        // the id lands in the scope of the placing file, not in the prefab's.
        if (const json* i = keys.id) {
            PointerGuard g(ctx, "id");
            if (!i->is_string()) return detail::ExpectedError(ctx, "a string id", *i);
            auto [pos, inserted] = scope.ids.emplace(i->get<std::string>(), &go);
            if (!inserted) ctx.Error("duplicate id '" + i->get<std::string>() + "'");
        }
    }

    void Components(const json& list, GameObject& go, ReadContext& ctx) {
        if (!list.is_array()) return detail::ExpectedError(ctx, "an array of components", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            PointerGuard g(ctx, i);
            ComponentEntry(list[i], go, ctx);
        }
    }

    // Collects the keys first and acts afterwards, because the type must be known before "enabled"
    // and "fields" can be used, whatever their order in the file.
    void ComponentEntry(const json& j, GameObject& go, ReadContext& ctx) {
        if (!j.is_object()) return detail::ExpectedError(ctx, "a component object", j);
        const json* type = nullptr;
        const json* enabled = nullptr;
        const json* fields = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string_view key = it.key();
            if (key == "type")
                type = &it.value();
            else if (key == "enabled")
                enabled = &it.value();
            else if (key == "fields")
                fields = &it.value();
            else {
                PointerGuard g(ctx, it.key());
                ctx.Error("unknown key '" + it.key() + "' of a component");
            }
        }
        if (!type || !type->is_string()) return ctx.Error("a component needs \"type\" (a string)");
        const auto& typeName = type->get_ref<const std::string&>();
        const ComponentInfo* info = Registry::Find(typeName);
        if (!info) {
            PointerGuard g(ctx, "type");
            return ctx.Error("unknown component type '" + typeName + "'");
        }
        // There is no factory when a type was marked NotAddable, is abstract or lacks a default
        // constructor.
        if (!info->create) {
            PointerGuard g(ctx, "type");
            if (info->type == typeid(Transform))
                return ctx.Error("Transform is set with the object's position, rotation and scale");
            return ctx.Error("component type " + typeName + " cannot be added from data");
        }
        Component* c = go.AddComponent(info->create(), *info->componentType);
        // Recorder and load lists both gain one entry here, which keeps the recorded components
        // lined up with the places that Keep copies.
        for (Recording* r : _recordings) r->recorder.Attached(*c, *info);
        Loaded(*c, *info, NewPlace(ctx));
        if (const json* e = enabled) {
            PointerGuard g(ctx, "enabled");
            bool enabled = true;
            FieldTraits<bool>::Read(*e, enabled, ctx);
            // "enabled": true is accepted on any component, while false needs a Behaviour.
            if (auto* b = c->As<Behaviour>())
                b->SetEnabled(enabled);
            else if (!enabled)
                ctx.Error(typeName + " is not a Behaviour and cannot be disabled");
        }
        if (const json* f = fields) {
            PointerGuard g(ctx, "fields");
            // The field readers cast a void pointer back to the registered type. `self` makes that
            // pointer, since a Component pointer may hold a different address under multiple
            // inheritance.
            ReadFields(info->fields, info->self(*c), *f, ctx, info->name);
        }
    }

    // One prefab instance being built from its file, and what the build needed of its place.
    struct Recording {
        PrefabTemplate::Recorder recorder;
        // An equal count after the build shows that it was clean.
        std::size_t errorsBefore = 0;
        std::size_t loadedBase = 0;  // the first of `loaded` the build made
        std::size_t openBase = 0, openMost = 0;  // files open at the instance / the most at any depth check
        int depthBase = 0, depthMost = 0;        // objects above the instance's root / above any object built
        std::vector<std::string> files;          // every file opened below the instance
    };

    // Adds the file to every recording in progress, once each, as well as to the open list. A
    // recording starts before its prefab is opened, so its list includes the prefab's own file.
    void Open(std::string key) {
        for (Recording* r : _recordings)
            if (std::find(r->files.begin(), r->files.end(), key) == r->files.end()) r->files.push_back(key);
        _open.push_back(std::move(key));
    }

    // A prefab instance at `parent`: a copy of the load's template of the prefab when the file's
    // build would meet no limit or cycle there, else built from the file (the first clean build
    // becomes the template).
    GameObject* Instance(const PrefabFile& prefab, Transform* parent, ReadContext& at) {
        // A template that does not fit is passed over and the file is built for real, so the limit
        // or cycle is reported at the exact place inside it.
        if (auto it = _templates.find(&prefab); it != _templates.end() && Fits(*it->second, parent))
            return CopyOf(*it->second, parent);
        Recording rec;
        rec.errorsBefore = _errors.size();
        rec.loadedBase = _placeOf.size();
        rec.openBase = rec.openMost = _open.size();
        rec.depthBase = rec.depthMost = Depth(parent);
        // Points to a local, so it must be popped before this function returns. Recordings nest
        // with the prefabs and the last one pushed is the first to go.
        _recordings.push_back(&rec);
        GameObject* go = Prefab(prefab, parent, at);
        _recordings.pop_back();
        // A build with errors must not become a template, because its copies would not report
        // them. The count test keeps the first template when a later instance did not fit it.
        if (go && _errors.size() == rec.errorsBefore && !_templates.count(&prefab)) Keep(prefab, rec, *go);
        return go;
    }

    // Says whether building the file here would pass the checks it passed when recorded, judged by
    // the files it opened and how much deeper it went in files and objects.
    bool Fits(const PrefabTemplate& t, Transform* parent) const {
        for (const std::string& file : t.files)
            if (std::find(_open.begin(), _open.end(), file) != _open.end()) return false;
        // If the recorded build went 2 files deeper than its start and 4 are open now, its deepest
        // check would see 6, which must be below the limit.
        return _open.size() + t.fileDepth < static_cast<std::size_t>(SceneLoader::MAX_FILE_DEPTH) &&
               Depth(parent) + t.treeDepth < SceneLoader::MAX_HIERARCHY_DEPTH;
    }

    void Keep(const PrefabFile& prefab, const Recording& rec, const GameObject& root) {
        const PrefabTemplate::Shape& built = rec.recorder.Recorded();
        // A copy starts from the first object made and loads what the build loaded, in its order.
        if (built.objects.empty() || built.objects[0] != &root) return;
        // Copies look up places by component index, so a count that differs would attach messages
        // to the wrong components.
        if (_placeOf.size() - rec.loadedBase != built.components.size()) return;
        if (!_holder) {
            _holder = GameObject::Create("Prefab templates");
            // Inactive, so the templates below it are not active in the hierarchy while the load
            // goes on.
            _holder->SetActive(false);
        }
        auto t = std::make_unique<PrefabTemplate>();
        // Copied now, before PrefabInstance applies overrides, so the changes of the first
        // instance stay out of the template. No listener is passed, which keeps the template's
        // components out of `loaded`.
        PrefabTemplate::Copy(built, _holder->transform(), nullptr, &t->shape);
        t->places.assign(_placeOf.begin() + static_cast<std::ptrdiff_t>(rec.loadedBase), _placeOf.end());
        t->files = rec.files;
        // Both depths are stored relative to where the instance stood, so Fits can add them to any
        // other position.
        t->fileDepth = rec.openMost - rec.openBase;
        t->treeDepth = rec.depthMost - rec.depthBase;
        _templates.emplace(&prefab, std::move(t));
    }

    // The copy opens no files and runs no depth checks, so their effect on the surrounding
    // recordings is added by hand before copying.
    GameObject* CopyOf(const PrefabTemplate& t, Transform* parent) {
        // Whoever is recording a prefab around this one learns what the copied build would have met.
        const int depth = Depth(parent);
        for (Recording* r : _recordings) {
            for (const std::string& file : t.files)
                if (std::find(r->files.begin(), r->files.end(), file) == r->files.end()) r->files.push_back(file);
            // An absolute count, since Keep subtracts the base: with a base of 1, 2 files open and
            // a template 1 deep, this gives 3 and the outer depth becomes 2.
            r->openMost = std::max(r->openMost, _open.size() + t.fileDepth);
            r->depthMost = std::max(r->depthMost, depth + t.treeDepth);
        }
        // Attached reads its places through `_copying`; the earlier value is put back afterwards.
        const PrefabTemplate* outer = _copying;
        _copying = &t;
        GameObject* go = PrefabTemplate::Copy(t.shape, parent, this, nullptr);
        _copying = outer;
        return go;
    }

    // What a copy made, noted as a build from the file notes it.
    void Created(GameObject& go, Transform* parent) override {
        for (Recording* r : _recordings) r->recorder.Created(go, parent);
    }
    void Attached(Component& c, const ComponentInfo& info, std::size_t index) override {
        for (Recording* r : _recordings) r->recorder.Attached(c, info);
        // The copy takes over the place index of the component it was made from, so a failed data
        // check still names the prefab file and pointer.
        Loaded(c, info, _copying->places[index]);
    }
    void Activated(GameObject& go, bool active) override {
        for (Recording* r : _recordings) r->recorder.Activated(go, active);
    }

    std::vector<std::string>& _errors;
    // The files being built, outermost first; its size is the file depth.
    std::vector<std::string> _open;
    std::vector<Recording*> _recordings;  // innermost last
    std::unordered_map<const PrefabFile*, std::unique_ptr<PrefabTemplate>> _templates;
    GameObject* _holder = nullptr;  // inactive root above every template
    const PrefabTemplate* _copying = nullptr;
    // Compared by address and not dereferenced.
    std::vector<const Component*> _loadedRaw;  // as `loaded`, to find a component's entry
    std::vector<std::uint32_t> _placeOf;       // per loaded component, index into `_places`
    std::vector<const ComponentInfo*> _loadedInfo;  // per loaded component, the type it was made as
    std::vector<std::string> _places;

    // The four lists grow together, so one index means the same component in each of them.
    void Loaded(Component& c, const ComponentInfo& info, std::uint32_t place) {
        loaded.push_back(&c);
        _loadedInfo.push_back(&info);
        _loadedRaw.push_back(&c);
        _placeOf.push_back(place);
    }
    // Returns an index because `_places` may move its strings as it grows.
    std::uint32_t NewPlace(const ReadContext& ctx) {
        _places.push_back(Place(ctx));
        return static_cast<std::uint32_t>(_places.size() - 1);
    }
    std::unordered_map<std::string, std::unique_ptr<PrefabFile>> _prefabs;  // by `key`
    std::unordered_map<std::string, const PrefabFile*> _prefabsByPath;       // by the path a file wrote
};

// Follows the prefab instances and includes inside data files without building anything, to find
// a prefab that contains itself before anyone copies it at run time.
class InstanceWalk {
public:
    // False with `problem` set when `file` (a prefab) reaches itself or nests too deep.
    bool Prefab(const fs::path& file, std::string& problem) { return Walk(file, problem); }

private:
    // A depth-first walk: `_open` is the path from the first file to this one, and `_sound` holds
    // files whose contents have passed, so a prefab used in many places is followed once.
    bool Walk(const fs::path& file, std::string& problem) {
        std::string key = file.lexically_normal().string();
        if (_sound.count(key)) return true;
        for (std::size_t i = 0; i < _open.size(); ++i)
            if (_open[i] == key) {
                std::string chain;
                // The chain starts at the earlier visit: with a, b and c open, reaching b again
                // gives "b -> c -> b".
                for (std::size_t k = i; k < _open.size(); ++k) chain += DisplayPath(_open[k]) + " -> ";
                problem = "prefab " + DisplayPath(file) + " contains itself (" + chain + DisplayPath(file) + ")";
                return false;
            }
        if (static_cast<int>(_open.size()) >= SceneLoader::MAX_FILE_DEPTH) {
            problem = "includes and prefab instances nest deeper than " + std::to_string(SceneLoader::MAX_FILE_DEPTH) +
                      " files";
            return false;
        }
        std::string why;
        auto doc = SceneLoader::Document(file, why);
        // Unreadable inner files are reported by whoever builds them; here only cycles matter.
        if (!doc || !doc->is_object()) return true;
        _open.push_back(key);
        bool ok = true;
        if (auto root = doc->find("root"); root != doc->end())
            ok = Entry(*root, problem);
        else if (auto objects = doc->find("objects"); objects != doc->end())
            ok = Entries(*objects, problem);
        _open.pop_back();
        // Recorded after everything inside has passed, so a file still being walked is found in
        // `_open` and not taken for finished.
        if (ok) _sound.insert(key);
        return ok;
    }

    // Values of the wrong kind pass here, because the walk looks for cycles and the build reports
    // malformed data.
    bool Entries(const json& list, std::string& problem) {
        if (!list.is_array()) return true;
        for (const json& e : list)
            if (!Entry(e, problem)) return false;
        return true;
    }

    // Follows the places that can bring in another file: "prefab", "include", the children, and
    // the children added by overrides.
    bool Entry(const json& e, std::string& problem) {
        if (!e.is_object()) return true;
        for (const char* key : {"prefab", "include"})
            if (auto p = e.find(key); p != e.end() && p->is_string())
                if (auto file = AssetPath(p->get_ref<const std::string&>()))
                    if (!Walk(*file, problem)) return false;
        if (auto c = e.find("children"); c != e.end() && !Entries(*c, problem)) return false;
        if (auto o = e.find("overrides"); o != e.end() && o->is_object())
            for (const json& child : *o)
                if (child.is_object())
                    if (auto c = child.find("children"); c != child.end() && !Entries(*c, problem)) return false;
        return true;
    }

    std::vector<std::string> _open;
    std::set<std::string> _sound;
};

// Last first, so each leaves the end of its list.
void DestroyAll(const std::vector<GameObject*>& roots) {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) Object::DestroyImmediate(*it);
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

}  // namespace

std::shared_ptr<const nlohmann::json> SceneLoader::Document(const std::filesystem::path& file, std::string& problem) {
    return Documents().Get(file, problem);
}

void SceneLoader::ClearCache() { Documents().Clear(); }

// Loads a scene, prefab or include file completely or not at all. Each return comes after
// EndBatch, and a failed load destroys its roots while the batch is still open.
SceneLoader::Result SceneLoader::Load(const std::filesystem::path& file, const Options& options) {
    Result result;
    Lifecycle& life = Lifecycle::Get();
    life.BeginBatch();
    Build build(result.errors);
    Scope scope;
    build.File(file, options.parent, scope, &result.roots);
    // Binds the references of the main file and its includes; those inside prefabs were bound as
    // each prefab was finished.
    build.Resolve(scope);
    build.DropTemplates();
    // A single error refuses the file, so callers do not get a partly built scene.
    if (!result.errors.empty()) {
        DestroyAll(result.roots);
        result.roots.clear();
        life.EndBatch();
        return result;
    }
    // Data hooks see the whole file: every object parented, every field set, every reference bound.
    if (options.runValidate)
        for (auto& ref : build.loaded)
            if (Component* c = ref.Get()) c->OnValidate();
    // Checks a type declares run on the data as its hooks left it; a failed one refuses the file.
    for (std::size_t i = 0; i < build.loaded.size(); ++i) {
        // Null when a hook has destroyed the component. The index is needed here because the type
        // and place sit in lists parallel to `loaded`.
        Component* c = build.loaded[i].Get();
        const ComponentInfo* info = c ? &build.LoadedInfo(i) : nullptr;
        if (!info || !info->check) continue;
        std::string problem = info->check(*c);
        if (!problem.empty())
            result.errors.push_back(build.LoadedAt(i) + ": " + info->name + " on '" + c->gameObject()->Name() +
                                    "': " + problem);
    }
    if (!result.errors.empty()) {
        DestroyAll(result.roots);
        result.roots.clear();
        life.EndBatch();
        return result;
    }
    result.ok = true;
    life.EndBatch();
    return result;
}

// Builds one prefab at run time and returns its root, or null with all problems joined in `error`.
// Unlike Load, it does not call OnValidate or the declared checks.
GameObject* SceneLoader::InstantiatePrefab(std::string_view path, Transform* parent, bool worldPositionStays,
                                           std::string& error) {
    auto file = AssetPath(path);
    if (!file) {
        error = "prefab path '" + std::string(path) + "' is not inside the asset folder";
        return nullptr;
    }
    std::vector<std::string> errors;
    Lifecycle& life = Lifecycle::Get();
    life.BeginBatch();
    Build build(errors);
    // Gives problems about the prefab itself a source to name, as no data file asked for it.
    ReadContext at("Instantiate", &errors);
    GameObject* go = build.Prefab(*file, parent, at);
    build.DropTemplates();
    if (!errors.empty() || !go) {
        // A root may exist in spite of errors, and nobody else would own it.
        if (go) Object::DestroyImmediate(go);
        life.EndBatch();
        error = errors.empty() ? "prefab " + std::string(path) + " could not be built" : Join(errors);
        return nullptr;
    }
    // Reads the prefab root's local pose as a world pose. With a root at (1,0,0) and an unrotated,
    // unscaled parent at (10,0,0), the object stays at world (1,0,0) instead of landing at
    // (11,0,0).
    if (parent && worldPositionStays) {
        Transform* t = go->transform();
        Vector3 p = t->LocalPosition();
        Quaternion r = t->LocalRotation();
        t->SetPosition(p);
        t->SetRotation(r);
    }
    life.EndBatch();
    return go;
}

// Tests that a prefab can be read, has a root and does not contain itself. No objects are created,
// so it needs no batch.
bool SceneLoader::CheckPrefab(std::string_view path, std::string& problem) {
    auto file = AssetPath(path);
    if (!file) {
        problem = "prefab path '" + std::string(path) + "' is not inside the asset folder";
        return false;
    }
    auto doc = Document(*file, problem);
    if (!doc) {
        problem = "prefab " + std::string(path) + ": " + problem;
        return false;
    }
    if (!doc->is_object() || !doc->contains("root")) {
        problem = std::string(path) + " is not a prefab file (no \"root\")";
        return false;
    }
    InstanceWalk walk;
    return walk.Prefab(*file, problem);
}

std::shared_ptr<Object> SceneLoader::LoadAsset(const std::filesystem::path& file, std::vector<std::string>& errors) {
    ReadContext ctx(DisplayPath(file), &errors);
    std::string problem;
    auto doc = Document(file, problem);
    if (!doc) {
        ctx.Error(problem);
        return nullptr;
    }
    if (!doc->is_object()) {
        detail::ExpectedError(ctx, "an object", *doc);
        return nullptr;
    }
    // The caller's list may already hold errors, so success is judged by whether this call added
    // any.
    std::size_t before = errors.size();
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        if (it.key() == "type" || it.key() == "fields") continue;
        PointerGuard g(ctx, it.key());
        ctx.Error("unknown key '" + it.key() + "' of an asset");
    }
    auto type = doc->find("type");
    if (type == doc->end() || !type->is_string()) {
        ctx.Error("an asset needs \"type\" (a string)");
        return nullptr;
    }
    const AssetInfo* info = Registry::FindAsset(type->get<std::string>());
    if (!info) {
        PointerGuard g(ctx, "type");
        ctx.Error("unknown asset type '" + type->get<std::string>() + "'");
        return nullptr;
    }
    std::shared_ptr<Object> asset = info->create();
    // The asset is named after its file without the extension: "Mix.json" gives "Mix".
    asset->SetName(file.stem().string());
    if (auto f = doc->find("fields"); f != doc->end()) {
        PointerGuard g(ctx, "fields");
        ReadFields(info->fields, info->self(*asset), *f, ctx, info->name);
    }
    // An asset with any bad key or field is dropped here, and its shared pointer releases it.
    if (errors.size() != before) return nullptr;
    return asset;
}

// Returns the file for a scene name or a ".json" path, or an empty path when there is none.
// "Level1" is looked for at "scenes/Level1.json" in the asset folder.
std::filesystem::path SceneLoader::SceneFile(const std::string& nameOrPath) {
    std::error_code ec;
    if (nameOrPath.size() > 5 && nameOrPath.ends_with(".json")) {
        fs::path given(nameOrPath);
        // The path is tried as given first, then under the asset folder. A ".json" path found in
        // neither place is not tried as a scene name.
        if (fs::is_regular_file(given, ec)) return given;
        if (auto under = AssetPath(nameOrPath); under && fs::is_regular_file(*under, ec)) return *under;
        return {};
    }
    if (nameOrPath.empty() || nameOrPath.find('/') != std::string::npos) return {};
    auto file = AssetPath("scenes/" + nameOrPath + ".json");
    if (file && fs::is_regular_file(*file, ec)) return *file;
    return {};
}

void SceneLoader::Install() {
    // Registered before any scene can load, as data may refer to a Transform by its type name.
    RegisterDataTypes();
    SceneManager::SetResolver([](const std::string& nameOrPath, std::string& sceneName) -> SceneManager::Builder {
        fs::path file = SceneFile(nameOrPath);
        // An empty builder tells the manager that this name is no scene file.
        if (file.empty()) return {};
        sceneName = file.stem().string();
        // The path is captured by value because the builder runs after this function has returned.
        // The file is read at that point, so each run loads its current contents.
        return [file](Scene&, std::string& error) {
            Result r = Load(file);
            if (!r.ok) error = Join(r.errors);
            return r.ok;
        };
    });
}

}  // namespace engine
