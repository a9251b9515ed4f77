/*
 * Converts JSON to and from the float groups, colours and scene references that the field
 * templates share. The readers parse into locals and assign their outputs once the whole value has
 * passed, so after an error the field keeps its earlier value. Errors go to the ReadContext, with
 * a PointerGuard held while a single element or key is at fault. A reference is read here only as
 * far as its id and component name, and the caller defers finding the object. Writing starts from
 * the live object and asks the WriteContext for its id.
 */
#include "engine/data/FieldTraits.h"

#include "engine/data/Registry.h"

namespace engine {

namespace detail {

// The phrases carry their own article because ExpectedError puts them straight after "got".
const char* JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "something else";
    }
}

void ExpectedError(ReadContext& ctx, const char* expected, const nlohmann::json& got) {
    ctx.Error(std::string("expected ") + expected + ", got " + JsonTypeName(got));
}

// Accepts an array of exactly count numbers or an object keyed by the letters in names. The caller
// keeps count at 4 or below, the size of the local buffer, and names at least count letters long.
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* names, ReadContext& ctx) {
    float v[4] = {};
    // Starting from the current values lets an object name only some components: {"y": 5} read
    // over (1, 2, 3) gives (1, 5, 3), and {} changes nothing.
    for (int i = 0; i < count; ++i) v[i] = out[i];
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count) {
            ctx.Error("expected " + std::to_string(count) + " numbers, got " + std::to_string(j.size()));
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (!j[static_cast<std::size_t>(i)].is_number()) {
                PointerGuard g(ctx, static_cast<std::size_t>(i));
                ExpectedError(ctx, "a number", j[static_cast<std::size_t>(i)]);
                return false;
            }
            if (!FitsFloat(j[static_cast<std::size_t>(i)])) {
                PointerGuard g(ctx, static_cast<std::size_t>(i));
                ctx.Error(FLOAT_RANGE);
                return false;
            }
            v[i] = j[static_cast<std::size_t>(i)].get<float>();
        }
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            PointerGuard g(ctx, it.key());
            int index = -1;
            for (int i = 0; i < count; ++i)
                if (it.key().size() == 1 && it.key()[0] == names[i]) index = i;
            if (index < 0) {
                ctx.Error("unknown component '" + it.key() + "'");
                return false;
            }
            if (!it.value().is_number()) {
                ExpectedError(ctx, "a number", it.value());
                return false;
            }
            if (!FitsFloat(it.value())) {
                ctx.Error(FLOAT_RANGE);
                return false;
            }
            v[index] = it.value().get<float>();
        }
    } else {
        ctx.Error("expected an array of " + std::to_string(count) + " numbers, got " + JsonTypeName(j));
        return false;
    }
    for (int i = 0; i < count; ++i) out[i] = v[i];
    return true;
}

nlohmann::json FloatArray(const float* values, int count) {
    auto arr = nlohmann::json::array();
    for (int i = 0; i < count; ++i) arr.push_back(values[i]);
    return arr;
}

bool ReadRefSpec(const nlohmann::json& j, std::string& id, std::string& component, ReadContext& ctx) {
    if (!j.is_object()) {
        ExpectedError(ctx, "a reference {\"ref\": id}", j);
        return false;
    }
    // A bad key does not end the loop, so one load reports every bad key of the reference.
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key != "ref" && key != "component") {
            PointerGuard g(ctx, key);
            ctx.Error("unknown key '" + key + "' in a reference");
            ok = false;
        } else if (!it.value().is_string()) {
            PointerGuard g(ctx, key);
            ExpectedError(ctx, "a string", it.value());
            ok = false;
        }
    }
    if (!ok) return false;
    auto ref = j.find("ref");
    if (ref == j.end()) {
        ctx.Error("a reference needs \"ref\"");
        return false;
    }
    id = ref->get<std::string>();
    // Without the key, component stays as the caller passed it; ResolveRef takes an empty name to
    // mean the field's own type.
    if (auto c = j.find("component"); c != j.end()) component = c->get<std::string>();
    return true;
}

// A null target becomes JSON null, which reads back as no reference. A GameObject never gets a
// component name, since ResolveRef rejects one for a GameObject field.
nlohmann::json WriteRef(const Object* target, bool componentIsDefault, WriteContext& ctx) {
    if (!target) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(target)) return {{"ref", ctx.IdOf(*go)}};
    auto* c = dynamic_cast<const Component*>(target);
    if (!c) return nullptr;
    nlohmann::json out = {{"ref", ctx.IdOf(*c->gameObject())}};
    if (!componentIsDefault) {
        const ComponentInfo* info = Registry::FindFor(*c);
        out["component"] = info ? info->name : c->Type().name;
    }
    return out;
}

}  // namespace detail

void FieldTraits<Color>::Read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        Color c;
        const auto& s = j.get_ref<const std::string&>();
        if (!Color::FromHex(s.c_str(), c)) return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        out = c;
        return;
    }
    // Three numbers mean an opaque colour: [1, 0, 0] sets alpha to 1 whatever it was, while the
    // object {"r": 1} falls through to the four-component read and keeps the current alpha. Arrays
    // of other lengths fall through too, and the error then asks for 4 numbers.
    if (j.is_array() && j.size() == 3) {
        float v[3] = {out.r, out.g, out.b};
        if (detail::ReadFloats(j, v, 3, "rgb", ctx)) out = {v[0], v[1], v[2], 1.f};
        return;
    }
    float v[4] = {out.r, out.g, out.b, out.a};
    if (detail::ReadFloats(j, v, 4, "rgba", ctx)) out = {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
