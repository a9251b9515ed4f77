#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::_visiting = nullptr;

RectTransform::~RectTransform() {
    if (_watching) transform()->RemoveWatcher(this);
}

RectTransform* RectTransform::Of(const GameObject& go) {
    const ComponentType* type = &TypeOf<RectTransform>();
    for (auto& c : go.Components())
        if (&c->Type() == type) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform* RectTransform::OfTransform(Transform* t) { return t ? Of(*t->gameObject()) : nullptr; }

RectTransform* RectTransform::ParentRect() const {
    Transform* p = transform()->Parent();
    if (!p) return nullptr;
    // Sizes are asked for up the whole chain many times a frame: remember the parent's rectangle
    // while the parent stays the same and its rectangle lives.
    if (p == _parentRectOf)
        if (RectTransform* cached = _parentRect.Get()) return cached;
    RectTransform* rect = Of(*p->gameObject());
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
    Vector3 moved{v.x + offset.x, v.y + offset.y, p.z};
    // The Transform tells its watchers (this rectangle among them) when it really moves.
    if (!(moved == p)) transform()->SetLocalPosition(moved);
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
    if (v == _anchorMin) return;
    Vector2 ap = AnchoredPosition();
    _anchorMin = v;
    SetAnchoredPosition(ap);
    MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == _anchorMax) return;
    Vector2 ap = AnchoredPosition();
    _anchorMax = v;
    SetAnchoredPosition(ap);
    MarkLayoutDirty();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    Vector2 ap = AnchoredPosition();
    _pivot = v;
    SetAnchoredPosition(ap);
    MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    MarkLayoutDirty();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(_sizeDelta, _pivot); }
Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(AnchoredPosition() + Mul(offset, Vector2::One() - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(AnchoredPosition() + Mul(offset, _pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentSize();
    float parentAxis = i == 0 ? parentSize.x : parentSize.y;
    float span = i == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y;
    Vector2 sizeDelta = _sizeDelta;
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - parentAxis * span;
    SetSizeDelta(sizeDelta);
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
    if (driven == _driven && size == _drivenSize) return;
    _driven = driven;
    _drivenSize = size;
    MarkLayoutDirty();
}

void RectTransform::OnEnable() {
    Rescan(nullptr);
    if (!_watching) {
        transform()->AddWatcher(this);
        _watching = true;
    }
    RememberPlace();
    // Shown again (or new): catch up with whatever changed above while this was hidden.
    MarkLayoutDirty();
}

void RectTransform::OnDisable() {
    if (_watching) {
        transform()->RemoveWatcher(this);
        _watching = false;
    }
    // The layout group above lays out without this child now.
    MarkLayoutDirty();
}

void RectTransform::RememberPlace() {
    Transform* t = transform();
    Transform* parent = t->Parent();
    _knownParent = parent;
    _knownIndex = -1;
    if (parent) {
        const auto& siblings = parent->Children();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i] == t) _knownIndex = static_cast<int>(i);
    }
    _knownQueued = gameObject()->IsDestroyQueued();
    _knownPosition = t->LocalPosition();
    _knownRotation = t->LocalRotation();
    _knownScale = t->LocalScale();
}

void RectTransform::OnTransformChanged() {
    // Heard for this Transform and for every ancestor's change: only this one's own place matters.
    Transform* t = transform();
    Transform* parent = t->Parent();
    Transform* oldParent = _knownParent.Get();
    bool placeChanged = parent != oldParent;
    if (!placeChanged && parent) {
        const auto& siblings = parent->Children();
        placeChanged = _knownIndex < 0 || static_cast<std::size_t>(_knownIndex) >= siblings.size() ||
                       siblings[static_cast<std::size_t>(_knownIndex)] != t;
    }
    bool moved = placeChanged || _knownQueued != gameObject()->IsDestroyQueued() ||
                 !(_knownPosition == t->LocalPosition());
    bool turnedOrScaled = !(_knownRotation == t->LocalRotation()) || !(_knownScale == t->LocalScale());
    if (!moved && !turnedOrScaled) return;
    // Groups, fitters and sliders work in local sizes and places, so a rectangle that only turns or
    // scales (a punching letter, a swinging needle) leaves every layout as it was. A scroll list
    // measures its content in the viewport's space, where turning and scaling do count.
    if (!moved && !gameObject()->GetComponentInParent<ScrollRect>()) {
        RememberPlace();
        return;
    }
    if (parent != oldParent && oldParent)
        if (RectTransform* old = OfTransform(oldParent)) old->MarkLayoutDirty();
    RememberPlace();
    MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() {
    // A rectangle's own step does not need to run again for what it changes itself; its
    // controllers' writes below it are picked up by the rest of the same pass.
    RectTransform* visiting = _visiting;
    if (this != visiting) _selfDirty = true;
    bool inside = visiting && this != visiting;
    Transform* t = transform()->Parent();
    RectTransform* rect = ParentRect();
    while (t) {
        if (inside && visiting->transform() == t) break;
        if (rect) {
            rect->_childDirty = true;
            if (!rect->_controllers.empty()) rect->_selfDirty = true;
        }
        t = t->Parent();
        rect = rect ? rect->ParentRect() : OfTransform(t);
    }
}

void RectTransform::ParticipantChanged(const Component& participant, const Component* leaving) {
    RectTransform* rect = Of(*participant.gameObject());
    if (!rect) return;
    rect->Rescan(leaving);
    rect->MarkLayoutDirty();
}

LayoutElement* RectTransform::Element() const { return _element.Get(); }
LayoutGroup* RectTransform::Group() const { return _group.Get(); }

void RectTransform::MarkLayoutDirtyOn(const Component& c) {
    if (!c.gameObject()) return;
    if (RectTransform* rect = Of(*c.gameObject())) rect->MarkLayoutDirty();
}

void RectTransform::Rescan(const Component* leaving) {
    // Resolved here, when something is enabled or disabled, so the pass never searches or casts;
    // the casts here are by registered type too (scenes enable thousands of these at load).
    _controllers.clear();
    _controllerOwners.clear();
    _graphics.clear();
    _element.Reset();
    _group.Reset();
    bool elementSeen = false, groupSeen = false;
    std::vector<std::pair<int, std::size_t>> order;
    for (auto& owned : gameObject()->Components()) {
        Component* c = owned.get();
        bool live = c != leaving && c->IsActiveAndEnabled();
        if (auto* e = c->As<LayoutElement>(); e && !elementSeen) {
            // The first element decides, as a lookup by type would find it.
            elementSeen = true;
            if (live) _element = e;
        }
        if (auto* g = c->As<LayoutGroup>(); g && !groupSeen) {
            groupSeen = true;
            if (live) _group = g;
        }
        if (!live) continue;
        if (auto* g = c->As<Graphic>()) _graphics.emplace_back(g);
        if (auto* lc = c->As<LayoutController>()) {
            order.push_back({lc->LayoutOrder(), _controllers.size()});
            _controllers.push_back(lc);
            _controllerOwners.emplace_back(c);
        }
    }
    // Controllers that size their own rectangle run before those that place children.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<LayoutController*> controllers;
    std::vector<Ref<Component>> owners;
    for (auto& [o, i] : order) {
        controllers.push_back(_controllers[i]);
        owners.push_back(_controllerOwners[i]);
    }
    _controllers = std::move(controllers);
    _controllerOwners = std::move(owners);
}

}  // namespace engine
