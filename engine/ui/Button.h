// A control that runs its scene-bound click calls (and code listeners) when the pointer is pressed
// and released on it while it is interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/data/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    // Scene bindings, e.g. {"target": {"ref": "gameController"}, "method": "StartGame", ...}.
    CallbackList& OnClick() { return _onClick; }
    const CallbackList& OnClick() const { return _onClick; }
    // Code listeners, run after the scene bindings.
    engine::Event<> Clicked;
    // Raised after any button's click has run, for what every button shares (a click sound). A
    // listener unsubscribes before it goes away.
    static inline engine::Event<Button&> AnyClicked;

    // The button the keyboard's submit (Space, Enter, a pad's A) presses when no control has the
    // focus and the button can be reached, ahead of whatever else is top-most on the screen.
    bool IsDefault() const { return _isDefault; }
    void SetIsDefault(bool v) { _isDefault = v; }

    // What a click does, also for keyboard submit and tests.
    void Press();
    void OnPointerClick(PointerEventData& e) override;

private:
    friend class UiTypes;
    CallbackList _onClick;
    bool _isDefault = false;
};

}  // namespace engine
