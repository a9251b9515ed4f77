/*
 * Gives controls their shared press state, interactability check and tint. Awake supplies the
 * parts a control needs, and the pointer handlers keep the pressed flag that CurrentTint reads.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    // A graphic that is already set is kept; the object's own is the fallback.
    if (!_targetGraphic) _targetGraphic.Reset(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::InteractableAt(gameObject()); }

engine::Color Selectable::CurrentTint() const {
    // Disabled outranks pressed, so a control switched off while held shows the disabled colour.
    engine::Color c = !IsInteractable() ? _colors.disabledColor
                      : _pressed        ? _colors.pressedColor
                                        : _colors.normalColor;
    return c * _colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }

}  // namespace engine
