/*
 * Puts the registry's type tables to work on live objects. A list of field entries drives reading
 * from JSON, writing to JSON and copying, each through type-erased calls on a void pointer, while
 * callbacks pick a method by name and argument kind. The lookups are linear scans where the first
 * match wins, so registration order decides between duplicates. The last two functions go from a
 * type name to a component, in one object or across the loaded scenes.
 */
#include "engine/data/TypeInfo.h"

#include "engine/data/ReadContext.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

const char* ToString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
        case ArgKind::Object: return "object";
        case ArgKind::GameObject: return "GameObject";
    }
    return "?";
}

// The case numbers are positions in the CallbackArgument variant, so reordering its alternatives
// means changing them here too. GameObject is never returned, because a Ref<Object> is all the
// variant can hold; FindMethod bridges that gap.
ArgKind KindOf(const CallbackArgument& argument) {
    switch (argument.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::Bool;
        case 4: return ArgKind::String;
        case 5: return ArgKind::Object;
        default: return ArgKind::None;
    }
}

const FieldInfo* ComponentInfo::FindField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// The widening goes one way: asking for Object may return a GameObject overload, but asking for
// GameObject never returns an Object one. With both present, the one listed first is returned.
const MethodInfo* ComponentInfo::FindMethod(std::string_view methodName, ArgKind arg) const {
    // An object argument serves both Object* and GameObject* overloads.
    for (auto& m : methods) {
        if (m.name != methodName) continue;
        if (m.arg == arg || (arg == ArgKind::Object && m.arg == ArgKind::GameObject)) return &m;
    }
    return nullptr;
}

// Ignores the argument kind, so true here does not mean FindMethod will succeed for a given
// argument.
bool ComponentInfo::HasMethod(std::string_view methodName) const {
    for (auto& m : methods)
        if (m.name == methodName) return true;
    return false;
}

// When two names share a value the one listed first is returned. The pointer refers into `values`
// and lasts only as long as that list is unchanged.
const std::string* EnumInfo::NameOf(int value) const {
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

// On failure `out` keeps what the caller put there.
bool EnumInfo::ValueOf(std::string_view valueName, int& out) const {
    for (auto& [n, v] : values)
        if (n == valueName) {
            out = v;
            return true;
        }
    return false;
}

void ReadFields(const FieldList& fields, void* owner, const nlohmann::json& value, ReadContext& ctx,
                std::string_view ownerName) {
    if (!value.is_object()) {
        ctx.Error(std::string("expected an object of fields of ") + std::string(ownerName));
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = nullptr;
        for (auto& f : fields)
            if (f.name == it.key()) {
                field = &f;
                break;
            }
        // Entered before the unknown-field check, so that error is reported under the offending
        // key as well. An unknown key does not stop the loop, and the remaining fields are still
        // applied.
        PointerGuard g(ctx, it.key());
        if (!field) {
            ctx.Error("unknown field '" + it.key() + "' of " + std::string(ownerName));
            continue;
        }
        field->read(owner, it.value(), ctx);
    }
}

nlohmann::json WriteFields(const FieldList& fields, const void* owner, WriteContext& ctx) {
    // Starts as an object rather than null, so an empty field list still writes {}.
    auto out = nlohmann::json::object();
    for (auto& f : fields) out[f.name] = f.write(owner, ctx);
    return out;
}

// Both pointers must be to the exact type the list was registered for; nothing here can check a
// void pointer.
void CopyFields(const FieldList& fields, const void* source, void* target, CopyContext& ctx) {
    for (auto& f : fields) f.copy(source, target, ctx);
}

Component* FindComponentNamed(const GameObject& go, std::string_view typeName, std::string& problem) {
    const ComponentInfo* info = Registry::Find(typeName);
    if (!info) {
        problem = "unknown component type '" + std::string(typeName) + "'";
        return nullptr;
    }
    // A registered type without an isA test matches nothing and ends in the "has no component"
    // problem.
    for (auto& c : go.Components())
        if (info->isA && info->isA(*c)) return c.get();
    problem = "object '" + go.Name() + "' has no component " + std::string(typeName);
    return nullptr;
}

Component* FindObjectOfTypeNamed(std::string_view typeName, bool includeInactive) {
    const ComponentInfo* info = Registry::Find(typeName);
    if (!info || !info->isA) return nullptr;
    // The wanted type is known only by name, so every Component under each root is gathered and
    // isA does the filtering. The search stops at the first root that holds a match.
    for (Scene* scene : Lifecycle::Get().LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            for (Component* c : root->GetComponentsInChildren<Component>(includeInactive))
                if (info->isA(*c)) return c;
    return nullptr;
}

}  // namespace engine
