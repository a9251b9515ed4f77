// The sound device: OpenAL Soft voices behind AudioBackend. Each voice is one AL source of a fixed
// pool (at least 32 where the device allows), fed from a buffer per clip made on first use. Gains
// above 1 pass through (mixer groups amplify). When the device goes away mid-run the backend says
// so once and carries on as the null backend, so the game's timing does not change.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/backends/openal/VoiceAllocator.h"

namespace engine::al {

class OpenAlBackend : public AudioBackend {
public:
    static constexpr int WANTED_VOICES = 32;
    // The loudest a voice may be made: +24 dB over the clip.
    static constexpr float MAX_GAIN = 16.f;

    // The default output device; null with `error` set when there is none.
    static std::unique_ptr<OpenAlBackend> OpenDevice(std::string& error);
    // A device that mixes only when asked (ALC_SOFT_loopback), for deterministic tests: stereo
    // float at `sampleRate`. Null when the extension is missing.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlBackend() override;

    int MaxVoices() const override;
    VoiceId Start(const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetParams(VoiceId voice, float volume, float pitch, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Seek(VoiceId voice, double seconds) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void SetListenerPaused(bool paused) override;
    void SetListenerVolume(float volume) override;
    void Update(float unscaledDeltaTime) override;

    // Loopback only: mixes `frames` stereo frames into `out` (2 floats a frame).
    void Render(float* out, int frames);
    bool IsLoopback() const { return _loopback; }
    // True once the device was lost and the backend went silent.
    bool IsLost() const { return _lost; }
    // For tests: behave as if the device had just been unplugged.
    void SimulateDeviceLoss() { _simulateLoss = true; }
    std::string DeviceName() const;

private:
    OpenAlBackend() = default;
    bool Init(ALCdevice* device, const ALCint* attributes, bool loopback, std::string& error);
    ALuint BufferFor(const AudioClip& clip);
    void Lose(const std::string& why);
    ALuint SourceOf(VoiceId voice) const;

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    bool _loopback = false;
    bool _lost = false;
    bool _simulateLoss = false;
    bool _listenerPaused = false;
    float _listenerVolume = 1.f;
    std::vector<ALuint> _sources;
    std::vector<bool> _voicePaused;
    std::unique_ptr<VoiceAllocator> _allocator;
    struct ClipBuffer {
        ALuint buffer;
        std::uint64_t version;  // the clip's, when copied
    };
    std::unordered_map<int, ClipBuffer> _buffers;
    std::unique_ptr<NullAudioBackend> _fallback;
    LPALCRENDERSAMPLESSOFT _renderSamples = nullptr;
};

}  // namespace engine::al
