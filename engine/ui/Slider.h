// A bar with a value between a minimum and a maximum: the value is clamped (and rounded when whole
// numbers are asked for), the fill rectangle and handle follow it, and a press or drag on the bar
// sets it when the slider is interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Selectable.h"

namespace engine {


enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable,
               public DragHandler,
               public InitializePotentialDragHandler,
               public LayoutController {
public:
    float MinValue() const { return _minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    // The stored value is kept inside the range, so reading it back gives the clamped value.
    float Value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* r);

    engine::Event<float> OnValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnLayout() override { UpdateVisuals(); }
    void OnEnable() override;
    void OnDisable() override;

    void UpdateVisuals();

private:
    friend class UiTypes;
    float Clamp(float v) const;
    void Set(float v, bool notify);
    bool Reversed() const {
        return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    }
    int Axis() const {
        return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
    }
    void SetFromPointer(Vector2 screen);

    float _minValue = 0.f;
    float _maxValue = 1.f;
    bool _wholeNumbers = false;
    float _value = 0.f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace engine
