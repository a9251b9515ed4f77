/*
 * Makes the audio components known to the engine's Registry under string names, with AudioSource's
 * settings and playback methods attached. The fields are private and can be reached here because
 * AudioSource names this function as a friend.
 */
#include "engine/audio/Register.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"

namespace engine {

void RegisterAudioTypes() {
    // The playback state, _paused and _pendingTime, is left out: only settings are registered as
    // fields.
    Registry::Add<AudioSource>("AudioSource")
        .Field("_clip", &AudioSource::_clip)
        .Field("_output", &AudioSource::_output)
        .Field("_volume", &AudioSource::_volume)
        .Field("_pitch", &AudioSource::_pitch)
        .Field("_loop", &AudioSource::_loop)
        .Field("_priority", &AudioSource::_priority)
        .Field("_mute", &AudioSource::_mute)
        .Field("_playOnAwake", &AudioSource::_playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
    Registry::Add<AudioListener>("AudioListener");
}

}  // namespace engine
