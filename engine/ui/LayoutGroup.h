// Base of the layout groups: padding, child alignment, the children it lays out (active ones
// that do not ignore layout) and the placing step shared by all of them. A placed child gets
// top-left anchors so that its position is measured from the group's top-left corner.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public LayoutController {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset p);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a);

    // What this group needs along an axis (0 horizontal, 1 vertical), padding included.
    virtual float TotalMinSize(int axis) const = 0;
    virtual float TotalPreferredSize(int axis) const = 0;
    virtual float TotalFlexibleSize(int axis) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class UiTypes;
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    std::vector<RectTransform*> RectChildren() const;
    // A setting that moves the children changed.
    void SettingChanged() const;
    // Assigns `field` and marks the layout dirty when the value is new.
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SettingChanged();
    }
    RectTransform* OwnRect() const;
    // Where content of `requiredSpaceWithoutPadding` starts along an axis for the alignment.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // `pos` is measured from the top-left inner edge along the axis (downwards for y).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace engine
