// What the frame loop needs from the machine it runs on: a window and sound device, or nothing at all
// when headless. The program picks one at start-up; the engine and the game never see which.
#pragma once

#include <string>

namespace engine {

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    virtual const char* Name() const = 0;
    virtual bool IsHeadless() const = 0;
    // Called once the Engine exists: opens the window and the sound device (or nothing). On false,
    // `error` says why and the program stops.
    virtual bool Start(std::string& error) = 0;
    // Before each frame: moves window and device events into engine::Input. False once the player
    // closed the window.
    virtual bool PollEvents() = 0;
    // The real seconds the next frame should advance (fixed 1/60 when headless).
    virtual float NextFrameDelta() = 0;
    // After each frame: shows what the render phase drew.
    virtual void Present() = 0;
    // Before the Engine goes: closes the window and the device.
    virtual void Stop() = 0;
};

}  // namespace engine
