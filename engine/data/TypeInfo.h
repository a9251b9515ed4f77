// What the registry knows about each reflected type: components (factory, fields, methods),
// plain records, settings assets and enumerations, plus the field-list helpers the loader,
// Instantiate and the traits share.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class GameObject;
class ReadContext;
class WriteContext;
class CopyContext;

// One data field; `owner` points at the exact registered type (a T*, an R*).
struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<void(void* owner, const nlohmann::json& value, ReadContext& ctx)> read;
    std::function<nlohmann::json(const void* owner, WriteContext& ctx)> write;
    std::function<void(const void* source, void* target, CopyContext& ctx)> copy;
};
using FieldList = std::vector<FieldInfo>;

// The argument kinds a method that data may call can take.
enum class ArgKind { None, Int, Float, Bool, String, Object, GameObject };
const char* ToString(ArgKind kind);

// The argument a callback passes; the alternative decides which overload runs.
using CallbackArgument = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;
ArgKind KindOf(const CallbackArgument& argument);

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component& self, const CallbackArgument& argument)> call;
};

struct ComponentInfo {
    std::string name;
    std::type_index type = typeid(void);
    ComponentType* componentType = nullptr;
    // Empty for types that data cannot add (abstract bases, Transform).
    std::function<std::unique_ptr<Component>()> create;
    bool (*isA)(const Component&) = nullptr;
    void* (*self)(Component&) = nullptr;
    const void* (*constSelf)(const Component&) = nullptr;
    FieldList fields;
    std::vector<MethodInfo> methods;
    // A data check run after OnValidate; a non-empty text is a load error naming the object.
    std::function<std::string(const Component&)> check;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName, ArgKind arg) const;
    bool HasMethod(std::string_view methodName) const;
};

struct RecordInfo {
    std::string name;
    std::type_index type = typeid(void);
    FieldList fields;
};

// A settings asset: an Object subclass loaded from assets/resources/<Name>.json.
struct AssetInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Object>()> create;
    void* (*self)(Object&) = nullptr;
    const void* (*constSelf)(const Object&) = nullptr;
    FieldList fields;
};

struct EnumInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, int>> values;

    const std::string* NameOf(int value) const;
    bool ValueOf(std::string_view valueName, int& out) const;
};

// Applies a JSON object of fields onto `owner`; keys it does not name are errors, absent fields
// keep their values (so prefab overrides and partial records merge).
void ReadFields(const FieldList& fields, void* owner, const nlohmann::json& value, ReadContext& ctx,
                std::string_view ownerName);
nlohmann::json WriteFields(const FieldList& fields, const void* owner, WriteContext& ctx);
void CopyFields(const FieldList& fields, const void* source, void* target, CopyContext& ctx);

// Lookups the field traits need without pulling in the registry's templates.
const RecordInfo* FindRecordInfo(std::type_index type);
const EnumInfo* FindEnumInfo(std::type_index type);
const ComponentInfo* FindComponentInfo(std::type_index type);
// Registered name of a type, or its C++ name when it is not registered.
std::string DisplayTypeName(std::type_index type);
// The first component of `go` that is (or derives from) the registered type `typeName`.
Component* FindComponentNamed(const GameObject& go, std::string_view typeName, std::string& problem);
// The first component of the registered type `typeName` (or derived) in the loaded scenes, in scene
// order, enabled or not; inactive objects only when asked for. Null for an unregistered name. Code
// that must reach a component whose class it cannot see calls its data methods by name this way.
Component* FindObjectOfTypeNamed(std::string_view typeName, bool includeInactive = false);

}  // namespace engine
