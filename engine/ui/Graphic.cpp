/*
 * Makes sure a graphic has a rectangle, reports to RectTransform when it is enabled, disabled or
 * changes its natural size, and fades its drawn colour by the canvas groups above.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() { RectTransform::ParticipantChanged(*this, nullptr); }
void Graphic::OnDisable() { RectTransform::ParticipantChanged(*this, this); }
void Graphic::PreferredSizeChanged() const { RectTransform::MarkLayoutDirtyOn(*this); }

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(*gameObject()); }

engine::Color Graphic::DrawColor() const {
    engine::Color c = _color;
    // Applied to a copy, so the set colour keeps its own alpha.
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

}  // namespace engine
