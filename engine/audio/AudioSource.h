// Plays clips from a scene object: a main clip (Play/Stop/Pause) and fire-and-forget one-shots,
// with volume, pitch, looping, priority and an output mixer group. Every Play, Stop and one-shot
// is written to the trace.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Behaviour {
public:
    static constexpr int DEFAULT_PRIORITY = 128;
    static constexpr int LOWEST_PRIORITY = 256;

    AudioSource() = default;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float v);  // clamped to [0, 1]
    float Pitch() const { return _pitch; }
    void SetPitch(float p);  // clamped to [-3, 3]
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // 0 is the most important, 256 the least; when voices run out the least important yields.
    int Priority() const { return _priority; }
    void SetPriority(int p);
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _output = std::move(group); }

    // Starts the clip from the beginning (restarting it when already playing); one-shots go on.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once beside whatever plays, at volume x volumeScale; it cannot be stopped alone.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);

    // True while the clip or a one-shot sounds, and while the listener's pause holds them;
    // false while this source is paused.
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }
    // Playback position of the clip in seconds.
    float Time() const;
    void SetTime(float seconds);

    // The gain a voice of this source gets: 0 when muted, else volume x scale x group gain.
    float EffectiveVolume(float volumeScale = 1.f) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string DumpSummary() const override;

private:
    friend void RegisterAudioTypes();
    void TraceCall(const char* event, const AudioClip* clip, float volume) const;

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _output;
    float _volume = 1.f;
    float _pitch = 1.f;
    bool _loop = false;
    int _priority = DEFAULT_PRIORITY;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _paused = false;
    float _pendingTime = 0.f;
};

}  // namespace engine
