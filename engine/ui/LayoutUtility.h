// The minimum, preferred and flexible sizes of a rectangle along one axis, as layout groups and
// size fitters read them: a LayoutElement's values first, then a nested layout group's totals,
// then the graphic's natural size (a sprite's pixels, a text's estimated extent).
#pragma once

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, int axis);
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
