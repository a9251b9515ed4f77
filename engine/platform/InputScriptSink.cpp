/*
 * Resolves the target of a scripted pointer step to a scene object and passes it to the handler
 * stored for the verb. Deliver settles the target first and looks for the handler afterwards, so
 * handlers receive only objects active in the hierarchy. Handlers are kept in the engine service
 * and looked up at each step, so they can be changed between steps.
 */
#include "engine/platform/InputScriptSink.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

InputScriptSink& Self() {
    return Engine::Get().Service<InputScriptSink>();
}

// Collects the roots into a list of its own, in scene order, leaving out objects already queued
// for destruction.
std::vector<GameObject*> Roots() {
    std::vector<GameObject*> roots;
    for (Scene* scene : Lifecycle::Get().LoadedScenes()) {
        if (!scene) continue;
        for (GameObject* root : scene->RootObjects())
            if (root && !root->IsDestroyQueued()) roots.push_back(root);
    }
    return roots;
}

// Tests an object before its children and returns the first hit. With `activeOnly` an inactive
// object ends the search of its whole branch, since nothing below it can be active in the
// hierarchy.
GameObject* FindByName(GameObject* go, std::string_view name, bool activeOnly) {
    if (go->IsDestroyQueued() || (activeOnly && !go->ActiveInHierarchy())) return nullptr;
    if (go->Name() == name) return go;
    for (Transform* child : go->transform()->Children())
        if (GameObject* hit = FindByName(child->gameObject(), name, activeOnly)) return hit;
    return nullptr;
}

// "Canvas/HUD/StartButton" splits into root "Canvas" and rest "HUD/StartButton"; "Canvas/" leaves
// an empty rest and means the root itself. Several roots may share the name, so the search goes on
// past an inactive match, keeping the first one as the fallback.
GameObject* FindByPath(std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* fallback = nullptr;
    for (GameObject* root : Roots()) {
        if (root->Name() != rootName) continue;
        Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
        if (!t) continue;
        if (t->gameObject()->ActiveInHierarchy()) return t->gameObject();
        if (!fallback) fallback = t->gameObject();
    }
    return fallback;
}

}  // namespace

const char* ToString(InputStepStatus status) {
    switch (status) {
        case InputStepStatus::Applied:
            return "applied";
        case InputStepStatus::Blocked:
            return "blocked";
        case InputStepStatus::Inactive:
            return "inactive";
        case InputStepStatus::Missing:
            return "missing";
        case InputStepStatus::Unsupported:
            return "unsupported";
    }
    return "unsupported";
}

void InputScriptSink::SetHandler(std::string_view verb, Handler handler) {
    Self()._handlers.insert_or_assign(std::string(verb), std::move(handler));
}

void InputScriptSink::ClearHandler(std::string_view verb) {
    auto& handlers = Self()._handlers;
    // Erased through the iterator because the map's transparent comparison covers find, while
    // erasing by a string_view key needs C++23.
    if (auto it = handlers.find(verb); it != handlers.end()) handlers.erase(it);
}

bool InputScriptSink::HasHandler(std::string_view verb) {
    return Self()._handlers.count(verb) != 0;
}

GameObject* InputScriptSink::FindTarget(std::string_view nameOrPath) {
    while (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    // Leading slashes are gone by now, so "/" alone ends here.
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath);
    std::vector<GameObject*> roots = Roots();
    // Two full passes, because in a single one an inactive object under an early root would win
    // over an active one under a later root.
    for (GameObject* root : roots)
        if (GameObject* hit = FindByName(root, nameOrPath, true)) return hit;
    for (GameObject* root : roots)
        if (GameObject* hit = FindByName(root, nameOrPath, false)) return hit;
    return nullptr;
}

InputStepStatus InputScriptSink::Deliver(std::string_view verb, std::string_view target,
                                         std::string_view text) {
    GameObject* go = FindTarget(target);
    // A missing target is reported as Missing even when the verb has no handler either.
    if (!go) return InputStepStatus::Missing;
    if (!go->ActiveInHierarchy()) return InputStepStatus::Inactive;
    auto& handlers = Self()._handlers;
    auto it = handlers.find(verb);
    // A stored but empty function counts as no handler, since calling it would throw.
    if (it == handlers.end() || !it->second) return InputStepStatus::Unsupported;
    // Copied: a handler may replace itself (or load a scene) while it runs.
    Handler handler = it->second;
    return handler(*go, text);
}

}  // namespace engine
