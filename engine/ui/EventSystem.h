// Routes pointer presses, moves and releases to UI handlers: the press goes to the first handler
// up the hierarchy from the top-most raycast target, the release to whoever took the press, a
// click only when the release lands on the same click handler, drags to the drag handler once the
// pointer has moved past a small threshold. It also remembers the selected (focused) object.
#pragma once

#include <map>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    static EventSystem* Current();

    // Screen pixels a press must travel before it becomes a drag.
    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int px) { _pixelDragThreshold = px; }

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go);

    void Process(const PointerEvent& e);
    // The state of a pointer that is down, or null.
    const PointerEventData* PointerState(int pointerId) const;

    // The first object from `go` up that has an active, enabled component implementing H.
    template <class H>
    static GameObject* FindHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
            for (auto& c : t->gameObject()->Components())
                if (AsHandler<H>(c.get()) && c->IsActiveAndEnabled()) return t->gameObject();
        return nullptr;
    }
    // `c` as a handler of H, or null, found by the component's registered type.
    template <class H>
    static H* AsHandler(Component* c) {
        return c ? c->As<H>() : nullptr;
    }
    // Runs `fn` on every active, enabled component of `go` implementing H; false when there was none.
    template <class H, class Fn>
    static bool Execute(GameObject* go, Fn fn) {
        if (!go) return false;
        bool any = false;
        std::vector<Ref<Component>> comps;
        for (auto& c : go->Components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.Get();
            H* h = AsHandler<H>(c);
            if (!h || !c->IsActiveAndEnabled()) continue;
            any = true;
            fn(*h);
        }
        return any;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiTypes;
    void Press(PointerEventData& d);
    void Move(PointerEventData& d);
    void Release(PointerEventData& d);

    int _pixelDragThreshold = 10;
    Ref<GameObject> _selected;
    std::map<int, PointerEventData> _pointers;
};

}  // namespace engine
