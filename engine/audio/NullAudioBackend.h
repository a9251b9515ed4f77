// A silent device that plays voices in time: a voice lasts its clip's length divided by |pitch|
// of unscaled time, loops never end (they go on from the clip's loop start), and the listener's
// pause holds them. Headless runs and tests
// use it, so game logic that waits on IsPlaying behaves as it would with sound.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(int maxVoices = 32) : _maxVoices(maxVoices) {}

    int MaxVoices() const override { return _maxVoices; }
    VoiceId Start(const VoiceParams& params) override;
    void Stop(VoiceId voice) override { _voices.erase(voice); }
    bool ReadsSamples() const override { return false; }
    void SetParams(VoiceId voice, float volume, float pitch, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsPlaying(VoiceId voice) const override { return _voices.count(voice) != 0; }
    double Position(VoiceId voice) const override;
    void SetListenerPaused(bool paused) override { _listenerPaused = paused; }
    void SetListenerVolume(float volume) override { _listenerVolume = volume; }
    void Update(float unscaledDeltaTime) override;

    // For tests: what a voice would sound at.
    float Volume(VoiceId voice) const;
    float ListenerVolume() const { return _listenerVolume; }
    int SoundingCount() const { return static_cast<int>(_voices.size()); }

private:
    struct Voice {
        double length;
        double loopStart;
        double position;
        float volume;
        float pitch;
        bool loop;
        bool paused = false;
        std::uint64_t startFrame;
    };
    int _maxVoices;
    std::unordered_map<VoiceId, Voice> _voices;
    VoiceId _next = 1;
    bool _listenerPaused = false;
    float _listenerVolume = 1.f;
};

}  // namespace engine
