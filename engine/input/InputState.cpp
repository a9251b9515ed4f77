/*
 * Stores the raw input feeds and answers queries from them. Held keys, axis feeds and pointer
 * positions change as soon as they are set, while key edges and typed text wait in pending buffers
 * until BeginFrame publishes them in the engine's input phase. Pointer events wait in a queue of
 * their own until TakePointerEvents collects them. Axis combines the feeds each time it is asked,
 * so no combined value is stored.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

InputState::InputState() {
    DefineAxis({"Horizontal", {"left", "a"}, {"right", "d"}, "LeftStickX"});
    DefineAxis({"Vertical", {"down", "s"}, {"up", "w"}, "LeftStickY"});
    // The callback captures `this`, so the token is kept for the destructor to remove the phase;
    // otherwise the engine would call into a dead object.
    _phaseToken = Engine::Get().AddPhase(Phase::Input, [this] { BeginFrame(); });
}

InputState::~InputState() {
    // The engine may already be gone during shutdown, and then there is no phase left to remove.
    if (Engine::Exists()) Engine::Get().RemovePhase(_phaseToken);
}

std::string InputState::Normalise(std::string_view key) {
    std::string out(key);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Key names are normalised here because Axis compares them directly with the normalised names in
// _held. Redefining an axis replaces only its definition; control and scripted values already fed
// to it stay live.
void InputState::DefineAxis(AxisDefinition def) {
    for (auto& k : def.negativeKeys) k = Normalise(k);
    for (auto& k : def.positiveKeys) k = Normalise(k);
    auto it = _axes.find(def.name);
    if (it != _axes.end()) {
        it->second.def = std::move(def);
        return;
    }
    // Copied first, because the move below takes def.name along with the rest.
    std::string name = def.name;
    AxisFeed feed;
    feed.def = std::move(def);
    _axes.emplace(std::move(name), std::move(feed));
}

bool InputState::HasAxis(std::string_view name) const { return _axes.find(name) != _axes.end(); }

float InputState::Axis(std::string_view name) const {
    auto it = _axes.find(name);
    if (it == _axes.end()) return 0.f;
    const AxisFeed& feed = it->second;
    // Several feeds may be live at once (a finger on the joystick while a key is held); like a
    // multi-bound axis the strongest one wins, so no feed can cancel another out.
    float best = 0.f;
    // The comparison is strict, so on a tie the earlier offer stays: keys at -1 beat a stick at 1.
    // With keys at -1 and a joystick at 0.4 the result is -1, not -0.6.
    auto offer = [&best](float v) {
        if (std::fabs(v) > std::fabs(best)) best = v;
    };
    float keys = 0.f;
    for (const auto& k : feed.def.negativeKeys)
        if (_held.count(k)) keys -= 1.f;
    for (const auto& k : feed.def.positiveKeys)
        if (_held.count(k)) keys += 1.f;
    // Within the keys, opposites do cancel: "left" and "d" together give 0. "left" and "a"
    // together give -2, clamped to -1.
    offer(std::clamp(keys, -1.f, 1.f));
    if (!feed.def.gamepadAxis.empty()) {
        float g = GamepadAxis(feed.def.gamepadAxis);
        // With a dead zone of 0.19 a reading of 0.1 is dropped, while 0.19 or 0.5 passes through
        // unscaled.
        if (std::fabs(g) >= feed.def.gamepadDeadZone) offer(g);
    }
    for (const auto& [id, v] : feed.controls) offer(v);
    if (feed.hasScripted) offer(feed.scripted);
    // Control, stick and scripted values are stored as given, so the range is enforced here: a
    // scripted 3 reads as 1.
    return std::clamp(best, -1.f, 1.f);
}

void InputState::SetScriptedAxis(std::string_view name, float value) {
    auto it = _axes.find(name);
    if (it == _axes.end()) {
        // Feeding an unknown axis defines it without keys or a stick, so HasAxis is true for it
        // from then on. The lookup is repeated because `it` was the end iterator.
        DefineAxis({std::string(name), {}, {}, {}});
        it = _axes.find(name);
    }
    it->second.hasScripted = true;
    it->second.scripted = value;
}

void InputState::ClearScriptedAxis(std::string_view name) {
    auto it = _axes.find(name);
    // The axis itself stays defined and its other feeds take over again.
    if (it != _axes.end()) it->second.hasScripted = false;
}

void InputState::SetControlAxis(std::string_view name, int controlId, float value) {
    auto it = _axes.find(name);
    if (it == _axes.end()) {
        DefineAxis({std::string(name), {}, {}, {}});
        it = _axes.find(name);
    }
    // One entry per control id, so a control overwrites only its own value and can be cleared
    // without touching the others.
    it->second.controls[controlId] = value;
}

void InputState::ClearControlAxis(std::string_view name, int controlId) {
    auto it = _axes.find(name);
    if (it != _axes.end()) it->second.controls.erase(controlId);
}

void InputState::SetGamepadAxis(std::string_view axis, float value) {
    auto it = _gamepad.find(axis);
    if (it == _gamepad.end())
        _gamepad.emplace(std::string(axis), value);
    else
        it->second = value;
}

float InputState::GamepadAxis(std::string_view axis) const {
    auto it = _gamepad.find(axis);
    return it == _gamepad.end() ? 0.f : it->second;
}

void InputState::SetKey(std::string_view key, bool down) {
    std::string k = Normalise(key);
    // Held state changes at once (axes read it); the down/up edges belong to the next frame.
    if (down)
        _held.insert(k);
    else
        _held.erase(k);
    _pendingKeys.push_back({std::move(k), down});
}

bool InputState::Key(std::string_view key) const { return _held.count(Normalise(key)) != 0; }
bool InputState::KeyDown(std::string_view key) const { return _downThisFrame.count(Normalise(key)) != 0; }
bool InputState::KeyUp(std::string_view key) const { return _upThisFrame.count(Normalise(key)) != 0; }

// Edges last exactly one frame. A key pressed and released between two frames shows up in both
// sets here, although Key already answers false, so a quick tap is not lost.
void InputState::BeginFrame() {
    _downThisFrame.clear();
    _upThisFrame.clear();
    for (auto& change : _pendingKeys) (change.down ? _downThisFrame : _upThisFrame).insert(change.key);
    _pendingKeys.clear();
    // The swap hands over the waiting text and leaves last frame's in _pendingText, which is why
    // that is cleared next.
    _typedThisFrame.swap(_pendingText);
    _pendingText.clear();
}

void InputState::QueuePointer(PointerEvent e) {
    // Recorded for Up as well, so the last position outlives the pointer's entry in _pointers.
    _lastPointer = e.position;
    if (e.type == PointerEventType::Up)
        _pointers.erase(e.pointerId);
    else
        _pointers[e.pointerId] = e.position;
    _queue.push_back(e);
}

std::vector<PointerEvent> InputState::TakePointerEvents() {
    std::vector<PointerEvent> out;
    // Swapping empties the queue, so each event is handed out once, and events queued while the
    // caller works through the batch wait for the next call.
    out.swap(_queue);
    return out;
}

// Leaves `out` untouched when the pointer is not currently tracked.
bool InputState::PointerPosition(int id, Vector2& out) const {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return false;
    out = it->second;
    return true;
}

}  // namespace engine
