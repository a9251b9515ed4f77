/*
 * Moves a content rectangle inside a viewport and translates between its place and a normalised
 * position. Bounds measures both rectangles in viewport space, NormalizedPosition turns them into
 * a fraction per axis, and SetAxis does the reverse and shifts the content through MoveContent.
 * Dragging moves the content first and then calls OnLayout, which pulls it back within the ends
 * unless movement is unrestricted. No position is stored: it is measured from the transforms each
 * time.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::OnEnable() { RectTransform::ParticipantChanged(*this, nullptr); }
void ScrollRect::OnDisable() { RectTransform::ParticipantChanged(*this, this); }

// What the list keeps in bounds changed: it checks again in the next layout pass.
void ScrollRect::SetContent(RectTransform* r) {
    _content.Reset(r);
    RectTransform::MarkLayoutDirtyOn(*this);
}
void ScrollRect::SetViewport(RectTransform* r) {
    _viewport.Reset(r);
    RectTransform::MarkLayoutDirtyOn(*this);
}
void ScrollRect::SetMovementType(MovementType m) {
    _movementType = m;
    RectTransform::MarkLayoutDirtyOn(*this);
}

RectTransform* ScrollRect::ViewportRect() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return RectTransform::Of(*gameObject());
}

// Returns false, leaving the outputs unusable, when content or viewport is missing. The content's
// four world corners are taken into viewport space and enclosed in an upright box, so scaled or
// rotated content is measured too.
bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    RectTransform* c = _content.Get();
    RectTransform* v = ViewportRect();
    if (!c || !v) return false;
    view = v->GetRect();
    auto corners = c->GetWorldCorners();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector3& w : corners) {
        Vector3 p = v->transform()->InverseTransformPoint(w);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    content = {minX, minY, maxX - minX, maxY - minY};
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect content, view;
    if (!Bounds(content, view)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // With nothing to scroll, the division below would be by zero or a negative size, so the
        // result is 1 when the content starts before the view and 0 otherwise. For larger content,
        // a 500-wide one starting at -150 in a 200-wide view starting at 0 gives 150 / 300 = 0.5.
        if (cSize <= vSize || std::fabs(cSize - vSize) < 1e-4f) return vMin > cMin ? 1.f : 0.f;
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(content.x, content.width, view.x, view.width), axis(content.y, content.height, view.y, view.height)};
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = _content.Get();
    RectTransform* v = ViewportRect();
    if (!c || !v || (delta.x == 0.f && delta.y == 0.f)) return;
    Transform* vt = v->transform();
    // Subtracting the transformed origin removes the viewport's translation and keeps its rotation
    // and scale, as a displacement needs.
    Vector3 worldDelta = vt->TransformPoint({delta.x, delta.y, 0.f}) - vt->TransformPoint({0.f, 0.f, 0.f});
    c->transform()->SetPosition(c->transform()->Position() + worldDelta);
}

void ScrollRect::SetAxis(int axis, float value) {
    Rect content, view;
    if (!Bounds(content, view)) return;
    Vector2 before = NormalizedPosition();
    float cMin = axis == 0 ? content.x : content.y;
    float cSize = axis == 0 ? content.width : content.height;
    float vMin = axis == 0 ? view.x : view.y;
    float vSize = axis == 0 ? view.width : view.height;
    float hidden = cSize - vSize;
    // Inverts NormalizedPosition: with 300 hidden and the view starting at 0, a value of 0.5 puts
    // the content's start at -150. Values outside 0 to 1 are not clamped here.
    float wantMin = vMin - value * hidden;
    Vector2 delta;
    (axis == 0 ? delta.x : delta.y) = wantMin - cMin;
    MoveContent(delta);
    Vector2 after = NormalizedPosition();
    if (!(after == before)) OnValueChanged.Raise(after);
}

// The axes are set one after the other, so a listener told of the horizontal change still sees the
// old vertical position.
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetAxis(0, v.x);
    SetAxis(1, v.y);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = ViewportRect();
    if (!v || !_content) return;
    // Pointer pixels into viewport units, so the content follows the finger exactly.
    Transform* vt = v->transform();
    Vector3 a = vt->InverseTransformPoint({e.position.x - e.delta.x, e.position.y - e.delta.y, 0.f});
    Vector3 b = vt->InverseTransformPoint({e.position.x, e.position.y, 0.f});
    // A direction that is switched off contributes no movement, however far the finger went.
    Vector2 delta{_horizontal ? b.x - a.x : 0.f, _vertical ? b.y - a.y : 0.f};
    Vector2 before = NormalizedPosition();
    MoveContent(delta);
    OnLayout();
    Vector2 after = NormalizedPosition();
    if (!(after == before)) OnValueChanged.Raise(after);
}

void ScrollRect::OnLayout() {
    if (_movementType == MovementType::Unrestricted) return;
    Rect content, view;
    if (!Bounds(content, view)) return;
    // Reading both values once is enough, because correcting one axis moves the content along that
    // viewport axis alone.
    Vector2 n = NormalizedPosition();
    // Content larger than the view never rests past either end; smaller content is left where it is.
    for (int axis = 0; axis < 2; ++axis) {
        float cSize = axis == 0 ? content.width : content.height;
        float vSize = axis == 0 ? view.width : view.height;
        float value = axis == 0 ? n.x : n.y;
        if (cSize <= vSize) continue;
        if (value < 0.f || value > 1.f) SetAxis(axis, std::clamp(value, 0.f, 1.f));
    }
}

}  // namespace engine
