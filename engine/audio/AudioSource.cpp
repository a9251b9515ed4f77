/*
 * Turns the calls on a scene component into requests to the engine's AudioService, which holds the
 * voices; the source keeps settings, a pause flag and a start position for later. Play and
 * PlayOneShot trace the call first, so refused calls show up in the trace too, then ask for a
 * voice if the source is active. Stop, OnDisable and OnDestroy give up the voices. Those three and
 * the queries for time and playing check that an engine exists and otherwise use local state
 * alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
AudioService& Audio() {
    return Engine::Get().Service<AudioService>();
}
}  // namespace

void AudioSource::SetVolume(float v) {
    _volume = std::clamp(v, 0.f, 1.f);
}
void AudioSource::SetPitch(float p) {
    _pitch = std::clamp(p, -3.f, 3.f);
}
void AudioSource::SetPriority(int p) {
    _priority = std::clamp(p, 0, LOWEST_PRIORITY);
}

float AudioSource::EffectiveVolume(float volumeScale) const {
    if (_mute) return 0.f;
    // The scale has a floor of 0 but no ceiling, so the gain can pass 1: volume 0.5 with scale 4
    // gives 2.
    float gain = _volume * std::max(0.f, volumeScale);
    if (_output) gain *= _output->Volume();
    return gain;
}

void AudioSource::TraceCall(const char* event, const AudioClip* clip, float volume) const {
    Trace::Write(TraceKind::audio, {{"event", event},
                                    {"clip", clip ? TraceValue(clip->Name()) : TraceValue(nullptr)},
                                    {"pitch", _pitch},
                                    {"volume", volume},
                                    {"source", gameObject() ? gameObject()->Name() : std::string()}});
}

void AudioSource::Play() {
    TraceCall("play", _clip.get(), EffectiveVolume());
    // A pause is lifted even if the source then turns out to be disabled and nothing new starts.
    if (_paused && Engine::Exists()) Audio().SetPaused(*this, false);
    _paused = false;
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + (gameObject() ? gameObject()->Name() : "") +
                     ")");
        return;
    }
    // The stored position is used up by one start: after SetTime(2) on a silent source, the next
    // Play begins at 2 seconds and the one after it at 0. A Play refused above leaves it in place.
    double start = _pendingTime;
    _pendingTime = 0.f;
    if (!_clip) {
        Audio().Start(*this, nullptr, false, 1.f);
        return;
    }
    Audio().Start(*this, _clip, false, 1.f, start);
}

void AudioSource::Stop() {
    TraceCall("stop", _clip.get(), EffectiveVolume());
    _paused = false;
    _pendingTime = 0.f;
    if (Engine::Exists()) Audio().StopAll(*this);
}

void AudioSource::Pause() {
    if (_paused) return;
    _paused = true;
    Audio().SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    Audio().SetPaused(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    TraceCall("oneshot", clip.get(), EffectiveVolume(volumeScale));
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source (" + (gameObject() ? gameObject()->Name() : "") +
                     ")");
        return;
    }
    Audio().Start(*this, std::move(clip), true, volumeScale);
}

bool AudioSource::IsPlaying() const {
    if (_paused || !Engine::Exists()) return false;
    return Audio().IsPlaying(*this);
}

float AudioSource::Time() const {
    // Asks the service and not this class's IsPlaying, which is false during a pause; the pause
    // flag alone must not switch the answer to _pendingTime.
    if (!Engine::Exists() || !Audio().IsPlaying(*this)) return _pendingTime;
    return static_cast<float>(Audio().MainPosition(*this));
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(0.f, seconds);
    if (Engine::Exists() && Audio().IsPlaying(*this))
        Audio().SeekMain(*this, seconds);
    else
        _pendingTime = seconds;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    // Clears the pause so that it does not carry over to the next enable; unlike Stop, this keeps
    // _pendingTime.
    _paused = false;
    if (Engine::Exists()) Audio().StopAll(*this);
}

void AudioSource::OnDestroy() {
    if (Engine::Exists()) Audio().StopAll(*this);
}

std::string AudioSource::DumpSummary() const {
    std::string s = _clip ? "clip " + _clip->Name() : "no clip";
    if (IsPlaying()) s += ", playing";
    return s;
}

}  // namespace engine
