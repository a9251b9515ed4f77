// Turns SDL's window, keyboard, mouse, touch and game-controller events into engine::Input: keys by
// their lower-case names (arrows and A/D drive "Horizontal"), the mouse as pointer 0, fingers as
// pointers 1 and up, the left stick as "LeftStickX"/"LeftStickY" and buttons as "gamepad_*" keys.
// Haptic pulses become rumble on every open controller.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::gl {

enum class WindowAction { None, Quit, ToggleFullscreen, Screenshot, Resized };

class SdlInput {
public:
    // Mouse pointer id; fingers count up from FIRST_FINGER_ID.
    static constexpr int MOUSE_POINTER = 0;
    static constexpr int FIRST_FINGER_ID = 1;

    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The engine's name of a key ("left", "a", "space", "enter", "f11"); empty for keys we ignore.
    static std::string KeyName(SDL_Keycode key);
    // The engine's key name of a controller button ("gamepad_a", "gamepad_start"...).
    static std::string ButtonName(SDL_GameControllerButton button);

    // `windowWidth/Height`: the window in SDL's coordinates; `screenWidth/Height`: in pixels.
    void SetSurface(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    WindowAction Handle(const SDL_Event& event);

    // Opens the controllers already plugged in (needs SDL's game controller subsystem) and sends
    // haptic pulses to them.
    void OpenControllers();
    void CloseControllers();
    int ControllerCount() const { return static_cast<int>(_controllers.size()); }
    void Rumble(float strength, float seconds);

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    int FingerPointer(SDL_FingerID finger);

    int _windowWidth = 540, _windowHeight = 960;
    int _screenWidth = 540, _screenHeight = 960;
    bool _mouseDown = false;
    std::map<SDL_FingerID, int> _fingers;
    std::map<SDL_JoystickID, SDL_GameController*> _controllers;
    bool _hookSet = false;
};

}  // namespace engine::gl
