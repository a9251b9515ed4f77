/*
 * Tells the rectangle when the element is enabled or disabled, and marks the layout dirty on
 * changes.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::OnEnable() { RectTransform::ParticipantChanged(*this, nullptr); }
void LayoutElement::OnDisable() { RectTransform::ParticipantChanged(*this, this); }
void LayoutElement::Changed() const { RectTransform::MarkLayoutDirtyOn(*this); }

}  // namespace engine
