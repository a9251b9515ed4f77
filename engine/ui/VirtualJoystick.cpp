/*
 * Turns a finger's position into a vector of length 0 to 1 and publishes it as control axes under
 * this component's instance id. A press sets the centre, and Follow measures each later position
 * from it, moves the knob and publishes. While no finger is down, Update works the other way and
 * places the knob from what the axes read. Positions and `_centre` are screen pixels, while
 * anchored positions are canvas units, so moves of the ring are converted between the two.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Without a separate ring the component's own rectangle serves; code that moves or hides the ring
// checks for that case first.
RectTransform* VirtualJoystick::Background() const {
    if (RectTransform* b = _background.Get()) return b;
    return GetComponent<RectTransform>();
}

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    RectTransform* bg = Background();
    if (!bg) return;
    _held = true;
    if (_mode == JoystickMode::Floating && bg != GetComponent<RectTransform>()) {
        // The ring comes to the finger: its centre moves by the distance from where it is now.
        ShowBackground(true);
        Vector2 shift = e.position - bg->ScreenCenter();
        Rect r = bg->ScreenRect();
        Vector2 size = bg->Size();
        // Pixels become canvas units by the ratio of the two sizes: a ring 200 units wide that
        // covers 100 pixels moves 60 units for a shift of 30 pixels. The check keeps the division
        // off zero.
        if (r.width > 0.f && r.height > 0.f)
            bg->SetAnchoredPosition(bg->AnchoredPosition() +
                                    Vector2{shift.x * size.x / r.width, shift.y * size.y / r.height});
    }
    // Floating starts from the finger, so the press itself reads zero. Otherwise the ring's centre
    // counts, and a press off centre steers at once.
    _centre = _mode == JoystickMode::Floating ? e.position : bg->ScreenCenter();
    Follow(e.position);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
    Follow(e.position);
}

void VirtualJoystick::OnPointerUp(PointerEventData&) {
    _held = false;
    _input = {};
    PlaceHandle({});
    // `_input` is zeroed first, so this publishes zero and the axes do not keep the last push.
    Publish();
    if (_hideWhenReleased) ShowBackground(false);
}

void VirtualJoystick::OnEnable() {
    RectTransform* bg = Background();
    // Taken once, so enabling again after the ring has floated away does not record the moved
    // place as its rest.
    if (bg && !_restKnown) {
        _restPosition = bg->AnchoredPosition();
        _restKnown = true;
    }
    if (_hideWhenReleased) ShowBackground(false);
}

void VirtualJoystick::Update() {
    if (_held) return;
    // Keys, a pad or a script steer through the same axes: the knob shows what they read.
    Vector2 v{
        _axes == JoystickAxes::Vertical || _horizontalAxis.empty() ? 0.f : Input::GetAxis(_horizontalAxis),
        _axes == JoystickAxes::Horizontal || _verticalAxis.empty() ? 0.f : Input::GetAxis(_verticalAxis)};
    const bool moving = v.Magnitude() > 0.01f;
    if (moving && _hideWhenReleased) {
        // A hidden ring may still be where the last finger left it, so it goes back to its rest
        // place before it is shown.
        RectTransform* bg = Background();
        if (bg && _restKnown && bg->gameObject() != gameObject() && !bg->gameObject()->ActiveSelf())
            bg->SetAnchoredPosition(_restPosition);
        ShowBackground(true);
    } else if (!moving && _hideWhenReleased) {
        ShowBackground(false);
    }
    // Two full axes give (1, 1), of length 1.41; dividing by that puts the knob on the rim at
    // about (0.71, 0.71).
    PlaceHandle(v.Magnitude() > 1.f ? v / v.Magnitude() : v);
}

void VirtualJoystick::ShowBackground(bool show) {
    RectTransform* bg = Background();
    // Never the touch area itself: hiding it would stop the presses that show it.
    if (!bg || bg->gameObject() == gameObject()) return;
    if (bg->gameObject()->ActiveSelf() != show) bg->gameObject()->SetActive(show);
}

void VirtualJoystick::PlaceHandle(Vector2 v) {
    RectTransform* h = _handle.Get();
    RectTransform* bg = Background();
    if (!h || !bg) return;
    Vector2 bgSize = bg->Size();
    // Half the ring's size is full travel: a width of 200, a range of 1 and v.x of 0.5 move the
    // knob 50 units.
    h->SetAnchoredPosition({v.x * bgSize.x * 0.5f * _handleRange, v.y * bgSize.y * 0.5f * _handleRange});
}

void VirtualJoystick::OnDisable() {
    _held = false;
    _input = {};
    // Clears this component's entries instead of publishing zero, using the same id that Publish
    // writes under.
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
    // With a radius of 50 and a finger 80 pixels out, m is 1.6 and the ring moves 0.6 * 50 = 30
    // pixels, which leaves the finger exactly on the rim.
    if (m > 1.f && _mode == JoystickMode::Floating && bg != GetComponent<RectTransform>()) {
        // A finger that runs past the rim drags the ring along, so turning back answers at once.
        Vector2 shift{v.x / m * (m - 1.f) * radius.x, v.y / m * (m - 1.f) * radius.y};
        _centre = _centre + shift;
        Vector2 size = bg->Size();
        bg->SetAnchoredPosition(bg->AnchoredPosition() +
                                Vector2{shift.x * size.x / r.width, shift.y * size.y / r.height});
    }
    // Below the dead zone the reading is zero; from there up to the rim it passes unscaled, and
    // beyond it keeps its direction at length 1.
    if (m < _deadZone)
        v = {};
    else if (m > 1.f)
        v = v / m;
    _input = v;
    PlaceHandle(v);
    Publish();
}

void VirtualJoystick::Publish() {
    if (!_horizontalAxis.empty()) Input::SetControlAxis(_horizontalAxis, GetInstanceID(), _input.x);
    if (!_verticalAxis.empty()) Input::SetControlAxis(_verticalAxis, GetInstanceID(), _input.y);
}

}  // namespace engine
