// SDL events into engine input: arrow keys and A/D drive "Horizontal", the mouse is pointer 0 in
// pixels from the bottom-left (scaled from window points), fingers get their own pointers, the
// stick feeds the axis with its dead zone, and F11/F12/closing are the window's own actions.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/backends/sdl_gl/SdlInput.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"

using engine::Input;
using engine::gl::SdlInput;
using engine::gl::WindowAction;

namespace {

// The event is zeroed first, so fields not set here have a known value. SDL sends auto-repeat as
// further key-down events that differ by the repeat flag.
SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL_Event is a union, so the coordinates must go into the member that matches the type. They are
// window points counted from the top-left.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Handle passes events in and Frame advances the engine by one step. The key and axis tests run a
// Frame before they read a value, while the pointer tests read straight after Handle.
struct InputWorld : ::testing::Test {
    engine::Engine engine;
    SdlInput input;
    void Frame() { engine.Frame(1.f / 60.f); }
};

}  // namespace

TEST_F(InputWorld, ArrowKeysAndADFeedHorizontal) {
    struct Case {
        SDL_Keycode key;
        float expected;
    };
    const Case cases[] = {{SDLK_LEFT, -1.f}, {SDLK_RIGHT, 1.f}, {SDLK_a, -1.f}, {SDLK_d, 1.f}};
    for (const Case& c : cases) {
        input.Handle(Key(c.key, true));
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.expected) << SDL_GetKeyName(c.key);
        // Without the release, a held key would carry over into the next case.
        input.Handle(Key(c.key, false));
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f) << SDL_GetKeyName(c.key);
    }
}

TEST_F(InputWorld, KeysHaveTheEnginesNamesAndRepeatsAreNotNewPresses) {
    EXPECT_EQ(SdlInput::KeyName(SDLK_RETURN), "enter");
    // Both Enter keys share one name, so game code has to ask for just one.
    EXPECT_EQ(SdlInput::KeyName(SDLK_KP_ENTER), "enter");
    EXPECT_EQ(SdlInput::KeyName(SDLK_SPACE), "space");
    EXPECT_EQ(SdlInput::KeyName(SDLK_q), "q");
    EXPECT_EQ(SdlInput::KeyName(SDLK_F5), "f5");
    input.Handle(Key(SDLK_SPACE, true));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    // A repeat must leave the key held without reporting a new press, hence GetKeyDown false and
    // GetKey true.
    input.Handle(Key(SDLK_SPACE, true, true));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
}

TEST_F(InputWorld, TheWindowsOwnKeysAndClosingAreActionsNotInput) {
    EXPECT_EQ(input.Handle(Key(SDLK_F11, true)), WindowAction::ToggleFullscreen);
    EXPECT_EQ(input.Handle(Key(SDLK_F12, true)), WindowAction::Screenshot);
    // Holding F12 down must not ask for a new screenshot at every repeat.
    EXPECT_EQ(input.Handle(Key(SDLK_F12, true, true)), WindowAction::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input.Handle(quit), WindowAction::Quit);
}

TEST_F(InputWorld, TheMouseIsPointerZeroInPixelsFromTheBottomLeft) {
    // A window of 270 x 480 points drawn at 540 x 960 pixels (a high-density display).
    input.SetSurface(270, 480, 540, 960);
    // The scale is 540 / 270 = 2, so the point (100, 80) is pixel (200, 160) from the top-left.
    // Flipping y gives 960 - 160 = 800 from the bottom.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 80));
    EXPECT_TRUE(Input::IsPointerDown(SdlInput::MOUSE_POINTER));
    engine::Vector2 p = Input::PointerPosition();
    EXPECT_FLOAT_EQ(p.x, 200.f);
    EXPECT_FLOAT_EQ(p.y, 960.f - 160.f);
    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 80));
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 220.f);
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 80));
    EXPECT_FALSE(Input::IsPointerDown(SdlInput::MOUSE_POINTER));
    // SDL's mouse copies of touches are ignored: fingers come on their own.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // This id is how SDL marks a mouse event it made from a touch. If it were accepted, one finger
    // would press two pointers.
    copy.button.which = SDL_TOUCH_MOUSEID;
    input.Handle(copy);
    EXPECT_FALSE(Input::IsPointerDown(SdlInput::MOUSE_POINTER));
}

TEST_F(InputWorld, EachFingerIsItsOwnPointer) {
    input.SetSurface(540, 960, 540, 960);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window from the top-left, so y = 0.25 is 240
    // pixels down and 960 - 240 = 720 from the bottom.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    input.Handle(f);
    f.tfinger.fingerId = 78;
    input.Handle(f);
    // SDL's ids 77 and 78 are arbitrary; the engine's pointers are numbered from FIRST_FINGER_ID
    // in the order the fingers arrive.
    EXPECT_TRUE(Input::IsPointerDown(SdlInput::FIRST_FINGER_ID));
    EXPECT_TRUE(Input::IsPointerDown(SdlInput::FIRST_FINGER_ID + 1));
    EXPECT_EQ(Input::PointerCount(), 2);
    f.type = SDL_FINGERUP;
    f.tfinger.fingerId = 77;
    input.Handle(f);
    EXPECT_FALSE(Input::IsPointerDown(SdlInput::FIRST_FINGER_ID));
    // Finger 78 is still down at the same spot, so the position stays at 720.
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 720.f);
}

TEST_F(InputWorld, TheLeftStickSteersWithItsDeadZone) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // SDL's axis runs from -32768 to 32767, so this is the furthest value that exists on both
    // sides; it must read as a full -1.
    e.caxis.value = -32767;
    input.Handle(e);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    // About 0.09 of full travel. The axis must also drop from -1 to exactly 0 here instead of
    // keeping its last value.
    e.caxis.value = 3000;  // under the dead zone
    input.Handle(e);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    // The D-pad drives the same axis and gives a full 1 while the stick still rests at 3000.
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    input.Handle(button);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
}
