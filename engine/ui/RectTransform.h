// The rectangle of a UI object, kept beside its Transform: anchors in the parent's rectangle, a
// pivot, an anchored position and a size delta. The Transform stays the truth for where the object
// is (tweens move it); the anchored position is read from it, and when the parent's rectangle
// changes the layout pass moves the Transform so the anchored position holds.
//
// It also carries what the layout pass needs to know about its object without searching the
// components every frame: the layout controllers, layout element, layout group and graphics that
// are enabled on it (they announce themselves when enabled and disabled), and dirty flags. A change
// that can move or resize rectangles marks the rectangle dirty; the pass then lays out only dirty
// rectangles (and, when a rectangle's size or pivot changed, its children) and skips still subtrees.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class LayoutController;
class LayoutElement;
class LayoutGroup;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component, private TransformWatcher {
public:
    ~RectTransform() override;

    // The object's rectangle, found by the component's registered type (no cast).
    static RectTransform* Of(const GameObject& go);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    // Changing anchors or pivot keeps the anchored position and size delta, like an editor field.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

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

    void OnEnable() override;
    void OnDisable() override;

    // Something that decides where this rectangle or its neighbours go changed: this rectangle is
    // laid out again, and so is every layout controller above it (groups read their children's
    // sizes, fitters their content, scroll lists their content's place).
    void MarkLayoutDirty();
    bool IsLayoutDirty() const { return _selfDirty; }
    // A layout participant on this object was enabled or is going away (`leaving`): the object's
    // lists are read again and the layout is marked dirty. Quiet when the object has no rectangle.
    static void ParticipantChanged(const Component& participant, const Component* leaving);
    // Marks the rectangle of `c`'s object dirty (a layout setting on it changed).
    static void MarkLayoutDirtyOn(const Component& c);

    // What the layout pass reads, resolved when participants change.
    const std::vector<LayoutController*>& Controllers() const { return _controllers; }
    LayoutElement* Element() const;
    LayoutGroup* Group() const;
    const std::vector<Ref<Graphic>>& Graphics() const { return _graphics; }

private:
    friend class UiTypes;
    friend class UiSystem;
    void OnTransformChanged() override;
    // Remembers the Transform's place, to tell own moves from an ancestor's when a change is heard.
    void RememberPlace();
    void Rescan(const Component* leaving);
    static RectTransform* OfTransform(Transform* t);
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

    // Layout bookkeeping: this rectangle needs laying out; something below it does; the size and
    // pivot its children were last laid out against.
    bool _selfDirty = true;
    bool _childDirty = false;
    bool _laidOut = false;
    Vector2 _laidSize;
    Vector2 _laidPivot;
    std::vector<LayoutController*> _controllers;
    std::vector<Ref<Component>> _controllerOwners;
    Ref<LayoutElement> _element;
    Ref<LayoutGroup> _group;
    std::vector<Ref<Graphic>> _graphics;
    // The place last heard of, to tell what a change notice was about.
    bool _watching = false;
    Ref<Transform> _knownParent;
    int _knownIndex = -1;
    bool _knownQueued = false;
    Vector3 _knownPosition;
    Quaternion _knownRotation;
    Vector3 _knownScale;
    // The rectangle whose own layout step is running, if any (the pass is single-threaded).
    static RectTransform* _visiting;
};

}  // namespace engine
