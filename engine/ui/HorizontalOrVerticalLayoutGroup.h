// A row or a column of children with spacing: optionally sizing them (from their preferred and
// flexible sizes) and spreading spare room over them (force expand).
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Rows and columns share this class; a derived class picks the direction through the protected
// constructor, and there is no setter for it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { Change(_spacing, s); }
    bool ChildControlWidth() const { return _childControlWidth; }
    void SetChildControlWidth(bool v) { Change(_childControlWidth, v); }
    bool ChildControlHeight() const { return _childControlHeight; }
    void SetChildControlHeight(bool v) { Change(_childControlHeight, v); }
    bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { Change(_childForceExpandWidth, v); }
    bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { Change(_childForceExpandHeight, v); }
    bool ReverseArrangement() const { return _reverseArrangement; }
    void SetReverseArrangement(bool v) { Change(_reverseArrangement, v); }

    // Nothing is cached: each of these three queries measures all the children again, and nested
    // groups too where this group controls their size.
    float TotalMinSize(int axis) const override { return Totals(axis).min; }
    float TotalPreferredSize(int axis) const override { return Totals(axis).preferred; }
    float TotalFlexibleSize(int axis) const override { return Totals(axis).flexible; }
    void OnLayout() override;

protected:
    friend class UiTypes;
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    float _spacing = 0.f;
    // While control is off, a child's current size serves as both its minimum and its preferred
    // size, and layout only moves it.
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    // With the defaults, expand on and control off, children are spread apart rather than
    // stretched.
    bool _childForceExpandWidth = true;
    bool _childForceExpandHeight = true;
    bool _reverseArrangement = false;

private:
    // The zero defaults matter: Totals accumulates from them, and an uncontrolled child keeps
    // flexible at 0 unless expand raises it.
    struct Sizes {
        float min = 0.f, preferred = 0.f, flexible = 0.f;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Totals(int axis) const;
    void SetChildrenAlongAxis(int axis);
    bool _vertical;
};

}  // namespace engine
