#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace engine {

bool AudioListener::Pause() {
    return Engine::Get().Service<AudioService>().ListenerPaused();
}
void AudioListener::SetPause(bool paused) {
    Engine::Get().Service<AudioService>().SetListenerPaused(paused);
}
float AudioListener::Volume() {
    return Engine::Get().Service<AudioService>().ListenerVolume();
}
void AudioListener::SetVolume(float volume) {
    Engine::Get().Service<AudioService>().SetListenerVolume(volume);
}

}  // namespace engine
