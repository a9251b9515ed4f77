/*
 * Builds one child audio source for each configured sound, then plays and stops them by name.
 * OnAwake also looks up the merge sound and keeps its index, through which IncreasePitch and
 * ResetPitch raise its pitch and bring it back to 1. A negative index means there is no merge
 * sound, and both then change no source.
 */
#include "game/settings/AudioManager.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/settings/SoundConstants.h"
#include "game/util/Helper.h"

namespace BRELLIX {

void AudioManager::OnAwake() {
    for (Sound& sound : _sounds) {
        // A sound without a clip still gets a holder, only with an empty name.
        auto* holder = engine::GameObject::Create(sound._clip ? sound._clip->Name() : std::string(), transform());
        auto* source = holder->AddComponent<engine::AudioSource>();
        sound._source = source;
        source->SetClip(sound._clip);
        source->SetVolume(sound._volume);
        source->SetPitch(sound._pitch);
        if (sound._isAmplified) source->SetOutputAudioMixerGroup(_mixer);
    }
    for (std::size_t i = 0; i < _sounds.size(); ++i)
        if (_sounds[i]._name == SoundConstants::Clip_Merge) {
            _mergeIndex = static_cast<int>(i);
            break;
        }
}

// The first entry with the name wins; a later duplicate cannot be reached by name.
Sound* AudioManager::Find(const std::string& name) {
    for (Sound& sound : _sounds)
        if (sound._name == name) return &sound;
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    if (Sound* sound = Find(name); sound && sound->_source) sound->_source->Play();
}

void AudioManager::Stop(const std::string& name) {
    if (Sound* sound = Find(name); sound && sound->_source) sound->_source->Stop();
}

void AudioManager::IncreasePitch() {
    // Cancelling the pending reset first makes the delay count from the latest call, so an earlier
    // timer cannot end a run that is still going.
    CancelInvoke("ResetPitch");
    Invoke("ResetPitch", RESET_DELAY, [this] { ResetPitch(); });
    ++_count;
    // Only each third call raises the pitch: starting from 1.0, calls 3, 6 and 9 give about 1.1,
    // 1.2 and 1.3, and the clamp holds it at 2 from about call 30.
    if (_count % 3 != 0 || _mergeIndex < 0) return;
    auto& source = _sounds[static_cast<std::size_t>(_mergeIndex)]._source;
    if (source) source->SetPitch(std::clamp(source->Pitch() + PITCH_STEP, 1.f, 2.f));
}

void AudioManager::ResetPitch() {
    _count = 0;
    if (_mergeIndex < 0) return;
    auto& source = _sounds[static_cast<std::size_t>(_mergeIndex)]._source;
    if (source) source->SetPitch(1.f);
}

std::shared_ptr<engine::AudioClip> AudioManager::GetRandomHitClip() const {
    if (_ballHitClips.empty()) return nullptr;
    // Relies on RandomInt leaving out its upper end: with three clips the index must be 0 to 2.
    return _ballHitClips[static_cast<std::size_t>(Helper::RandomInt(0, static_cast<int>(_ballHitClips.size())))];
}

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Field("_dontDestroyOnLoad", &AudioManager::_dontDestroyOnLoad)
        .Field("_mixer", &AudioManager::_mixer)
        .Field("_ballHitClips", &AudioManager::_ballHitClips)
        .Field("_sounds", &AudioManager::_sounds)
        .Method("Play", &AudioManager::Play)
        .Method("Stop", &AudioManager::Stop)
        .Method("IncreasePitch", &AudioManager::IncreasePitch)
        .Method("ResetPitch", &AudioManager::ResetPitch);
}

}  // namespace BRELLIX
