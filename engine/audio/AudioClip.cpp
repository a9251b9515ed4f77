/*
 * Keeps a clip's sound as interleaved 16-bit samples, frames times channels of them, and converts
 * floats on the way in and out. The buffer starts silent and SetData overwrites a stretch of it.
 * Handing the samples over frees the buffer but keeps the clip's format, and the next SetData
 * rebuilds it first. New samples or a new loop point raise the version; handing over does not.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : Object(std::move(name)),
      _frames(std::max(0, lengthSamples)),
      _channels(std::clamp(channels, 1, 8)),
      _frequency(std::max(1, frequency)) {
    _pcm.assign(static_cast<size_t>(_frames) * static_cast<size_t>(_channels), 0);
}

std::int16_t AudioClip::ToPcm(float sample) {
    // Clamped to full scale and rounded half away from zero; not a number counts as silence. Plain
    // arithmetic rather than lround: the music's millions of samples convert in a few milliseconds.
    float v = sample * 32768.f;
    // Only NaN differs from itself. It would slip through the clamp below, and converting it to an
    // integer is undefined.
    if (!(v == v)) v = 0.f;
    v = v > 32767.f ? 32767.f : (v < -32768.f ? -32768.f : v);
    // The cast cuts toward zero, so adding half first rounds: 1.0 clamps to 32767, becomes 32767.5
    // and is cut back to 32767.
    return static_cast<std::int16_t>(v >= 0.f ? v + 0.5f : v - 0.5f);
}

std::vector<float> AudioClip::Data() const {
    std::vector<float> samples(_pcm.size());
    std::transform(_pcm.begin(), _pcm.end(), samples.begin(), FromPcm);
    return samples;
}

void AudioClip::SetLoopStart(int frame) {
    _loopStart = std::clamp(frame, 0, std::max(0, _frames - 1));
    ++_version;
}

void AudioClip::HandOverSamples() const {
    _handedOver = true;
    // Swapping with an empty temporary frees the memory, whereas clear() would keep the capacity.
    std::vector<std::int16_t>().swap(_pcm);
}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetFrames) {
    if (offsetFrames < 0 || offsetFrames > _frames) {
        Log::Warning("AudioClip " + Name() + ": SetData offset out of range");
        return false;
    }
    if (_handedOver) {
        // The full size must be back before the room is worked out below; frames not written now
        // stay silent.
        _pcm.assign(static_cast<size_t>(_frames) * static_cast<size_t>(_channels), 0);
        _handedOver = false;
    }
    ++_version;
    // With 100 stereo frames and offset 90, start is 180 and room 20, so 30 samples lose their
    // last 10.
    size_t start = static_cast<size_t>(offsetFrames) * static_cast<size_t>(_channels);
    size_t room = _pcm.size() - start;
    if (interleaved.size() > room)
        Log::Warning("AudioClip " + Name() + ": " + std::to_string(interleaved.size() - room) +
                     " samples past the end dropped");
    std::transform(interleaved.begin(),
                   interleaved.begin() + static_cast<long>(std::min(room, interleaved.size())),
                   _pcm.begin() + static_cast<long>(start), ToPcm);
    return true;
}

}  // namespace engine
