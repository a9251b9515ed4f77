// Per-engine audio state: the backend, the listener (pause, volume) and the book of voices, which
// sources own them and at what priority. It hands out voices, steals the least important one when
// the backend is full, and once a frame refreshes voice parameters and advances the backend.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioService : public Service {
public:
    AudioService();
    ~AudioService() override;

    // Replaces the device (the window build plugs in OpenAL); every sounding voice is dropped.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }

    bool ListenerPaused() const { return _listenerPaused; }
    void SetListenerPaused(bool paused);
    float ListenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    // A voice for `source` playing `clip`: the main voice (replacing the previous one) or a
    // one-shot beside it. Returns 0 when the backend refused or a more important voice kept its slot.
    VoiceId Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot, float volumeScale,
                  double startTime = 0.0);
    void StopAll(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    // Seconds into the main voice's clip; 0 when it is not playing.
    double MainPosition(const AudioSource& source) const;
    void SeekMain(const AudioSource& source, double seconds);
    int VoiceCount() const;

    // The frame's audio step (start of the frame, unscaled time).
    void Step();

private:
    struct Voice {
        VoiceId id;
        Ref<AudioSource> owner;
        const AudioSource* ownerPtr;
        bool oneShot;
        float volumeScale;
        int priority;
        std::uint64_t sequence;
    };
    void Purge();
    void Push(const Voice& v);
    bool MakeRoom(int priority);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<Voice> _voices;
    std::uint64_t _sequence = 0;
    bool _listenerPaused = false;
    float _listenerVolume = 1.f;
    int _phaseToken = 0;
};

}  // namespace engine
