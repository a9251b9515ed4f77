// A named output bus that sources route through; its gain multiplies theirs. The gain is linear
// (1 = unchanged, 2 = +6 dB: the game's "amplified" sounds), with dB accessors for authoring.
#pragma once

#include <cmath>
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class AudioMixerGroup : public Object {
public:
    explicit AudioMixerGroup(std::string name = "Master", float volume = 1.f) : Object(std::move(name)) {
        SetVolume(volume);
    }

    // Linear gain, never negative.
    float Volume() const { return _volume; }
    void SetVolume(float linear) { _volume = linear < 0.f ? 0.f : linear; }
    // 20 log10(gain); silence reads -80 dB, the mixer's floor.
    float VolumeDb() const { return _volume <= 1e-4f ? -80.f : 20.f * std::log10(_volume); }
    void SetVolumeDb(float db) { _volume = db <= -80.f ? 0.f : std::pow(10.f, db / 20.f); }

private:
    float _volume = 1.f;
};

}  // namespace engine
