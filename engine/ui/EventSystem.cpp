/*
 * Turns raw pointer events into handler calls. Process keeps one PointerEventData per pointer that
 * is down, keyed by its id: a press creates it, moves update it and the release takes it out.
 * Press settles who may receive the release, the click and the drag; Move and Release work from
 * those stored references, so a drag stays with its handler wherever the pointer goes. Moves and
 * releases without a stored press are ignored. The selection is separate state, which Press can
 * clear but does not set.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace engine {

EventSystem* EventSystem::Current() {
    UiSystem* ui = UiSystem::Find();
    return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UiSystem::Get().AddEventSystem(this); }

void EventSystem::OnDisable() {
    _pointers.clear();
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveEventSystem(this);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = _selected.Get();
    if (old == go) return;
    // Stored before the old field is deactivated, so a nested call with the same object returns at
    // once.
    _selected.Reset(go);
    // Leaving a text field ends its edit, as pressing elsewhere on a phone closes the keyboard.
    if (old)
        if (auto* field = old->GetComponent<InputField>(); field && field->IsFocused()) field->DeactivateInputField();
}

const PointerEventData* EventSystem::PointerState(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process(const PointerEvent& e) {
    UiSystem& ui = UiSystem::Get();
    switch (e.type) {
        case PointerEventType::Down: {
            PointerEventData d;
            d.pointerId = e.pointerId;
            d.position = e.position;
            d.pressPosition = e.position;
            d.hit.Reset(ui.Raycast(e.position));
            _pointers[e.pointerId] = d;
            Press(_pointers[e.pointerId]);
            break;
        }
        case PointerEventType::Move: {
            auto it = _pointers.find(e.pointerId);
            if (it == _pointers.end()) return;  // hovering is not tracked
            PointerEventData& d = it->second;
            d.delta = e.position - d.position;
            d.position = e.position;
            d.hit.Reset(ui.Raycast(e.position));
            Move(d);
            break;
        }
        case PointerEventType::Up: {
            auto it = _pointers.find(e.pointerId);
            if (it == _pointers.end()) return;
            // Copied and erased before the handlers run: PointerState already reports the pointer
            // as up, and a handler that disables this event system clears the map without touching
            // d.
            PointerEventData d = it->second;
            _pointers.erase(it);
            d.delta = e.position - d.position;
            d.position = e.position;
            d.hit.Reset(ui.Raycast(e.position));
            Release(d);
            break;
        }
    }
}

void EventSystem::Press(PointerEventData& d) {
    GameObject* hit = d.hit.Get();
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    GameObject* press = FindHandler<PointerDownHandler>(hit);
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    // Pressing anything but the selected object deselects it.
    GameObject* selectedNow = click ? click : press;
    if (_selected && _selected.Get() != selectedNow) SetSelectedGameObject(nullptr);
    // Without a press handler, the click handler's object stands in, so it can still get
    // OnPointerUp on release.
    d.pointerPress.Reset(press ? press : click);
    d.rawPointerPress.Reset(hit);
    d.pointerClick.Reset(click);
    d.pointerDrag.Reset(FindHandler<DragHandler>(hit));
    if (press) Execute<PointerDownHandler>(press, [&d](PointerDownHandler& h) { h.OnPointerDown(d); });
    if (GameObject* drag = d.pointerDrag.Get())
        Execute<InitializePotentialDragHandler>(drag, [&d](InitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
}

void EventSystem::Move(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(_pixelDragThreshold);
        // Comparing squares spares a square root: at the default threshold of 10, a move of (6, 8)
        // gives 100 >= 100 and counts as a drag.
        bool moved = (d.position - d.pressPosition).SqrMagnitude() >= threshold * threshold;
        if (d.useDragThreshold && !moved) return;
        Execute<BeginDragHandler>(drag, [&d](BeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A drag that starts on a button inside a scroll list belongs to the list: the button is
        // released now and will not be clicked.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            Execute<PointerUpHandler>(press, [&d](PointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
            d.rawPointerPress.Reset();
        }
    }
    Execute<DragHandler>(drag, [&d](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d) {
    if (GameObject* press = d.pointerPress.Get())
        Execute<PointerUpHandler>(press, [&d](PointerUpHandler& h) { h.OnPointerUp(d); });
    // The search starts from what lies under the release, so sliding between two children of one
    // button still finds the same handler and clicks, unless a drag took the press away in Move.
    GameObject* clickHere = FindHandler<PointerClickHandler>(d.hit.Get());
    if (d.eligibleForClick && d.pointerClick && d.pointerClick.Get() == clickHere)
        Execute<PointerClickHandler>(clickHere, [&d](PointerClickHandler& h) { h.OnPointerClick(d); });
    // The dragging check pairs OnEndDrag with an earlier OnBeginDrag; a press that never became a
    // drag gets neither.
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        Execute<EndDragHandler>(drag, [&d](EndDragHandler& h) { h.OnEndDrag(d); });
}

}  // namespace engine
