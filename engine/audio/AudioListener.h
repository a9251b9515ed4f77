// The ears of the scene. Its pause and volume are global (the settings panel's sound switch pauses
// it); the component itself marks which object hears, for a backend that positions sound.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    AudioListener() = default;

    // Paused: every voice holds where it is and the world is silent.
    static bool Pause();
    static void SetPause(bool paused);
    // Master gain in [0, 1].
    static float Volume();
    static void SetVolume(float volume);
};

}  // namespace engine
