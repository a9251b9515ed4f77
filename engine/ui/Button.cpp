#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
    Clicked.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
