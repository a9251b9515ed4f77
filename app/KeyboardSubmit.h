// Space, Enter or the gamepad's A button press a button, as a tap would: the selected (focused)
// one when it can be pressed, else the top-most button on screen that a tap could reach. While a
// text field is being typed into only Enter does. Runs in the input phase, so window keys and the
// input script's `key` steps work alike.
#pragma once

namespace engine {
class Button;
}

namespace app {

class KeyboardSubmit {
public:
    KeyboardSubmit() = default;
    ~KeyboardSubmit();
    KeyboardSubmit(const KeyboardSubmit&) = delete;
    KeyboardSubmit& operator=(const KeyboardSubmit&) = delete;

    // After the input script player, so its key steps are this frame's key edges.
    void Attach();
    // Presses the button a submit key pressed this frame goes to; false when none was pressed.
    bool Apply();
    // The button a submit would press now, or null.
    static engine::Button* Target();
    // Whether a focused text field has the keyboard.
    static bool EditingText();

private:
    int _phaseToken = 0;
};

}  // namespace app
