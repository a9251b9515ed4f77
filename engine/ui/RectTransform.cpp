#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform()->Parent();
    if (!p) return nullptr;
    // Sizes are asked for up the whole chain many times a frame: remember the parent's rectangle
    // while the parent stays the same and its rectangle lives.
    if (p == _parentRectOf)
        if (RectTransform* cached = _parentRect.Get()) return cached;
    RectTransform* rect = p->gameObject()->GetComponent<RectTransform>();
    _parentRectOf = p;
    _parentRect = rect;
    return rect;
}

int RectTransform::ParentId() const {
    Transform* p = transform()->Parent();
    return p ? p->gameObject()->GetInstanceID() : 0;
}

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = ParentRect()) return p->Size();
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Vector2 RectTransform::ParentPivot() const {
    if (RectTransform* p = ParentRect()) return p->Pivot();
    return {0.f, 0.f};  // a stray rectangle measures from the screen's lower-left corner
}

Vector2 RectTransform::Size() const {
    if (_driven) return _drivenSize;
    return Mul(ParentSize(), _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::CurrentOffset() const {
    Vector2 parentSize = ParentSize();
    Vector2 parentMin = -Mul(ParentPivot(), parentSize);
    Vector2 anchorPoint = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return parentMin + Mul(parentSize, anchorPoint);
}

Vector2 RectTransform::EffectiveOffset() const {
    if (_offsetValid && _appliedParent == ParentId()) return _appliedOffset;
    return CurrentOffset();
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 p = transform()->LocalPosition();
    return Vector2{p.x, p.y} - EffectiveOffset();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Vector2 offset = CurrentOffset();
    Vector3 p = transform()->LocalPosition();
    transform()->SetLocalPosition({v.x + offset.x, v.y + offset.y, p.z});
    _anchoredPosition = v;
    _appliedOffset = offset;
    _appliedParent = ParentId();
    _offsetValid = true;
}

void RectTransform::SyncToParent() {
    if (_driven) return;  // the canvas places itself over the screen
    Vector2 offset = CurrentOffset();
    int parent = ParentId();
    if (_offsetValid && _appliedParent == parent && !(offset == _appliedOffset)) {
        Vector3 p = transform()->LocalPosition();
        Vector2 d = offset - _appliedOffset;
        transform()->SetLocalPosition({p.x + d.x, p.y + d.y, p.z});
    }
    // A new parent keeps the Transform where the re-parenting put it; only the bookkeeping moves.
    _appliedOffset = offset;
    _appliedParent = parent;
    _offsetValid = true;
    _anchoredPosition = AnchoredPosition();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Vector2 ap = AnchoredPosition();
    _anchorMin = v;
    SetAnchoredPosition(ap);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Vector2 ap = AnchoredPosition();
    _anchorMax = v;
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vector2 v) {
    Vector2 ap = AnchoredPosition();
    _pivot = v;
    SetAnchoredPosition(ap);
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(_sizeDelta, _pivot); }
Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    _sizeDelta -= offset;
    SetAnchoredPosition(AnchoredPosition() + Mul(offset, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    SetAnchoredPosition(AnchoredPosition() + Mul(offset, _pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentSize();
    float parentAxis = i == 0 ? parentSize.x : parentSize.y;
    float span = i == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y;
    (i == 0 ? _sizeDelta.x : _sizeDelta.y) = size - parentAxis * span;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0.f}), t->TransformPoint({r.x, r.y + r.height, 0.f}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0.f}), t->TransformPoint({r.x + r.width, r.y, 0.f})};
}

Rect RectTransform::ScreenRect() const {
    auto c = GetWorldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vector3& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // Tested in the object's own space so that rotated widgets are hit by their true outline.
    Vector3 local = transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, transform()->Position().z});
    return GetRect().Contains({local.x, local.y});
}

Canvas* RectTransform::GetCanvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (Transform* t = transform(); t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void RectTransform::SetDrivenSize(bool driven, Vector2 size) {
    _driven = driven;
    _drivenSize = size;
}

}  // namespace engine
