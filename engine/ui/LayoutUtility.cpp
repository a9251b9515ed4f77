/*
 * Finds the room a rectangle needs along one axis by asking its sources in turn and stopping at
 * the first with an answer. A nested group may measure its own children through these same
 * functions, so one query can run down a whole subtree.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The rectangle holds its enabled element, group and graphics, so nothing here searches or casts.
const LayoutElement* ElementOf(const RectTransform& rect) { return rect.Element(); }
const LayoutGroup* GroupOf(const RectTransform& rect) { return rect.Group(); }
// Takes the largest size among the enabled graphics rather than their sum, since they share one
// rectangle.
float GraphicPreferred(const RectTransform& rect, int axis) {
    float best = 0.f;
    for (const Ref<Graphic>& r : rect.Graphics()) {
        Graphic* g = r.Get();
        if (!g || !g->Enabled()) continue;
        Vector2 p = g->PreferredSize();
        best = std::max(best, axis == 0 ? p.x : p.y);
    }
    return best;
}
}  // namespace

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->IgnoreLayout();
}

float LayoutUtility::MinSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->MinWidth() : e->MinHeight();
        // Zero counts as set and hides a nested group's minimum; only negative values fall
        // through.
        if (v >= 0.f) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->TotalMinSize(axis);
    return 0.f;
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    // The minimum is a floor for every source: minimum 80 with preferred 50 gives 80.
    float min = MinSize(rect, axis);
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->PreferredWidth() : e->PreferredHeight();
        if (v >= 0.f) return std::max(min, v);
    }
    // Graphics beside a group are not measured, so a background picture does not affect the
    // group's size.
    if (const LayoutGroup* g = GroupOf(rect)) return std::max(min, g->TotalPreferredSize(axis));
    return std::max(min, GraphicPreferred(rect, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->FlexibleWidth() : e->FlexibleHeight();
        if (v >= 0.f) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->TotalFlexibleSize(axis);
    return 0.f;
}

}  // namespace engine
