// The component registry: every type that scene data can name registers its name, data fields,
// the methods callbacks may call and its execution order. A component class declares
//
//   static void Reflect(engine::TypeBuilder<Ball>& t) {
//       t.Order(-10).Field("_speed", &Ball::_speed).Method("Jump", &Ball::Jump);
//   }
//
// and its module's Register.cpp calls engine::Registry::Add<Ball>("BRELLIX.Ball").
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/FieldTraits.h"
#include "engine/data/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <class R>
class RecordBuilder;

namespace detail {

template <class F>
struct IsStdArray : std::false_type {};
template <class F, std::size_t N>
struct IsStdArray<std::array<F, N>> : std::true_type {};
template <class F>
struct IsStdVector : std::false_type {};
template <class F, class A>
struct IsStdVector<std::vector<F, A>> : std::true_type {};

// "BRELLIX::Notification" -> "BRELLIX.Notification": the name a record gets without AddRecord.
std::string DottedTypeName(const std::type_info& info);

template <class F>
void RegisterNestedRecords();

template <class Owner, class F, class B>
FieldInfo MakeField(std::string name, F B::*member) {
    static_assert(HasFieldTraits<F>, "no engine::FieldTraits for this field type");
    RegisterNestedRecords<F>();
    FieldInfo f;
    f.name = std::move(name);
    f.type = typeid(F);
    f.read = [member](void* owner, const nlohmann::json& j, ReadContext& ctx) {
        FieldTraits<F>::Read(j, static_cast<Owner*>(owner)->*member, ctx);
    };
    f.write = [member](const void* owner, WriteContext& ctx) {
        return nlohmann::json(FieldTraits<F>::Write(static_cast<const Owner*>(owner)->*member, ctx));
    };
    f.copy = [member](const void* source, void* target, CopyContext& ctx) {
        FieldTraits<F>::Copy(static_cast<const Owner*>(source)->*member, static_cast<Owner*>(target)->*member, ctx);
    };
    return f;
}

// Replaces a field of the same name, so registering twice changes nothing.
void AddOrReplace(FieldList& fields, FieldInfo field);
void AddOrReplace(std::vector<MethodInfo>& methods, MethodInfo method);

template <class T, class Self>
class FieldsBuilder {
public:
    explicit FieldsBuilder(FieldList& fields) : _fields(fields) {}

    template <class F>
    Self& Field(std::string name, F T::*member) {
        AddOrReplace(_fields, MakeField<T>(std::move(name), member));
        return static_cast<Self&>(*this);
    }
    // A field declared in a base class of T.
    template <class F, class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
    Self& Field(std::string name, F B::*member) {
        AddOrReplace(_fields, MakeField<T>(std::move(name), member));
        return static_cast<Self&>(*this);
    }

private:
    FieldList& _fields;
};

}  // namespace detail

template <class T>
class TypeBuilder : public detail::FieldsBuilder<T, TypeBuilder<T>> {
public:
    explicit TypeBuilder(ComponentInfo& info) : detail::FieldsBuilder<T, TypeBuilder<T>>(info.fields), _info(info) {}

    // Awake/OnEnable and the per-frame hooks run lower orders first.
    TypeBuilder& Order(int executionOrder) {
        TypeOf<T>().executionOrder = executionOrder;
        return *this;
    }
    // A check of loaded data, run after OnValidate: a non-empty result refuses the file with that text.
    TypeBuilder& Check(std::string (*fn)(const T&)) {
        _info.check = [fn](const Component& c) { return fn(static_cast<const T&>(c)); };
        return *this;
    }
    // Data may name the type (in references, callbacks) but not add it.
    TypeBuilder& NotAddable() {
        _info.create = nullptr;
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        return Add(std::move(name), ArgKind::None, [fn](T& t, const CallbackArgument&) { (t.*fn)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
        return Add(std::move(name), ArgKind::Int,
                   [fn](T& t, const CallbackArgument& a) { (t.*fn)(std::get<int>(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        return Add(std::move(name), ArgKind::Float,
                   [fn](T& t, const CallbackArgument& a) { (t.*fn)(std::get<float>(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), ArgKind::Bool,
                   [fn](T& t, const CallbackArgument& a) { (t.*fn)(std::get<bool>(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), ArgKind::String,
                   [fn](T& t, const CallbackArgument& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
        return Add(std::move(name), ArgKind::String,
                   [fn](T& t, const CallbackArgument& a) { (t.*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(Object*)) {
        return Add(std::move(name), ArgKind::Object,
                   [fn](T& t, const CallbackArgument& a) { (t.*fn)(std::get<Ref<Object>>(a).Get()); });
    }
    // An object argument that names a component passes the component's GameObject.
    TypeBuilder& Method(std::string name, void (T::*fn)(GameObject*)) {
        return Add(std::move(name), ArgKind::GameObject, [fn](T& t, const CallbackArgument& a) {
            Object* o = std::get<Ref<Object>>(a).Get();
            GameObject* go = dynamic_cast<GameObject*>(o);
            if (!go)
                if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
            (t.*fn)(go);
        });
    }

    const ComponentInfo& Info() const { return _info; }

private:
    template <class Fn>
    TypeBuilder& Add(std::string name, ArgKind kind, Fn fn) {
        MethodInfo m;
        m.name = std::move(name);
        m.arg = kind;
        m.call = [fn](Component& c, const CallbackArgument& a) { fn(static_cast<T&>(c), a); };
        detail::AddOrReplace(_info.methods, std::move(m));
        return *this;
    }
    ComponentInfo& _info;
};

template <class R>
class RecordBuilder : public detail::FieldsBuilder<R, RecordBuilder<R>> {
public:
    explicit RecordBuilder(RecordInfo& info) : detail::FieldsBuilder<R, RecordBuilder<R>>(info.fields) {}
};

template <class T>
class AssetBuilder : public detail::FieldsBuilder<T, AssetBuilder<T>> {
public:
    explicit AssetBuilder(AssetInfo& info) : detail::FieldsBuilder<T, AssetBuilder<T>>(info.fields) {}
};

class Registry {
public:
    // Registers component type T under `name` (also written into TypeOf<T>().name) and calls
    // T::Reflect(builder) when T declares one. Registering again returns the same entry untouched.
    template <class T>
    static TypeBuilder<T> Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "Registry::Add is for components");
        bool created = false;
        ComponentInfo& info = InsertComponent(name, typeid(T), created);
        TypeBuilder<T> builder(info);
        if (!created) return builder;
        TypeOf<T>().name = info.name;
        info.componentType = &TypeOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.isA = [](const Component& c) { return c.As<T>() != nullptr; };
        info.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
        info.constSelf = [](const Component& c) -> const void* { return static_cast<const T*>(&c); };
        if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) T::Reflect(builder);
        return builder;
    }

    // A plain struct used as a field (nested, in lists); calls R::Reflect(builder) when present.
    template <class R>
    static RecordBuilder<R> AddRecord(std::string name) {
        bool created = false;
        RecordInfo& info = InsertRecord(std::move(name), typeid(R), created);
        RecordBuilder<R> builder(info);
        if (!created) return builder;
        if constexpr (requires(RecordBuilder<R>& b) { R::Reflect(b); }) R::Reflect(builder);
        return builder;
    }

    // A settings asset type (an Object subclass) loadable from assets/resources/<Name>.json as
    // {"type": name, "fields": {...}}; calls T::Reflect(builder) when present.
    template <class T>
    static AssetBuilder<T> AddAsset(std::string name) {
        static_assert(std::is_base_of_v<Object, T>, "assets derive from engine::Object");
        bool created = false;
        AssetInfo& info = InsertAsset(std::move(name), typeid(T), created);
        AssetBuilder<T> builder(info);
        if (!created) return builder;
        info.create = [] { return std::shared_ptr<Object>(std::make_shared<T>()); };
        info.self = [](Object& o) -> void* { return static_cast<T*>(&o); };
        info.constSelf = [](const Object& o) -> const void* { return static_cast<const T*>(&o); };
        if constexpr (requires(AssetBuilder<T>& b) { T::Reflect(b); }) T::Reflect(builder);
        return builder;
    }

    // Value names of enumeration E for data files; values without a name still load by number.
    template <class E>
    static void AddEnum(std::vector<std::pair<std::string, int>> values) {
        AddEnum<E>(detail::DottedTypeName(typeid(E)), std::move(values));
    }
    template <class E>
    static void AddEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
        static_assert(std::is_enum_v<E>);
        InsertEnum(std::move(name), typeid(E), std::move(values));
    }

    static const ComponentInfo* Find(std::string_view name);
    static const ComponentInfo* Find(std::type_index type);
    // The entry of a live component's own (most derived) type; null when that exact type is not registered.
    static const ComponentInfo* FindFor(const Component& component) { return Find(typeid(component)); }
    static const RecordInfo* FindRecord(std::type_index type);
    static const AssetInfo* FindAsset(std::string_view name);
    static const AssetInfo* FindAsset(std::type_index type);
    static const EnumInfo* FindEnum(std::type_index type);
    static std::vector<const ComponentInfo*> Components();

private:
    static ComponentInfo& InsertComponent(const std::string& name, std::type_index type, bool& created);
    static RecordInfo& InsertRecord(std::string name, std::type_index type, bool& created);
    static AssetInfo& InsertAsset(std::string name, std::type_index type, bool& created);
    static void InsertEnum(std::string name, std::type_index type, std::vector<std::pair<std::string, int>> values);
};

namespace detail {
template <class F>
void RegisterNestedRecords() {
    if constexpr (IsStdVector<F>::value || IsStdArray<F>::value) {
        RegisterNestedRecords<typename F::value_type>();
    } else if constexpr (std::is_class_v<F> && requires(RecordBuilder<F>& b) { F::Reflect(b); }) {
        if (!FindRecordInfo(typeid(F))) Registry::AddRecord<F>(DottedTypeName(typeid(F)));
    }
}
}  // namespace detail

// Registers the engine core's own types (Transform); idempotent.
void RegisterDataTypes();

}  // namespace engine
