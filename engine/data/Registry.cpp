/*
 * Holds the process-wide tables of component, record, asset and enum types, and answers lookups by
 * C++ type or by the name data files use. An Insert function either adds an entry or returns the
 * one the type already has; `created` tells the registering template in the header whether it
 * still has to fill the entry in. Builders then write straight into the returned reference, and
 * lookups hand out pointers to the same entries. That works because entries stay at one address
 * once added.
 */
#include "engine/data/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Registration is process-wide (like TypeOf<T>()), so a type registered once serves every Engine.
struct Tables {
    // A deque, because emplace_back leaves references to existing elements valid. The maps below
    // and the builders keep pointers to entries, which a growing vector would leave dangling.
    std::deque<ComponentInfo> components;
    // std::less<> lets Find search with a string_view without building a std::string.
    std::map<std::string, ComponentInfo*, std::less<>> componentsByName;
    std::unordered_map<std::type_index, ComponentInfo*> componentsByType;
    std::deque<RecordInfo> records;
    std::unordered_map<std::type_index, RecordInfo*> recordsByType;
    std::deque<AssetInfo> assets;
    std::map<std::string, AssetInfo*, std::less<>> assetsByName;
    std::unordered_map<std::type_index, AssetInfo*> assetsByType;
    std::deque<EnumInfo> enums;
    std::unordered_map<std::type_index, EnumInfo*> enumsByType;
};
// Built on the first call, so a registration that runs during static initialization of another
// source file still finds its tables constructed.
Tables& T() {
    static Tables t;
    return t;
}

// Turns each "::" into a dot and keeps a single colon: "a::b::c" becomes "a.b.c", "a:b" stays as
// it is.
std::string Dotted(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}
}  // namespace

namespace detail {
std::string DottedTypeName(const std::type_info& info) { return Dotted(DemangledName(info)); }

// A field of the same name is overwritten where it stands, so the list keeps its order.
void AddOrReplace(FieldList& fields, FieldInfo field) {
    for (auto& f : fields)
        if (f.name == field.name) {
            f = std::move(field);
            return;
        }
    fields.push_back(std::move(field));
}

// Overloads count as different methods when their argument kinds differ: one name may have an Int
// entry and a None entry. The two string signatures share ArgKind::String, so the later of those
// replaces the earlier.
void AddOrReplace(std::vector<MethodInfo>& methods, MethodInfo method) {
    for (auto& m : methods)
        if (m.name == method.name && m.arg == method.arg) {
            m = std::move(method);
            return;
        }
    methods.push_back(std::move(method));
}
}  // namespace detail

// The type is the identity. Registering it again under another name logs an error and returns the
// first entry with `created` false, which makes Registry::Add skip Reflect.
ComponentInfo& Registry::InsertComponent(const std::string& name, std::type_index type, bool& created) {
    Tables& t = T();
    if (auto it = t.componentsByType.find(type); it != t.componentsByType.end()) {
        created = false;
        if (it->second->name != name)
            Log::Error("component type " + it->second->name + " registered again as " + name + "; keeping " +
                       it->second->name);
        return *it->second;
    }
    created = true;
    ComponentInfo& info = t.components.emplace_back();
    info.name = name;
    info.type = type;
    t.componentsByType[type] = &info;
    // emplace does not overwrite, so on a name clash the first type keeps the name. The second
    // remains reachable by its type.
    auto [pos, inserted] = t.componentsByName.emplace(name, &info);
    if (!inserted) Log::Error("two component types registered as " + name + "; data names the first");
    return info;
}

// Records have no name index, since lookups go by C++ type; a different name given on a later call
// is dropped silently.
RecordInfo& Registry::InsertRecord(std::string name, std::type_index type, bool& created) {
    Tables& t = T();
    if (auto it = t.recordsByType.find(type); it != t.recordsByType.end()) {
        created = false;
        return *it->second;
    }
    created = true;
    RecordInfo& info = t.records.emplace_back();
    info.name = std::move(name);
    info.type = type;
    t.recordsByType[type] = &info;
    return info;
}

AssetInfo& Registry::InsertAsset(std::string name, std::type_index type, bool& created) {
    Tables& t = T();
    if (auto it = t.assetsByType.find(type); it != t.assetsByType.end()) {
        created = false;
        return *it->second;
    }
    created = true;
    AssetInfo& info = t.assets.emplace_back();
    info.name = std::move(name);
    info.type = type;
    t.assetsByType[type] = &info;
    // Uses info.name because `name` was moved into the entry above.
    auto [pos, inserted] = t.assetsByName.emplace(info.name, &info);
    if (!inserted) Log::Error("two asset types registered as " + info.name + "; data names the first");
    return info;
}

// Unlike the other Insert functions, a repeated call replaces the value list, while the name from
// the first call stays.
void Registry::InsertEnum(std::string name, std::type_index type, std::vector<std::pair<std::string, int>> values) {
    Tables& t = T();
    if (auto it = t.enumsByType.find(type); it != t.enumsByType.end()) {
        it->second->values = std::move(values);
        return;
    }
    EnumInfo& info = t.enums.emplace_back();
    info.name = std::move(name);
    info.type = type;
    info.values = std::move(values);
    t.enumsByType[type] = &info;
}

const ComponentInfo* Registry::Find(std::string_view name) {
    auto& m = T().componentsByName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const ComponentInfo* Registry::Find(std::type_index type) {
    auto& m = T().componentsByType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const RecordInfo* Registry::FindRecord(std::type_index type) {
    auto& m = T().recordsByType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const AssetInfo* Registry::FindAsset(std::string_view name) {
    auto& m = T().assetsByName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const AssetInfo* Registry::FindAsset(std::type_index type) {
    auto& m = T().assetsByType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type) {
    auto& m = T().enumsByType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<const ComponentInfo*> Registry::Components() {
    std::vector<const ComponentInfo*> out;
    for (auto& c : T().components) out.push_back(&c);
    return out;
}

const RecordInfo* FindRecordInfo(std::type_index type) { return Registry::FindRecord(type); }
const EnumInfo* FindEnumInfo(std::type_index type) { return Registry::FindEnum(type); }
const ComponentInfo* FindComponentInfo(std::type_index type) { return Registry::Find(type); }

// A registered name wins; GameObject gets a fixed one, and other types fall back to their
// demangled C++ name with dots.
std::string DisplayTypeName(std::type_index type) {
    if (auto* c = Registry::Find(type)) return c->name;
    if (auto* r = Registry::FindRecord(type)) return r->name;
    if (auto* a = Registry::FindAsset(type)) return a->name;
    if (auto* e = Registry::FindEnum(type)) return e->name;
    if (type == typeid(GameObject)) return "GameObject";
    int status = 0;
    // A type_index offers just the mangled name, so it is demangled here. The result is allocated
    // with malloc and must be freed after the copy into `name`; on failure it is null, the mangled
    // name is used and free does nothing.
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : type.name();
    std::free(d);
    return Dotted(name);
}

}  // namespace engine
