/*
 * Measures and places children in a single row or column. Totals combines the sizes from
 * ChildSizes into what the group asks for, and SetChildrenAlongAxis reads the same sizes again to
 * divide up the room it was really given. The two axes are handled separately: along the main axis
 * children follow one another, across it each child is placed on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                  int axis) const {
    bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    bool expand = axis == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    Sizes s;
    if (!control) {
        // An uncontrolled child keeps its size; that size is all it asks for.
        s.min = axis == 0 ? child.Size().x : child.Size().y;
        s.preferred = s.min;
    } else {
        s.min = LayoutUtility::MinSize(child, axis);
        s.preferred = LayoutUtility::PreferredSize(child, axis);
        s.flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    // Force expand gives even a rigid child a weight of 1, so it takes a share of spare room. For
    // an uncontrolled child only its slot grows, not its size.
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    float padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    // True for axis 1 in a column and axis 0 in a row.
    bool alongMain = (axis == 1) == _vertical;
    Sizes total;
    auto children = RectChildren();
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        if (alongMain) {
            total.min += s.min + _spacing;
            total.preferred += std::max(s.min, s.preferred) + _spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, std::max(s.min, s.preferred));
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The loop added one gap per child, but n children have n - 1 gaps between them.
    if (alongMain && !children.empty()) {
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    total.min += padding;
    total.preferred = std::max(total.min, total.preferred + padding);
    return total;
}

void HorizontalOrVerticalLayoutGroup::OnLayout() {
    SetChildrenAlongAxis(0);
    SetChildrenAlongAxis(1);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    RectTransform* own = OwnRect();
    if (!own) return;
    float size = axis == 0 ? own->Size().x : own->Size().y;
    bool control = axis == 0 ? _childControlWidth : _childControlHeight;
    float alignment = axis == 0 ? AnchorColumn(_childAlignment) : AnchorRow(_childAlignment);
    bool alongMain = (axis == 1) == _vertical;
    auto children = RectChildren();
    if (_reverseArrangement) std::reverse(children.begin(), children.end());
    float padding = static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());

    if (!alongMain) {
        float inner = size - padding;
        for (RectTransform* child : children) {
            Sizes s = ChildSizes(*child, axis);
            float required = std::clamp(inner, s.min, s.flexible > 0.f ? size : std::max(s.min, s.preferred));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and only slides within its slot: 40 wide in a slot of
                // 100 at alignment 0.5, it moves by 30.
                float own = axis == 0 ? child->Size().x : child->Size().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    Sizes total = Totals(axis);
    float pos = static_cast<float>(axis == 0 ? _padding.left : _padding.top);
    float flexibleMultiplier = 0.f;
    float surplus = size - total.preferred;
    if (surplus > 0.f) {
        // With no flexible child the surplus moves the whole block by the alignment. Padding is
        // taken off because StartOffset adds it back.
        if (total.flexible == 0.f)
            pos = StartOffset(axis, total.preferred - padding);
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0.f;
    // Between minimum and preferred, children grow in step: totals of 100 and 200 in a size of 150
    // give 0.5. Equal totals would divide by zero.
    if (total.min != total.preferred)
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        float childSize = s.min + (std::max(s.min, s.preferred) - s.min) * minMaxLerp;
        // Surplus is shared by weight: 60 spare over weights 1 and 2 adds 20 and 40.
        childSize += s.flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->Size().x : child->Size().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children stay evenly
        // spread.
        pos += childSize + _spacing;
    }
}

}  // namespace engine
