/*
 * Provides the steps that concrete layout groups share: gathering the children to lay out, finding
 * where aligned content starts, and writing one child's position and size along one axis. It also
 * reports enabling, disabling and changed settings to the rectangle.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::OnEnable() { RectTransform::ParticipantChanged(*this, nullptr); }
void LayoutGroup::OnDisable() { RectTransform::ParticipantChanged(*this, this); }
void LayoutGroup::SettingChanged() const { RectTransform::MarkLayoutDirtyOn(*this); }
void LayoutGroup::SetPadding(RectOffset p) { Change(_padding, p); }
void LayoutGroup::SetChildAlignment(TextAnchor a) { Change(_childAlignment, a); }

RectTransform* LayoutGroup::OwnRect() const { return RectTransform::Of(*gameObject()); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->Children()) {
        GameObject* go = child->gameObject();
        // A child waiting to be destroyed is left out already, so it takes up no slot.
        if (!go->ActiveSelf() || go->IsDestroyQueued()) continue;
        RectTransform* rect = RectTransform::Of(*go);
        if (!rect || LayoutUtility::IgnoresLayout(*rect)) continue;
        out.push_back(rect);
    }
    return out;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* own = OwnRect();
    Vector2 size = own ? own->Size() : Vector2{};
    float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    float available = axis == 0 ? size.x : size.y;
    // In a width of 300 with padding 10 on each side, content of 100 leaves 180, and alignment 0.5
    // starts it at 10 + 90 = 100. Content that is too large makes the surplus negative and moves
    // the start back.
    float surplus = available - required;
    float alignment = axis == 0 ? AnchorColumn(_childAlignment) : AnchorRow(_childAlignment);
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * alignment;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The size is read before the anchors change, so that a stretched child keeps its present
    // extent.
    float size = axis == 0 ? child.Size().x : child.Size().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Point anchors at the top-left corner make the size delta the size itself.
    Vector2 anchor = child.AnchorMin();
    if (axis == 0)
        anchor.x = 0.f;
    else
        anchor.y = 1.f;
    Vector2 anchorMax = child.AnchorMax();
    if (axis == 0)
        anchorMax.x = 0.f;
    else
        anchorMax.y = 1.f;
    // Only the given axis differs from the child's current anchors, so placing one axis leaves the
    // other as it was.
    child.SetAnchorMin(anchor);
    child.SetAnchorMax(anchorMax);
    Vector2 sizeDelta = child.SizeDelta();
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 ap = child.AnchoredPosition();
    Vector2 pivot = child.Pivot();
    // The position is that of the pivot, and y points up: pos 10, size 40 and pivot 0.5 give x =
    // 30 or y = -30.
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1.f - pivot.y);
    child.SetAnchoredPosition(ap);
}

}  // namespace engine
