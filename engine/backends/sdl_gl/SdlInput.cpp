/*
 * Feeds the engine's Input from SDL events and sends haptic pulses back out to the open
 * controllers. Handle takes one event at a time: what the window's owner must act on comes back as
 * a WindowAction, and the rest goes into Input with None returned. Mouse positions pass through
 * the sizes given to SetSurface, so those must be current for pointers to land correctly. Two maps
 * carry state between events: which pointer id each finger holds, and which pad is open under each
 * SDL instance id. OpenControllers also installs a rumble hook that points at this object, and
 * CloseControllers, which the destructor runs, takes it down.
 */
#include "engine/backends/sdl_gl/SdlInput.h"

#include <algorithm>
#include <cctype>

#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/runtime/Engine.h"

namespace engine::gl {

namespace {
// Sint16 reaches one step further below zero than above: -32768 / 32767 is slightly under -1, so
// the clamp brings it back to exactly -1.
float StickValue(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
}
}  // namespace

// The rumble hook captures `this`, so it has to be gone before the object is.
SdlInput::~SdlInput() {
    CloseControllers();
}

// Left and right modifiers, and the two enter keys, share a name, so the engine cannot tell them
// apart. An empty result tells Handle to drop the key.
std::string SdlInput::KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_UP:
            return "up";
        case SDLK_DOWN:
            return "down";
        case SDLK_SPACE:
            return "space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "enter";
        case SDLK_ESCAPE:
            return "escape";
        case SDLK_BACKSPACE:
            return "backspace";
        case SDLK_TAB:
            return "tab";
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return "shift";
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return "ctrl";
        default:
            break;
    }
    // SDL numbers letters, digits and F1 to F12 in unbroken runs, so an offset from the first
    // gives the name: SDLK_F1 + 10 becomes "f11".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        std::string name(1, 'f');
        return name.append(std::to_string(1 + (key - SDLK_F1)));
    }
    return {};
}

std::string SdlInput::ButtonName(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "gamepad_a";
        case SDL_CONTROLLER_BUTTON_B:
            return "gamepad_b";
        case SDL_CONTROLLER_BUTTON_X:
            return "gamepad_x";
        case SDL_CONTROLLER_BUTTON_Y:
            return "gamepad_y";
        case SDL_CONTROLLER_BUTTON_START:
            return "gamepad_start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "gamepad_back";
        // The pad's arrows steer like the keyboard's.
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        default:
            return {};
    }
}

// Sizes are held to at least 1, so ToScreen never divides by zero when a window reports no area.
void SdlInput::SetSurface(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    _windowWidth = std::max(1, windowWidth);
    _windowHeight = std::max(1, windowHeight);
    _screenWidth = std::max(1, screenWidth);
    _screenHeight = std::max(1, screenHeight);
}

// Scales by the ratio of pixels to window points, then flips y. With a 540x960 window over
// 1080x1920 pixels, (270, 240) scales to (540, 480) and ends as (540, 1440).
Vector2 SdlInput::ToScreen(float x, float y) const {
    // SDL counts window points from the top; the engine counts pixels from the bottom.
    float sx = x * static_cast<float>(_screenWidth) / static_cast<float>(_windowWidth);
    float sy = y * static_cast<float>(_screenHeight) / static_cast<float>(_windowHeight);
    return {sx, static_cast<float>(_screenHeight) - sy};
}

// Returns the id a finger already holds, or gives it the lowest free one. With fingers on 1 and 2,
// lifting the first frees 1, and the next touch takes 1 while the other keeps 2.
int SdlInput::FingerPointer(SDL_FingerID finger) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    int id = FIRST_FINGER_ID;
    for (;; ++id) {
        bool used = false;
        for (auto& [f, p] : _fingers) used = used || p == id;
        if (!used) break;
    }
    _fingers[finger] = id;
    return id;
}

WindowAction SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            // SDL can send both events for one resize, so the caller may get Resized twice and
            // should cope with the repeat.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                return WindowAction::Resized;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return WindowAction::Quit;
            return WindowAction::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // These two presses return before Input is told of them. Ignoring repeats keeps a held
            // key from toggling the window or taking pictures over and over.
            if (down && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) return WindowAction::ToggleFullscreen;
            if (down && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) return WindowAction::Screenshot;
            // Input sees one press and one release per key, however long it is held.
            if (e.key.repeat) return WindowAction::None;
            std::string name = KeyName(e.key.keysym.sym);
            if (!name.empty()) Input::SetKey(name, down);
            return WindowAction::None;
        }
        case SDL_TEXTINPUT:
            Input::TypeText(e.text.text);
            return WindowAction::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers; SDL's copies of them as mouse clicks are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return WindowAction::None;
            Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Remembered so that motion is passed on only while the left button is held; hovering
            // never reaches Input.
            _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            if (_mouseDown)
                Input::PointerDown(MOUSE_POINTER, p);
            else
                Input::PointerUp(MOUSE_POINTER, p);
            return WindowAction::None;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) return WindowAction::None;
            Input::PointerMove(MOUSE_POINTER,
                               ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return WindowAction::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window from its top left, so they
            // scale by the pixel size directly and skip ToScreen. On 540x960, (0.5, 0.25) becomes
            // (270, 720).
            Vector2 p{e.tfinger.x * static_cast<float>(_screenWidth),
                      (1.f - e.tfinger.y) * static_cast<float>(_screenHeight)};
            int id = FingerPointer(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                Input::PointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                Input::PointerMove(id, p);
            } else {
                Input::PointerUp(id, p);
                // Dropped only after PointerUp has used the id; from here on a new finger may take
                // it.
                _fingers.erase(e.tfinger.fingerId);
            }
            return WindowAction::None;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id. Storing the pad under its instance id is what lets the removal case
            // find it.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                _controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return WindowAction::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = _controllers.find(e.cdevice.which); it != _controllers.end()) {
                SDL_GameControllerClose(it->second);
                _controllers.erase(it);
                // A pad pulled out with its stick tilted sends no centring motion, so the axes are
                // zeroed here or the last tilt would stay in force.
                Input::SetGamepadAxis("LeftStickX", 0.f);
                Input::SetGamepadAxis("LeftStickY", 0.f);
            }
            return WindowAction::None;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                Input::SetGamepadAxis("LeftStickX", StickValue(e.caxis.value));
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                Input::SetGamepadAxis("LeftStickY", -StickValue(e.caxis.value));  // up is positive
            return WindowAction::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            std::string name = ButtonName(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (!name.empty()) Input::SetKey(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return WindowAction::None;
        }
        default:
            return WindowAction::None;
    }
}

// Device indices serve only to open a pad; the map is keyed by instance id, as in Handle.
// Joysticks that SDL has no controller mapping for are passed over.
void SdlInput::OpenControllers() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i))
            _controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
    Haptics::SetRumbleHook([this](const HapticPulse& pulse) { Rumble(pulse.strength, pulse.seconds); });
    _hookSet = true;
}

void SdlInput::CloseControllers() {
    // The hook is cleared only if this object set it and the engine still exists, which matters
    // when the engine is torn down first. Resetting the flag and emptying the map makes a second
    // call harmless, so calling this before the destructor is fine.
    if (_hookSet && Engine::Exists()) Haptics::SetRumbleHook(nullptr);
    _hookSet = false;
    for (auto& [id, pad] : _controllers) SDL_GameControllerClose(pad);
    _controllers.clear();
}

void SdlInput::Rumble(float strength, float seconds) {
    // Clamping comes before the cast because converting an out-of-range float to an unsigned type
    // is undefined. Strength 0.5 gives 32767 on the low motor and 32767 / 2 + 8000 = 24383 on the
    // high one; below a level of 16000 the high motor is the stronger. The largest high value,
    // 40767, still fits Uint16.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 65535.f);
    auto ms = static_cast<Uint32>(std::max(0.f, seconds) * 1000.f);
    // Heavy pulses lean on the low-frequency motor, light ticks on the high one.
    for (auto& [id, pad] : _controllers)
        SDL_GameControllerRumble(pad, level, static_cast<Uint16>(level / 2 + 8000), ms);
}

}  // namespace engine::gl
