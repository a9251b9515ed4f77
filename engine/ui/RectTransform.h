// The rectangle of a UI object, kept beside its Transform: anchors in the parent's rectangle, a
// pivot, an anchored position and a size delta. The Transform stays the truth for where the object
// is (tweens move it); the anchored position is read from it, and when the parent's rectangle
// changes the layout pass moves the Transform so the anchored position holds.
#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    // Changing anchors or pivot keeps the anchored position and size delta, like an editor field.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper-right.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Sets the size along one axis without touching the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in this object's own space, relative to its pivot.
    Rect GetRect() const;
    Vector2 Size() const;
    // Corners in world space (screen pixels on an overlay canvas): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-pixel bounds of the world corners.
    Rect ScreenRect() const;
    Vector2 ScreenCenter() const { return ScreenRect().Center(); }
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    RectTransform* ParentRect() const;
    // The nearest canvas above or on this object, and the root canvas of that chain.
    Canvas* GetCanvas() const;
    Canvas* RootCanvas() const;

    // Engine side: keeps the anchored position when the parent's rectangle moved or resized.
    void SyncToParent();
    // Scene data gives the anchored position; it becomes the Transform's place once the whole
    // file (parents included) is built.
    void OnValidate() override { SetAnchoredPosition(_anchoredPosition); }
    // The canvas drives its own rectangle to the screen.
    void SetDrivenSize(bool driven, Vector2 size);

private:
    friend class UiTypes;
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    Vector2 CurrentOffset() const;
    Vector2 EffectiveOffset() const;
    int ParentId() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.f, 100.f};
    // Mirror of AnchoredPosition() for scene data (read in OnValidate, refreshed by each sync).
    Vector2 _anchoredPosition;
    // The anchor offset last folded into the Transform's local position, and for which parent.
    Vector2 _appliedOffset;
    int _appliedParent = 0;
    bool _offsetValid = false;
    bool _driven = false;
    Vector2 _drivenSize;
    mutable Transform* _parentRectOf = nullptr;
    mutable Ref<RectTransform> _parentRect;
};

}  // namespace engine
