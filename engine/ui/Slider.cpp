/*
 * Keeps a slider's value in range and its fill and handle in step with it. Changes to the value or
 * its limits pass through Set, which clamps, stores, redraws and then raises the event. Pointer
 * input is turned into a fraction along the bar and takes the same path through
 * SetNormalizedValue. UpdateVisuals positions the fill and handle by their anchors, so they keep
 * following when the bar is resized.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The limits may be given in either order; std::clamp requires the lower one first.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = std::clamp(v, lo, hi);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::Value() const { return Clamp(_value); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    bool changed = clamped != _value;
    _value = clamped;
    // Runs even when the value is unchanged, since a new limit alone moves the handle, and before
    // the event, so listeners find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Raise(clamped);
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    // Passing the stored value through Set again fits it to the new limit: with a value of 2 and a
    // maximum of 10, raising the minimum to 5 stores 5 and raises the event.
    Set(_value, true);
}
void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
}
void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}
void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    _fillRect.Reset(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    _handleRect.Reset(r);
    UpdateVisuals();
}

void Slider::OnEnable() {
    RectTransform::ParticipantChanged(*this, nullptr);
    UpdateVisuals();
}

void Slider::OnDisable() {
    // This override replaces the base version, which clears the pressed flag, so it has to be
    // called explicitly.
    Selectable::OnDisable();
    RectTransform::ParticipantChanged(*this, this);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero below. Swapped limits work: from 10 to 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    if (_maxValue == _minValue) return 0.f;
    return std::clamp((Value() - _minValue) / (_maxValue - _minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) { SetValue(_minValue + (_maxValue - _minValue) * std::clamp(v, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 anchorMin{0.f, 0.f}, anchorMax{1.f, 1.f};
        auto* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the value through its fill amount and keeps full anchors. Otherwise
        // the rectangle itself shrinks: at 0.25 it spans 0 to 0.25 of its parent, or 0.75 to 1
        // when reversed.
        if (image && image->Type() == ImageType::Filled) {
            image->SetFillAmount(n);
        } else if (Reversed()) {
            (axis == 0 ? anchorMin.x : anchorMin.y) = 1.f - n;
        } else {
            (axis == 0 ? anchorMax.x : anchorMax.y) = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 anchorMin{0.f, 0.f}, anchorMax{1.f, 1.f};
        // Both anchors meet at this point along the axis, so the handle keeps its own size there
        // while stretching across the bar.
        float at = Reversed() ? 1.f - n : n;
        (axis == 0 ? anchorMin.x : anchorMin.y) = at;
        (axis == 0 ? anchorMax.x : anchorMax.y) = at;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The bar the value runs along is the fill's container, else the handle's, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* fill = _fillRect.Get()) area = fill->ParentRect();
    if (!area)
        if (RectTransform* handle = _handleRect.Get()) area = handle->ParentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->GetRect();
    Vector3 local = area->transform()->InverseTransformPoint({screen.x, screen.y, area->transform()->Position().z});
    int axis = Axis();
    float extent = axis == 0 ? r.width : r.height;
    if (extent <= 0.f) return;
    // The rectangle's origin is subtracted because local coordinates need not start at the bar's
    // edge: with x at -100 and a width of 200, a local 50 gives 0.75, or 0.25 once reversed.
    float t = axis == 0 ? (local.x - r.x) / extent : (local.y - r.y) / extent;
    t = std::clamp(t, 0.f, 1.f);
    SetNormalizedValue(Reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
