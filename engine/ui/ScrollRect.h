// A scroll list: a content rectangle moved inside a viewport by dragging, horizontally and/or
// vertically, kept within its bounds (elastic movement is treated as clamped: content never rests
// outside), with a normalised position from 0 (start) to 1 (end) on each axis. Graphics of the
// content are clipped to the viewport for hits.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/PointerEventData.h"

namespace engine {


enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public LayoutController {
public:
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* r);
    // The viewport rectangle; the scroll list's own rectangle when none is set.
    RectTransform* ViewportRect() const;
    void SetViewport(RectTransform* r);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType m);
    bool Inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float v) { _scrollSensitivity = v; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }

    engine::Event<Vector2> OnValueChanged;

    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override {}
    void OnLayout() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiTypes;
    // Content and view bounds in the viewport's own space.
    bool Bounds(Rect& content, Rect& view) const;
    void SetAxis(int axis, float value);
    void MoveContent(Vector2 deltaInViewport);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    bool _inertia = true;
    float _scrollSensitivity = 1.f;
};

}  // namespace engine
