// Scene-bound calls (a button's click, a controller's start callbacks, an animation event): each
// names a target object, a component type on it, a method registered for data and an optional
// argument, and the list invokes them in order. In JSON a list is an array of
//   {"target": {"ref": "id"}, "component": "BRELLIX.GameController", "method": "StartGame"}
// with at most one of "int", "float", "bool", "string" or "object" (a reference) as the argument.
// The pseudo-component "GameObject" offers SetActive(bool) on the target itself.
#pragma once

#include <string>
#include <vector>

#include "engine/data/FieldTraits.h"
#include "engine/data/TypeInfo.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

struct Callback {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    CallbackArgument argument{};

    // Runs the call; a destroyed target is skipped, a missing component or method is logged.
    void Invoke() const;
};

struct CallbackList {
    std::vector<Callback> calls;

    void Invoke() const;
    bool Empty() const { return calls.empty(); }
};

template <>
struct FieldTraits<Callback> {
    static void Read(const nlohmann::json& j, Callback& out, ReadContext& ctx);
    static nlohmann::json Write(const Callback& value, WriteContext& ctx);
    static void Copy(const Callback& source, Callback& target, CopyContext& ctx);
};

template <>
struct FieldTraits<CallbackList> {
    static void Read(const nlohmann::json& j, CallbackList& out, ReadContext& ctx) {
        FieldTraits<std::vector<Callback>>::Read(j, out.calls, ctx);
    }
    static nlohmann::json Write(const CallbackList& value, WriteContext& ctx) {
        return FieldTraits<std::vector<Callback>>::Write(value.calls, ctx);
    }
    static void Copy(const CallbackList& source, CallbackList& target, CopyContext& ctx) {
        FieldTraits<std::vector<Callback>>::Copy(source.calls, target.calls, ctx);
    }
};

}  // namespace engine
