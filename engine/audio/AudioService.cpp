/*
 * Keeps the list of voices that ties each AudioSource to the ids its backend gave out. Start adds
 * an entry, making room for it when the backend is full, and Step refreshes all entries once a
 * frame and drops the finished ones. The calls that take a source find its entries by owner
 * pointer, and most of them tell the one main voice from the one-shots. Listener pause and volume
 * are stored here too, so they carry over to a new backend.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"

namespace engine {

AudioService::AudioService() : _backend(std::make_unique<NullAudioBackend>()) {
    // First in the frame: a voice's time is the real time that passed since it started, and a
    // clip that ended during the last frame reads as ended in this frame's Start and Update.
    _phaseToken = Engine::Get().AddPhase(Phase::Input, [this] { Step(); });
}

AudioService::~AudioService() {
    // At shutdown the engine may already be gone, and the phase with it.
    if (Engine::Exists()) Engine::Get().RemovePhase(_phaseToken);
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The ids mean something only to the backend that issued them, so its voices are stopped and
    // forgotten before it is replaced. Nothing is restarted on the new one.
    for (const Voice& v : _voices) _backend->Stop(v.id);
    _voices.clear();
    _backend = std::move(backend);
    _backend->SetListenerPaused(_listenerPaused);
    _backend->SetListenerVolume(_listenerVolume);
}

void AudioService::SetListenerPaused(bool paused) {
    _listenerPaused = paused;
    _backend->SetListenerPaused(paused);
}

void AudioService::SetListenerVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.f, 1.f);
    _backend->SetListenerVolume(_listenerVolume);
}

void AudioService::Purge() {
    std::erase_if(_voices, [this](const Voice& v) {
        // A voice stays only while its source is alive and the backend still plays it; a paused
        // voice counts as playing.
        if (v.owner && _backend->IsPlaying(v.id)) return false;
        _backend->Stop(v.id);
        return true;
    });
}

// A higher number means less important. With voices at 64, 128 (sequence 5) and 128 (sequence 9),
// the victim is sequence 5: a newcomer at 128 takes its place, while one at 200 is refused.
bool AudioService::MakeRoom(int priority) {
    if (static_cast<int>(_voices.size()) < _backend->MaxVoices()) return true;
    // The least important voice yields; among equals the oldest. A newcomer of equal importance
    // wins, since the newest sound is usually the one that matters.
    auto victim = std::max_element(_voices.begin(), _voices.end(), [](const Voice& a, const Voice& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.sequence > b.sequence;
    });
    if (victim == _voices.end() || victim->priority < priority) return false;
    _backend->Stop(victim->id);
    _voices.erase(victim);
    return true;
}

VoiceId AudioService::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                            float volumeScale, double startTime) {
    // A source has one main voice, so a new one replaces it, while one-shots pile up. This comes
    // before the clip check, so starting with no clip still stops the old main voice.
    if (!oneShot) {
        std::erase_if(_voices, [&](const Voice& v) {
            if (v.ownerPtr != &source || v.oneShot) return false;
            _backend->Stop(v.id);
            return true;
        });
    }
    if (!clip) return 0;
    // Ended voices go first, so they do not cost a live one its place.
    Purge();
    if (!MakeRoom(source.Priority())) return 0;
    VoiceParams params;
    params.clip = clip;
    params.volume = source.EffectiveVolume(volumeScale);
    params.pitch = source.Pitch();
    params.loop = !oneShot && source.Loop();
    params.startTime = startTime;
    params.priority = source.Priority();
    VoiceId id = _backend->Start(params);
    if (id == 0) return 0;
    // Only after a successful start, since until then the backend may still need the samples.
    if (_handOverSamples) clip->HandOverSamples();
    // The Ref tells whether the source still exists; the raw pointer is only compared, never
    // followed.
    _voices.push_back(
        {id, Ref<AudioSource>(&source), &source, oneShot, volumeScale, source.Priority(), ++_sequence});
    return id;
}

void AudioService::StopAll(const AudioSource& source) {
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.ownerPtr != &source) return false;
        _backend->Stop(v.id);
        return true;
    });
}

void AudioService::SetPaused(const AudioSource& source, bool paused) {
    for (const Voice& v : _voices)
        if (v.ownerPtr == &source) _backend->SetPaused(v.id, paused);
}

bool AudioService::IsPlaying(const AudioSource& source) const {
    for (const Voice& v : _voices)
        if (v.ownerPtr == &source && _backend->IsPlaying(v.id)) return true;
    return false;
}

double AudioService::MainPosition(const AudioSource& source) const {
    for (const Voice& v : _voices)
        if (v.ownerPtr == &source && !v.oneShot) return _backend->Position(v.id);
    return 0.0;
}

void AudioService::SeekMain(const AudioSource& source, double seconds) {
    for (const Voice& v : _voices)
        if (v.ownerPtr == &source && !v.oneShot) _backend->Seek(v.id, seconds);
}

// Asks the backend about each entry, because an ended voice stays listed until the next Purge.
int AudioService::VoiceCount() const {
    int n = 0;
    for (const Voice& v : _voices)
        if (_backend->IsPlaying(v.id)) ++n;
    return n;
}

void AudioService::Push(const Voice& v) {
    const AudioSource* s = v.owner.Get();
    if (!s) return;
    // The scale saved at the start is applied again, so a one-shot follows its source's volume
    // without losing its own level. One-shots do not loop even when the source does.
    _backend->SetParams(v.id, s->EffectiveVolume(v.volumeScale), s->Pitch(), !v.oneShot && s->Loop());
}

// Settings are pushed before the update so that the elapsed time is played with this frame's pitch
// and loop. The second Purge drops voices that ended in that update.
void AudioService::Step() {
    Purge();
    for (const Voice& v : _voices) Push(v);
    _backend->Update(Time::UnscaledDeltaTime());
    Purge();
}

}  // namespace engine
