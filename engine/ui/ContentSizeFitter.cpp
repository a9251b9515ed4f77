/*
 * Sizes its own rectangle to its content, one axis at a time, when layout runs it. The setters
 * mark the layout dirty only when the mode really changes. Enabling and disabling report through
 * the same call, which gets null on enable and this component on disable.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::OnEnable() { RectTransform::ParticipantChanged(*this, nullptr); }
void ContentSizeFitter::OnDisable() { RectTransform::ParticipantChanged(*this, this); }

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m == _horizontalFit) return;
    _horizontalFit = m;
    RectTransform::MarkLayoutDirtyOn(*this);
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m == _verticalFit) return;
    _verticalFit = m;
    RectTransform::MarkLayoutDirtyOn(*this);
}

void ContentSizeFitter::OnLayout() {
    RectTransform* rect = RectTransform::Of(*gameObject());
    if (!rect) return;
    // Width goes first, so a height that depends on the width is measured after the new width is
    // set.
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? _horizontalFit : _verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size = mode == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis)
                                              : LayoutUtility::PreferredSize(*rect, axis);
        rect->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
    }
}

}  // namespace engine
