// A sound asset: interleaved samples at a sample rate, with its length in seconds and the frame a loop
// returns to (an intro plays once, the rest repeats). Content generates the game's sounds into clips at
// start-up. Samples are given as floats in -1..1 and kept as 16-bit PCM, what a sound device plays:
// half the memory of floats (the two music tracks alone are 5 MB that way).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class AudioClip : public Object {
public:
    // `lengthSamples` frames per channel, silent until SetData.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Frames per channel.
    int Samples() const { return _frames; }
    float Length() const { return static_cast<float>(LengthSeconds()); }
    double LengthSeconds() const { return static_cast<double>(_frames) / static_cast<double>(_frequency); }

    // Where a looping voice resumes after the last frame: 0 repeats the whole clip, a later frame
    // makes everything before it an intro heard once.
    int LoopStart() const { return _loopStart; }
    double LoopStartSeconds() const {
        return static_cast<double>(_loopStart) / static_cast<double>(_frequency);
    }
    // Clamped to the clip's frames (the last frame at most).
    void SetLoopStart(int frame);

    // The interleaved samples as 16-bit PCM (full scale 32768); empty once handed over.
    const std::vector<std::int16_t>& Pcm() const { return _pcm; }
    // Lets go of the samples once the backend that plays the clip holds what it needs (a device
    // keeps its own copy, the silent backend needs none): length, channels and loop point stay,
    // and so does the sound. SetData gives the clip samples again.
    void HandOverSamples() const;
    bool SamplesHandedOver() const { return _handedOver; }
    // Bumped by every change of the sound (samples, loop point), so a device knows when to copy again.
    std::uint64_t Version() const { return _version; }
    // The interleaved samples as floats in -1..1 (a copy).
    std::vector<float> Data() const;
    // Interleaved samples from frame `offsetFrames`, clamped to -1..1 and rounded to 16 bits; what
    // does not fit is dropped with a warning.
    bool SetData(const std::vector<float>& interleaved, int offsetFrames = 0);

    static std::int16_t ToPcm(float sample);
    static constexpr float FromPcm(std::int16_t sample) { return static_cast<float>(sample) / 32768.f; }

private:
    int _frames;
    int _channels;
    int _frequency;
    int _loopStart = 0;
    std::uint64_t _version = 1;
    // Mutable: handing the samples over leaves the clip's sound as it was.
    mutable std::vector<std::int16_t> _pcm;
    mutable bool _handedOver = false;
};

}  // namespace engine
