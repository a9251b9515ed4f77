/*
 * Ignores clicks while inactive or non-interactable, otherwise runs scene bindings first, then
 * both events.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
    Clicked.Raise();
    AnyClicked.Raise(*this);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
