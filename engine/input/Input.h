// The game's view of input: named axes ("Horizontal" from the on-screen joystick, arrow keys, A/D
// and the gamepad stick), key states with per-frame edges, and pointers and touches, which the
// window, the input script or a test deliver here and the UI's event system routes.
#pragma once

#include <string_view>

#include "engine/input/AxisDefinition.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
public:
    // −1 … 1; the strongest live feed wins. An axis nobody defined reads 0 (warned once).
    static float GetAxis(std::string_view name);
    // Keys and sticks are not smoothed, so this is the same value; kept for readers who expect it.
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static bool HasAxis(std::string_view name);
    static void DefineAxis(AxisDefinition def);

    // An input script's value for an axis, held until it is changed or cleared.
    static void SetScriptedAxis(std::string_view name, float value);
    static void ClearScriptedAxis(std::string_view name);
    // An on-screen control's value (one entry per control so two joysticks do not fight).
    static void SetControlAxis(std::string_view name, int controlId, float value);
    static void ClearControlAxis(std::string_view name, int controlId);
    // A gamepad stick or trigger by name ("LeftStickX", "LeftStickY"), −1 … 1.
    static void SetGamepadAxis(std::string_view axis, float value);

    // Key names are case-insensitive: "left", "right", "a", "d", "space", "escape"...
    static void SetKey(std::string_view key, bool down);
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // Characters typed on a keyboard (UTF-8); what arrived before this frame's input phase.
    static void TypeText(std::string_view utf8);
    static std::string_view TypedText();

    // Pointer and touch transitions in screen pixels (origin bottom-left). They reach the UI in
    // the next input phase, in the order given.
    static void PointerDown(int id, Vector2 position);
    static void PointerMove(int id, Vector2 position);
    static void PointerUp(int id, Vector2 position);
    static bool IsPointerDown(int id);
    static int PointerCount();
    static Vector2 PointerPosition();
};

}  // namespace engine
