// How a data field of type F is read from JSON, written back and copied by Instantiate. Other
// modules add field types by specialising engine::FieldTraits<F> next to their type:
//
//   template <> struct engine::FieldTraits<MyType> {
//       static void Read(const nlohmann::json& j, MyType& out, engine::ReadContext& ctx);
//       static nlohmann::json Write(const MyType& value, engine::WriteContext& ctx);
//       static void Copy(const MyType& source, MyType& target, engine::CopyContext& ctx);
//   };
//
// Read reports problems with ctx.Error (the loader adds file and JSON pointer) and leaves `out`
// unchanged on error. The primary template handles plain records registered with
// Registry::AddRecord (or carrying a static Reflect(RecordBuilder<R>&)).
#pragma once

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/CopyContext.h"
#include "engine/data/Fwd.h"
#include "engine/data/ReadContext.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/WriteContext.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

// Every field type has Read, Write and Copy with the signatures above.
template <class F>
concept HasFieldTraits = requires(const nlohmann::json& j, F& f, const F& cf, ReadContext& r, WriteContext& w,
                                  CopyContext& c) {
    FieldTraits<F>::Read(j, f, r);
    { FieldTraits<F>::Write(cf, w) } -> std::convertible_to<nlohmann::json>;
    FieldTraits<F>::Copy(cf, f, c);
};

// Value types copy as they are.
template <class F>
struct ValueCopy {
    static void Copy(const F& source, F& target, CopyContext&) { target = source; }
};

namespace detail {
// A number beyond a float would read as an infinity.
inline bool FitsFloat(const nlohmann::json& j) {
    return std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}
inline constexpr const char* FLOAT_RANGE = "number beyond the range of a float (about 3.4e38)";
const char* JsonTypeName(const nlohmann::json& j);
void ExpectedError(ReadContext& ctx, const char* expected, const nlohmann::json& got);
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* names, ReadContext& ctx);
nlohmann::json FloatArray(const float* values, int count);
}  // namespace detail

// Plain records: a JSON object of the record's registered fields.
template <class R, class Enable>
struct FieldTraits {
    static_assert(std::is_class_v<R>, "no engine::FieldTraits for this field type");
    static const RecordInfo* Info(ReadContext* ctx) {
        const RecordInfo* info = FindRecordInfo(typeid(R));
        if (!info && ctx) ctx->Error("type " + DisplayTypeName(typeid(R)) + " is not a registered record");
        return info;
    }
    static void Read(const nlohmann::json& j, R& out, ReadContext& ctx) {
        const RecordInfo* info = Info(&ctx);
        if (info) ReadFields(info->fields, &out, j, ctx, info->name);
    }
    static nlohmann::json Write(const R& value, WriteContext& ctx) {
        const RecordInfo* info = Info(nullptr);
        return info ? WriteFields(info->fields, &value, ctx) : nlohmann::json::object();
    }
    static void Copy(const R& source, R& target, CopyContext& ctx) {
        const RecordInfo* info = Info(nullptr);
        if (info)
            CopyFields(info->fields, &source, &target, ctx);
        else
            target = source;
    }
};

template <>
struct FieldTraits<bool> : ValueCopy<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) return detail::ExpectedError(ctx, "a boolean", j);
        out = j.get<bool>();
    }
    static nlohmann::json Write(bool v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<int> : ValueCopy<int> {
    static void Read(const nlohmann::json& j, int& out, ReadContext& ctx) {
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(INT_MAX)) return ctx.Error("integer out of range");
            out = static_cast<int>(v);
            return;
        }
        if (!j.is_number_integer()) return detail::ExpectedError(ctx, "an integer", j);
        auto v = j.get<std::int64_t>();
        if (v < INT_MIN || v > INT_MAX) return ctx.Error("integer out of range");
        out = static_cast<int>(v);
    }
    static nlohmann::json Write(int v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<float> : ValueCopy<float> {
    static void Read(const nlohmann::json& j, float& out, ReadContext& ctx) {
        if (!j.is_number()) return detail::ExpectedError(ctx, "a number", j);
        if (!detail::FitsFloat(j)) return ctx.Error(detail::FLOAT_RANGE);
        out = j.get<float>();
    }
    static nlohmann::json Write(float v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<double> : ValueCopy<double> {
    static void Read(const nlohmann::json& j, double& out, ReadContext& ctx) {
        if (!j.is_number()) return detail::ExpectedError(ctx, "a number", j);
        out = j.get<double>();
    }
    static nlohmann::json Write(double v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<std::string> : ValueCopy<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) return detail::ExpectedError(ctx, "a string", j);
        out = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v, WriteContext&) { return v; }
};

// A character: a one-character string ("A") or its code (65).
template <>
struct FieldTraits<char> : ValueCopy<char> {
    static void Read(const nlohmann::json& j, char& out, ReadContext& ctx) {
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s.size() != 1) return ctx.Error("expected a single character, got \"" + s + "\"");
            out = s[0];
            return;
        }
        if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if (v < 0 || v > 127) return ctx.Error("character code out of range");
            out = static_cast<char>(v);
            return;
        }
        detail::ExpectedError(ctx, "a one-character string", j);
    }
    static nlohmann::json Write(char v, WriteContext&) { return std::string(1, v); }
};

// Vectors: [x, y] or {"x": .., "y": ..}.
template <>
struct FieldTraits<Vector2> : ValueCopy<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& out, ReadContext& ctx) {
        float v[2] = {out.x, out.y};
        if (detail::ReadFloats(j, v, 2, "xy", ctx)) out = {v[0], v[1]};
    }
    static nlohmann::json Write(Vector2 v, WriteContext&) {
        float f[2] = {v.x, v.y};
        return detail::FloatArray(f, 2);
    }
};

template <>
struct FieldTraits<Vector3> : ValueCopy<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& out, ReadContext& ctx) {
        float v[3] = {out.x, out.y, out.z};
        if (detail::ReadFloats(j, v, 3, "xyz", ctx)) out = {v[0], v[1], v[2]};
    }
    static nlohmann::json Write(Vector3 v, WriteContext&) {
        float f[3] = {v.x, v.y, v.z};
        return detail::FloatArray(f, 3);
    }
};

// A rotation is written as its Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> : ValueCopy<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& out, ReadContext& ctx) {
        float v[3] = {0.f, 0.f, 0.f};
        if (detail::ReadFloats(j, v, 3, "xyz", ctx)) out = Quaternion::Euler({v[0], v[1], v[2]});
    }
    static nlohmann::json Write(const Quaternion& q, WriteContext&) {
        Vector3 e = q.EulerAngles();
        float f[3] = {e.x, e.y, e.z};
        return detail::FloatArray(f, 3);
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> : ValueCopy<Color> {
    static void Read(const nlohmann::json& j, Color& out, ReadContext& ctx);
    static nlohmann::json Write(const Color& c, WriteContext&) {
        float f[4] = {c.r, c.g, c.b, c.a};
        return detail::FloatArray(f, 4);
    }
};

// Enumerations: by registered name ("AppLovin") or by value (1); written by name when it has one.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : ValueCopy<E> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        const EnumInfo* info = FindEnumInfo(typeid(E));
        if (j.is_string()) {
            int v = 0;
            const auto& s = j.get_ref<const std::string&>();
            if (!info) return ctx.Error("enumeration " + DisplayTypeName(typeid(E)) + " has no registered names");
            if (!info->ValueOf(s, v)) return ctx.Error("unknown value '" + s + "' of " + info->name);
            out = static_cast<E>(v);
            return;
        }
        if (!j.is_number_integer()) return detail::ExpectedError(ctx, "an enumeration name or value", j);
        out = static_cast<E>(j.get<std::int64_t>());
    }
    static nlohmann::json Write(E v, WriteContext&) {
        int value = static_cast<int>(v);
        if (const EnumInfo* info = FindEnumInfo(typeid(E)))
            if (const std::string* name = info->NameOf(value)) return *name;
        return value;
    }
};

namespace detail {
// Parses {"ref": "id"} / {"ref": "id", "component": "Text"}.
bool ReadRefSpec(const nlohmann::json& j, std::string& id, std::string& component, ReadContext& ctx);
nlohmann::json WriteRef(const Object* target, bool componentIsDefault, WriteContext& ctx);

// Finds what a Ref<T> to `go` (with an optional component name) points at.
template <class T>
T* ResolveRef(GameObject& go, const std::string& component, std::string& problem) {
    if constexpr (std::is_same_v<T, GameObject>) {
        if (!component.empty()) {
            problem = "a GameObject reference takes no component";
            return nullptr;
        }
        return &go;
    } else {
        if (component.empty()) {
            if constexpr (std::is_same_v<T, Object>) {
                return &go;
            } else {
                static_assert(std::is_base_of_v<Component, T>, "Ref fields point at GameObjects or components");
                T* c = go.GetComponent<T>();
                if (!c) problem = "object '" + go.Name() + "' has no " + DisplayTypeName(typeid(T));
                return c;
            }
        }
        Component* c = FindComponentNamed(go, component, problem);
        if (!c) return nullptr;
        T* t = c->As<T>();
        if (!t) problem = "component " + component + " is not a " + DisplayTypeName(typeid(T));
        return t;
    }
}
}  // namespace detail

// References to scene objects: {"ref": "id"} or {"ref": "id", "component": "Text"}; null for none.
// Resolved once the whole file is built, so a reference may point forward in the file.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        std::string id, component;
        if (!detail::ReadRefSpec(j, id, component, ctx)) return;
        ctx.DeferRef(std::move(id), [&out, component](GameObject& go, std::string& problem) {
            T* t = detail::ResolveRef<T>(go, component, problem);
            out.Reset(t);
            return t != nullptr;
        });
    }
    static nlohmann::json Write(const Ref<T>& value, WriteContext& ctx) {
        T* t = value.Get();
        // The component is named only when reading the plain reference back would find another.
        bool isDefault = true;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (t) isDefault = t->gameObject()->template GetComponent<T>() == t;
        } else if constexpr (std::is_same_v<T, Object>) {
            isDefault = dynamic_cast<Component*>(t) == nullptr;
        }
        return detail::WriteRef(t, isDefault, ctx);
    }
    static void Copy(const Ref<T>& source, Ref<T>& target, CopyContext& ctx) {
        target.Reset(dynamic_cast<T*>(ctx.Map(source.Get())));
    }
};

// Assets by resource path ("Shapes/Sphere"); null for none. Copies share the asset.
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static_assert(std::is_base_of_v<Object, T>, "asset fields hold std::shared_ptr of an Object type");
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) return detail::ExpectedError(ctx, "a resource path", j);
        const auto& path = j.get_ref<const std::string&>();
        std::shared_ptr<Object> obj = Resources::LoadObject(path);
        if (!obj) return ctx.Error("unknown resource '" + path + "'");
        auto typed = std::dynamic_pointer_cast<T>(obj);
        if (!typed) return ctx.Error("resource '" + path + "' is not a " + DisplayTypeName(typeid(T)));
        out = std::move(typed);
    }
    static nlohmann::json Write(const std::shared_ptr<T>& value, WriteContext&) {
        if (!value) return nullptr;
        std::string path = Resources::PathOf(value.get());
        if (path.empty()) return nullptr;
        return path;
    }
    static void Copy(const std::shared_ptr<T>& source, std::shared_ptr<T>& target, CopyContext&) {
        target = source;
    }
};

// Lists: a JSON array of elements. Elements are read in place after sizing, so references
// queued by an element stay valid until the file is resolved.
template <class F, class A>
struct FieldTraits<std::vector<F, A>> {
    static void Read(const nlohmann::json& j, std::vector<F, A>& out, ReadContext& ctx) {
        if (!j.is_array()) return detail::ExpectedError(ctx, "an array", j);
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            PointerGuard g(ctx, i);
            if constexpr (std::is_same_v<F, bool>) {
                bool b = false;
                FieldTraits<bool>::Read(j[i], b, ctx);
                out[i] = b;
            } else {
                FieldTraits<F>::Read(j[i], out[i], ctx);
            }
        }
    }
    static nlohmann::json Write(const std::vector<F, A>& value, WriteContext& ctx) {
        auto arr = nlohmann::json::array();
        for (const auto& e : value) {
            if constexpr (std::is_same_v<F, bool>)
                arr.push_back(static_cast<bool>(e));
            else
                arr.push_back(FieldTraits<F>::Write(e, ctx));
        }
        return arr;
    }
    static void Copy(const std::vector<F, A>& source, std::vector<F, A>& target, CopyContext& ctx) {
        if constexpr (std::is_same_v<F, bool>) {
            target = source;
        } else {
            target.clear();
            target.resize(source.size());
            for (std::size_t i = 0; i < source.size(); ++i) FieldTraits<F>::Copy(source[i], target[i], ctx);
        }
    }
};

// Fixed arrays: a JSON array of exactly N elements.
template <class F, std::size_t N>
struct FieldTraits<std::array<F, N>> {
    static void Read(const nlohmann::json& j, std::array<F, N>& out, ReadContext& ctx) {
        if (!j.is_array()) return detail::ExpectedError(ctx, "an array", j);
        if (j.size() != N)
            return ctx.Error("expected " + std::to_string(N) + " elements, got " + std::to_string(j.size()));
        for (std::size_t i = 0; i < N; ++i) {
            PointerGuard g(ctx, i);
            FieldTraits<F>::Read(j[i], out[i], ctx);
        }
    }
    static nlohmann::json Write(const std::array<F, N>& value, WriteContext& ctx) {
        auto arr = nlohmann::json::array();
        for (const auto& e : value) arr.push_back(FieldTraits<F>::Write(e, ctx));
        return arr;
    }
    static void Copy(const std::array<F, N>& source, std::array<F, N>& target, CopyContext& ctx) {
        for (std::size_t i = 0; i < N; ++i) FieldTraits<F>::Copy(source[i], target[i], ctx);
    }
};

}  // namespace engine
