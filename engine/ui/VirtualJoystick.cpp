#include "engine/ui/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* VirtualJoystick::Background() const {
    if (RectTransform* b = _background.Get()) return b;
    return GetComponent<RectTransform>();
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    RectTransform* bg = Background();
    if (!bg) return;
    _centre = _mode == JoystickMode::Floating ? e.position : bg->ScreenCenter();
    Follow(e.position);
}

void VirtualJoystick::OnDrag(PointerEventData& e) { Follow(e.position); }

void VirtualJoystick::OnPointerUp(PointerEventData&) {
    _input = {};
    if (RectTransform* h = _handle.Get()) h->SetAnchoredPosition({});
    Publish();
}

void VirtualJoystick::OnDisable() {
    _input = {};
    Input::ClearControlAxis(_horizontalAxis, GetInstanceID());
    Input::ClearControlAxis(_verticalAxis, GetInstanceID());
}

void VirtualJoystick::Follow(Vector2 screen) {
    RectTransform* bg = Background();
    if (!bg) return;
    // Radius in screen pixels, so the reading does not depend on the canvas scale.
    Rect r = bg->ScreenRect();
    Vector2 radius{r.width * 0.5f * _handleRange, r.height * 0.5f * _handleRange};
    if (radius.x <= 0.f || radius.y <= 0.f) return;
    Vector2 offset = screen - _centre;
    Vector2 v{offset.x / radius.x, offset.y / radius.y};
    if (_axes == JoystickAxes::Horizontal) v.y = 0.f;
    if (_axes == JoystickAxes::Vertical) v.x = 0.f;
    float m = v.Magnitude();
    if (m < _deadZone)
        v = {};
    else if (m > 1.f)
        v = v / m;
    _input = v;
    if (RectTransform* h = _handle.Get()) {
        Vector2 bgSize = bg->Size();
        h->SetAnchoredPosition({v.x * bgSize.x * 0.5f * _handleRange, v.y * bgSize.y * 0.5f * _handleRange});
    }
    Publish();
}

void VirtualJoystick::Publish() {
    if (!_horizontalAxis.empty()) Input::SetControlAxis(_horizontalAxis, GetInstanceID(), _input.x);
    if (!_verticalAxis.empty()) Input::SetControlAxis(_verticalAxis, GetInstanceID(), _input.y);
}

}  // namespace engine
