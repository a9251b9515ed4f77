/*
 * Works out what the canvas groups above an object add up to, using one shared walk towards the
 * root. The alpha callback multiplies and lets the walk go on; the two flag callbacks end it at
 * the first group that says no. A null object meets no groups, so it gets alpha 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { _alpha = std::clamp(a, 0.f, 1.f); }

namespace {
// Visits the enabled groups from `go` up until one ignores its parents; stops early when `fn` says so.
template <class Fn>
void ForEachGroup(const GameObject* go, Fn fn) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!fn(*g)) return;
            stop = stop || g->IgnoreParentGroups();
        }
        // Tested only after the inner loop, so sibling groups on the same object still count.
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.f;
    ForEachGroup(go, [&a](CanvasGroup& g) {
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&ok](CanvasGroup& g) {
        ok = g.Interactable();
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&ok](CanvasGroup& g) {
        ok = g.BlocksRaycasts();
        return ok;
    });
    return ok;
}

}  // namespace engine
