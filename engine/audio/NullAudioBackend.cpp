/*
 * Keeps a playback position for each voice id and moves it on by frame time, without touching
 * samples. Start adds a map entry, Update advances the entries and removes those that ran out, and
 * being in the map is what counts as playing. Calls with an id that is no longer there do nothing
 * or return 0.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

VoiceId NullAudioBackend::Start(const VoiceParams& params) {
    if (!params.clip) return 0;
    double length = params.clip->LengthSeconds();
    if (length <= 0.0 || params.startTime >= length) return 0;
    VoiceId id = _next++;
    // Id 0 means "no voice", so the counter skips it when it wraps around.
    if (_next == 0) _next = 1;
    // A voice started in this frame begins counting in the next one: the frame's time had
    // already passed when it was started.
    _voices[id] = Voice{length,
                        std::min(params.clip->LoopStartSeconds(), length),
                        std::max(0.0, params.startTime),
                        params.volume,
                        params.pitch,
                        params.loop,
                        false,
                        Time::FrameCount()};
    return id;
}

void NullAudioBackend::SetParams(VoiceId voice, float volume, float pitch, bool loop) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.volume = volume;
    it->second.pitch = pitch;
    it->second.loop = loop;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = paused;
}

void NullAudioBackend::Seek(VoiceId voice, double seconds) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // The end itself is allowed: a voice moved there ends, or loops, at the next Update that
    // advances it.
    it->second.position = std::clamp(seconds, 0.0, it->second.length);
}

double NullAudioBackend::Position(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.0 : it->second.position;
}

float NullAudioBackend::Volume(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0.f : it->second.volume * _listenerVolume;
}

void NullAudioBackend::Update(float unscaledDeltaTime) {
    if (_listenerPaused) return;
    std::uint64_t frame = Time::FrameCount();
    // Ended ids are collected first, because erasing inside the range-for would invalidate its
    // iterator.
    std::vector<VoiceId> ended;
    for (auto& [id, v] : _voices) {
        if (v.paused || v.startFrame == frame) continue;
        // Negative pitch moves forwards too, and at pitch 0 the position stands still, so such a
        // voice does not run out.
        v.position += static_cast<double>(unscaledDeltaTime) * std::fabs(static_cast<double>(v.pitch));
        if (v.position < v.length) continue;
        if (v.loop) {
            const double body = v.length - v.loopStart;
            // The overshoot is kept: with length 10, loop start 4 and position 10.5, fmod(6.5, 6)
            // is 0.5 and the voice goes on at 4.5. An empty loop body would make fmod return NaN,
            // hence the test.
            v.position = body > 0.0 ? v.loopStart + std::fmod(v.position - v.loopStart, body) : v.loopStart;
        }
        else
            ended.push_back(id);
    }
    for (VoiceId id : ended) _voices.erase(id);
}

}  // namespace engine
