/*
 * Lets an input script operate the UI by object name, and reports what a finger would have met
 * there. FindScriptTarget resolves the name, ScriptPointer raycasts at the target's centre, and
 * ReachesTarget decides whether the hit counts as the target. Click, press and release then go to
 * Input as pointer events whether or not the target is covered, while typing edits the field
 * directly and needs a clear, interactable target. A press and its release must share a pointer
 * id, so clicks and holds each have their own.
 */
#include "engine/ui/ScriptPointer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

const char* ToString(PointerStatus status) {
    switch (status) {
        case PointerStatus::Applied:
            return "applied";
        case PointerStatus::Blocked:
            return "blocked";
        case PointerStatus::Inactive:
            return "inactive";
        case PointerStatus::Missing:
            return "missing";
    }
    // Reached when the value matches none of the enumerators, for example after a cast from an
    // integer.
    return "missing";
}

namespace {
// Depth-first, parents first; an active match wins over an inactive one found earlier.
void FindByName(Transform* t, std::string_view name, GameObject*& active, GameObject*& inactive) {
    GameObject* go = t->gameObject();
    // An object queued for destruction cannot match, but its children are still searched below.
    if (go->Name() == name && !go->IsDestroyQueued()) {
        if (go->ActiveInHierarchy()) {
            if (!active) active = go;
        } else if (!inactive) {
            inactive = go;
        }
    }
    for (Transform* child : t->Children()) FindByName(child, name, active, inactive);
}

// Whether a press at the target's centre lands on the target: the top-most hit is the target or
// inside it, or hands the press to the same control the target belongs to.
bool ReachesTarget(GameObject* target, GameObject* hit) {
    if (!hit) return false;
    if (hit == target || hit->transform()->IsChildOf(target->transform())) return true;
    // The click handler takes precedence over the press handler, on both sides of the comparison,
    // so two parts of one button count as the same control. A target without either handler can be
    // reached only through itself or its children.
    GameObject* control = EventSystem::FindHandler<PointerClickHandler>(target);
    if (!control) control = EventSystem::FindHandler<PointerDownHandler>(target);
    if (!control) return false;
    GameObject* hitControl = EventSystem::FindHandler<PointerClickHandler>(hit);
    if (!hitControl) hitControl = EventSystem::FindHandler<PointerDownHandler>(hit);
    return hitControl == control;
}
}  // namespace

// A plain name is searched through whole hierarchies, a path only from root objects.
// "Canvas/Panel/Start" splits into the root name "Canvas" and the rest "Panel/Start", which Find
// resolves below that root.
GameObject* FindScriptTarget(std::string_view path) {
    if (path.empty()) return nullptr;
    std::vector<Scene*> scenes = Lifecycle::Get().LoadedScenes();
    auto slash = path.find('/');
    if (slash == std::string_view::npos) {
        GameObject* active = nullptr;
        GameObject* inactive = nullptr;
        for (Scene* s : scenes)
            for (GameObject* root : s->RootObjects()) FindByName(root->transform(), path, active, inactive);
        return active ? active : inactive;
    }
    std::string_view rootName = path.substr(0, slash);
    std::string rest(path.substr(slash + 1));
    GameObject* inactive = nullptr;
    for (Scene* s : scenes)
        for (GameObject* root : s->RootObjects()) {
            if (root->Name() != rootName) continue;
            Transform* t = root->transform()->Find(rest);
            if (!t) continue;
            // Several roots or scenes may hold the same path, so an active object ends the search
            // while an inactive one is just remembered as the fallback.
            if (t->gameObject()->ActiveInHierarchy()) return t->gameObject();
            if (!inactive) inactive = t->gameObject();
        }
    return inactive;
}

PointerStatus ScriptPointer(std::string_view targetPath, std::string_view verb, std::string_view text) {
    GameObject* target = FindScriptTarget(targetPath);
    if (!target) return PointerStatus::Missing;
    if (!target->ActiveInHierarchy()) return PointerStatus::Inactive;
    auto* rect = target->GetComponent<RectTransform>();
    if (!rect) {
        Log::Warning("Input script: '" + std::string(targetPath) + "' is not a UI object");
        return PointerStatus::Missing;
    }
    UiSystem& ui = UiSystem::Get();
    Vector2 centre = rect->ScreenCenter();
    if (!EventSystem::Current()) return PointerStatus::Blocked;
    // Taken before any input is sent, so the status describes the screen as the pointer met it and
    // not what the press changed.
    bool reaches = ReachesTarget(target, ui.Raycast(centre));

    if (verb == "type") {
        auto* field = target->GetComponent<InputField>();
        if (!field) {
            Log::Warning("Input script: '" + std::string(targetPath) + "' has no input field to type into");
            return PointerStatus::Missing;
        }
        if (!reaches || !field->IsActiveAndEnabled() || !field->IsInteractable()) return PointerStatus::Blocked;
        // The text is set between activation and deactivation so that the change belongs to an
        // edit that is then ended.
        field->ActivateInputField();
        field->SetText(std::string(text));
        field->DeactivateInputField();
        return PointerStatus::Applied;
    }
    // Like a finger, a covered target still takes the press of whatever lies on top of it.
    if (verb == "click") {
        Input::PointerDown(SCRIPT_CLICK_POINTER, centre);
        // The release is queued, not sent now, so that the press and release fall in separate
        // frames.
        ui.QueueReleaseAfterPress(SCRIPT_CLICK_POINTER, centre);
    } else if (verb == "press") {
        Input::PointerDown(SCRIPT_HOLD_POINTER, centre);
    } else if (verb == "release") {
        // Uses the hold id so that it ends the pointer started by "press"; the click id would
        // leave that one down.
        Input::PointerUp(SCRIPT_HOLD_POINTER, centre);
    } else {
        Log::Warning("Input script: unknown pointer verb '" + std::string(verb) + "'");
        return PointerStatus::Blocked;
    }
    return reaches ? PointerStatus::Applied : PointerStatus::Blocked;
}

}  // namespace engine::ui
