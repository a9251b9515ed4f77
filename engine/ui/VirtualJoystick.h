// The on-screen joystick: a UI area that feeds named input axes. Pressing and dragging inside it
// moves the handle; the offset from the centre over the radius gives −1 … 1 per axis, 0 inside a
// small dead zone, and release gives 0. In floating mode the joystick's own rectangle is the touch
// area and the background (the ring) is moved under the finger where it lands and dragged along when
// the finger runs past its rim; it can hide while no
// finger holds it. While no finger holds it, the knob shows what the axes read from keys or a pad.
#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class JoystickAxes { Both, Horizontal, Vertical };
enum class JoystickMode { Fixed, Floating };

class VirtualJoystick : public Behaviour,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public DragHandler,
                        public InitializePotentialDragHandler {
public:
    const std::string& HorizontalAxisName() const { return _horizontalAxis; }
    void SetHorizontalAxisName(std::string n) { _horizontalAxis = std::move(n); }
    const std::string& VerticalAxisName() const { return _verticalAxis; }
    void SetVerticalAxisName(std::string n) { _verticalAxis = std::move(n); }
    JoystickAxes Axes() const { return _axes; }
    void SetAxes(JoystickAxes a) { _axes = a; }
    JoystickMode Mode() const { return _mode; }
    void SetMode(JoystickMode m) { _mode = m; }
    // Fraction of the full deflection under which the stick reads 0.
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float d) { _deadZone = d; }
    // How far the handle travels, as a fraction of the background's half-size.
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float r) { _handleRange = r; }
    RectTransform* Background() const;
    void SetBackground(RectTransform* r) { _background.Reset(r); }
    RectTransform* Handle() const { return _handle.Get(); }
    void SetHandle(RectTransform* r) { _handle.Reset(r); }
    // Floating mode: the background is shown only while a finger (or a key) moves the stick.
    bool HideWhenReleased() const { return _hideWhenReleased; }
    void SetHideWhenReleased(bool v) { _hideWhenReleased = v; }
    bool Held() const { return _held; }

    Vector2 Direction() const { return _input; }
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class UiTypes;
    void Follow(Vector2 screen);
    void Publish();
    void ShowBackground(bool show);
    void PlaceHandle(Vector2 v);

    std::string _horizontalAxis = "Horizontal";
    std::string _verticalAxis = "Vertical";
    JoystickAxes _axes = JoystickAxes::Both;
    JoystickMode _mode = JoystickMode::Fixed;
    float _deadZone = 0.1f;
    float _handleRange = 1.f;
    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    Vector2 _input;
    Vector2 _centre;
    bool _hideWhenReleased = false;
    bool _held = false;
    bool _restKnown = false;
    Vector2 _restPosition;  // the background's own place, where keys show it
};

}  // namespace engine
