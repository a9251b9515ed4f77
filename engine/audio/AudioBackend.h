// The sound device behind AudioSource: it plays voices (one clip each) and reports when they end.
// The engine decides which sources get a voice (priority stealing lives in AudioService), so a
// backend only mixes: the null backend keeps time headless, the OpenAL one plays for real.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceParams {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f;  // final gain: source volume x one-shot scale x mixer group (0 when muted)
    float pitch = 1.f;   // playback rate; the sign is ignored (no reverse playback)
    bool loop = false;
    double startTime = 0.0;  // seconds into the clip
    int priority = 128;      // the source's: a device short of voices gives way by it
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Voices that can sound at once; AudioService steals or refuses beyond it.
    virtual int MaxVoices() const = 0;
    // Starts a voice; 0 when the device cannot (no device, clip not playable). A started clip's
    // samples are the backend's to keep: after a start the clip may hand its own copy over
    // (AudioService::SetHandOverSamples) and be started again without them.
    virtual VoiceId Start(const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False for a backend that only keeps time and never reads a sample.
    virtual bool ReadsSamples() const { return true; }
    // Gain, rate and looping of a sounding voice (refreshed once a frame).
    virtual void SetParams(VoiceId voice, float volume, float pitch, bool loop) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Seek(VoiceId voice, double seconds) = 0;
    // Started and not yet ended (a paused voice is still playing); false for unknown ids.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip.
    virtual double Position(VoiceId voice) const = 0;

    // The listener: pausing holds every voice where it is.
    virtual void SetListenerPaused(bool paused) = 0;
    virtual void SetListenerVolume(float volume) = 0;

    // Once a frame with the real (unscaled) time that passed: a device plays in real time.
    virtual void Update(float unscaledDeltaTime) = 0;
};

}  // namespace engine
