/*
 * Forwards the static input calls to the InputState service of the current Engine and keeps
 * nothing itself. Window, script and control code feed values in through the setters, and game
 * code reads them back through the getters. An Engine must therefore exist before any of these
 * calls.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
// Looked up on each call instead of being cached, so no reference to the state is held beyond the
// Engine that owns it.
InputState& State() { return Engine::Get().Service<InputState>(); }
}  // namespace

float Input::GetAxis(std::string_view name) {
    InputState& s = State();
    // Asked separately because Axis also returns 0 for an unknown name, which would look the same
    // as an axis at rest.
    if (!s.HasAxis(name)) {
        if (s.FirstUnknownAsk(name))
            Log::Warning("Input axis \"" + std::string(name) + "\" is not defined; it reads 0");
        return 0.f;
    }
    return s.Axis(name);
}

bool Input::HasAxis(std::string_view name) { return State().HasAxis(name); }
void Input::DefineAxis(AxisDefinition def) { State().DefineAxis(std::move(def)); }
void Input::SetScriptedAxis(std::string_view name, float value) { State().SetScriptedAxis(name, value); }
void Input::ClearScriptedAxis(std::string_view name) { State().ClearScriptedAxis(name); }
void Input::SetControlAxis(std::string_view name, int controlId, float value) {
    State().SetControlAxis(name, controlId, value);
}
void Input::ClearControlAxis(std::string_view name, int controlId) { State().ClearControlAxis(name, controlId); }
void Input::SetGamepadAxis(std::string_view axis, float value) { State().SetGamepadAxis(axis, value); }

// GetKey sees the change at once, but GetKeyDown and GetKeyUp see it only after the next input
// phase.
void Input::SetKey(std::string_view key, bool down) { State().SetKey(key, down); }
bool Input::GetKey(std::string_view key) { return State().Key(key); }
bool Input::GetKeyDown(std::string_view key) { return State().KeyDown(key); }
bool Input::GetKeyUp(std::string_view key) { return State().KeyUp(key); }
void Input::TypeText(std::string_view utf8) { State().AddTypedText(utf8); }
std::string_view Input::TypedText() { return State().TypedText(); }

// Down, Move and Up share one queue, so the order is kept between different pointer ids too.
void Input::PointerDown(int id, Vector2 position) { State().QueuePointer({PointerEventType::Down, id, position}); }
void Input::PointerMove(int id, Vector2 position) { State().QueuePointer({PointerEventType::Move, id, position}); }
void Input::PointerUp(int id, Vector2 position) { State().QueuePointer({PointerEventType::Up, id, position}); }
bool Input::IsPointerDown(int id) { return State().IsPointerDown(id); }
int Input::PointerCount() { return State().PointerCount(); }
Vector2 Input::PointerPosition() { return State().LastPointerPosition(); }

}  // namespace engine
