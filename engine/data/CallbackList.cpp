/*
 * Reads, writes, copies and runs callbacks, each a target object, a component name, a method name
 * and at most one argument. Read checks the method against the Registry at load and defers finding
 * the target object; Invoke looks up the component and method by name again on each call. The
 * argument's type is part of the lookup, so methods are told apart by name and argument kind.
 * GameObject is not looked up in the Registry and offers only SetActive with a bool.
 */
#include "engine/data/CallbackList.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr const char* GAME_OBJECT = "GameObject";

bool IsGameObjectMethod(const std::string& method, ArgKind arg) { return method == "SetActive" && arg == ArgKind::Bool; }

// Picks the article for error messages: "an int argument", but "a bool argument".
std::string ArgPhrase(ArgKind kind) {
    if (kind == ArgKind::None) return "no argument";
    std::string k = ToString(kind);
    return (k == "int" || k == "object" ? "an " : "a ") + k + " argument";
}

// The key itself gives the argument's type: {"float": 3} is read as a float although 3 is an
// integer.
const char* ARG_KEYS[] = {"int", "float", "bool", "string", "object"};
}  // namespace

void Callback::Invoke() const {
    GameObject* go = target.Get();
    // A callback without a live target does nothing and logs nothing.
    if (!go) return;
    ArgKind kind = KindOf(argument);
    if (component == GAME_OBJECT) {
        // The kind check also ensures that the std::get<bool> below finds a bool.
        if (IsGameObjectMethod(method, kind))
            go->SetActive(std::get<bool>(argument));
        else
            Log::Warning("callback: GameObject has no method " + method + "(" + ToString(kind) + ")");
        return;
    }
    std::string problem;
    // Fills problem with the reason when it returns null; the warning passes it on.
    Component* c = FindComponentNamed(*go, component, problem);
    if (!c) {
        Log::Warning("callback " + component + "." + method + ": " + problem);
        return;
    }
    const ComponentInfo* info = Registry::Find(component);
    // An unregistered component and a missing method both end as null here and share one warning.
    const MethodInfo* m = info ? info->FindMethod(method, kind) : nullptr;
    if (!m) {
        Log::Warning("callback: " + component + " has no method " + method + "(" + ToString(kind) + ")");
        return;
    }
    m->call(*c, argument);
}

void CallbackList::Invoke() const {
    // A call may change the list's owner (destroy it, rebind); run over a copy.
    std::vector<Callback> snapshot = calls;
    for (const Callback& call : snapshot) call.Invoke();
}

void FieldTraits<Callback>::Read(const nlohmann::json& j, Callback& out, ReadContext& ctx) {
    if (!j.is_object()) return detail::ExpectedError(ctx, "a callback object", j);
    // Clears what an earlier read left behind, so keys absent from the JSON keep no old values.
    out = Callback{};
    const char* argKey = nullptr;
    // Checks every key before any value is read, so a misspelt key is reported instead of ignored.
    // It also notes which argument key is present.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "target" || key == "component" || key == "method";
        for (const char* a : ARG_KEYS)
            if (key == a) {
                known = true;
                if (argKey) {
                    PointerGuard g(ctx, key);
                    ctx.Error("a callback takes at most one argument");
                }
                argKey = a;
            }
        if (!known) {
            PointerGuard g(ctx, key);
            ctx.Error("unknown key '" + key + "' in a callback");
        }
    }
    auto component = j.find("component");
    auto method = j.find("method");
    if (component == j.end() || !component->is_string()) return ctx.Error("a callback needs \"component\" (a string)");
    if (method == j.end() || !method->is_string()) return ctx.Error("a callback needs \"method\" (a string)");
    out.component = component->get<std::string>();
    out.method = method->get<std::string>();

    ArgKind kind = ArgKind::None;
    if (argKey) {
        PointerGuard g(ctx, argKey);
        const nlohmann::json& a = j.at(argKey);
        std::string k = argKey;
        if (k == "int") {
            int v = 0;
            FieldTraits<int>::Read(a, v, ctx);
            out.argument = v;
            kind = ArgKind::Int;
        } else if (k == "float") {
            float v = 0;
            FieldTraits<float>::Read(a, v, ctx);
            out.argument = v;
            kind = ArgKind::Float;
        } else if (k == "bool") {
            bool v = false;
            FieldTraits<bool>::Read(a, v, ctx);
            out.argument = v;
            kind = ArgKind::Bool;
        } else if (k == "string") {
            std::string v;
            FieldTraits<std::string>::Read(a, v, ctx);
            out.argument = std::move(v);
            kind = ArgKind::String;
        } else {
            // The reference is created inside the argument first and read in place, not through a
            // local as the other kinds are, so that a reference filled in later would still land
            // in the callback.
            out.argument = Ref<Object>();
            FieldTraits<Ref<Object>>::Read(a, std::get<Ref<Object>>(out.argument), ctx);
            kind = ArgKind::Object;
        }
    }

    // A binding to a method that does not exist is a load error, not a silent no-op at click time.
    bool bindable = false;
    if (out.component == GAME_OBJECT) {
        bindable = IsGameObjectMethod(out.method, kind);
        if (!bindable) {
            PointerGuard g(ctx, "method");
            ctx.Error("GameObject has no method '" + out.method + "' callable with " + ArgPhrase(kind));
        }
    } else if (const ComponentInfo* info = Registry::Find(out.component)) {
        if (info->FindMethod(out.method, kind)) {
            bindable = true;
        } else {
            PointerGuard g(ctx, "method");
            // Separates a wrong argument from a wrong name, so the message tells which of the two
            // to correct.
            if (info->HasMethod(out.method))
                ctx.Error("method '" + out.method + "' of " + out.component + " cannot be called with " +
                          ArgPhrase(kind));
            else
                ctx.Error("unknown method '" + out.method + "' of " + out.component);
        }
    } else {
        PointerGuard g(ctx, "component");
        ctx.Error("unknown component type '" + out.component + "'");
    }

    auto target = j.find("target");
    // A missing or null target is allowed; Invoke then does nothing.
    if (target == j.end() || target->is_null()) return;
    PointerGuard g(ctx, "target");
    std::string id, refComponent;
    if (!detail::ReadRefSpec(*target, id, refComponent, ctx)) return;
    // The component has its own key in a callback, so naming one inside the target reference as
    // well is refused.
    if (!refComponent.empty()) return ctx.Error("a callback target is an object; name the component in \"component\"");
    // Left empty for GameObject, which is not a component to search for, and after a failed check
    // above, so one mistake does not also raise a second error about the target.
    std::string componentName = bindable && out.component != GAME_OBJECT ? out.component : std::string();
    // The function captures out by reference, so the callback must stay at the same address until
    // it has run. It sets the target, then returns false with problem filled if the object lacks
    // the component.
    ctx.DeferRef(std::move(id), [&out, componentName](GameObject& go, std::string& problem) {
        out.target.Reset(&go);
        if (componentName.empty()) return true;
        return FindComponentNamed(go, componentName, problem) != nullptr;
    });
}

nlohmann::json FieldTraits<Callback>::Write(const Callback& value, WriteContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    GameObject* go = value.target.Get();
    // An empty target is written as null, which Read accepts.
    out["target"] = go ? nlohmann::json{{"ref", ctx.IdOf(*go)}} : nlohmann::json(nullptr);
    out["component"] = value.component;
    out["method"] = value.method;
    // The key is chosen by the type held, matching the keys Read knows. A callback without an
    // argument writes none, and Read takes that as no argument.
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, int>)
                out["int"] = a;
            else if constexpr (std::is_same_v<A, float>)
                out["float"] = a;
            else if constexpr (std::is_same_v<A, bool>)
                out["bool"] = a;
            else if constexpr (std::is_same_v<A, std::string>)
                out["string"] = a;
            else if constexpr (std::is_same_v<A, Ref<Object>>)
                out["object"] = FieldTraits<Ref<Object>>::Write(a, ctx);
        },
        value.argument);
    return out;
}

void FieldTraits<Callback>::Copy(const Callback& source, Callback& target, CopyContext& ctx) {
    // The plain assignment copies the names and makes target.argument hold the same type as the
    // source, which the std::get below needs. The two references then go through their own Copy,
    // because only that takes ctx into account.
    target = source;
    FieldTraits<Ref<GameObject>>::Copy(source.target, target.target, ctx);
    if (auto* ref = std::get_if<Ref<Object>>(&source.argument))
        FieldTraits<Ref<Object>>::Copy(*ref, std::get<Ref<Object>>(target.argument), ctx);
}

}  // namespace engine
