#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"

namespace engine {

bool AudioListener::Pause() {
    return Engine::Get().Service<AudioService>().ListenerPaused();
}
void AudioListener::SetPause(bool paused) {
    AudioService& audio = Engine::Get().Service<AudioService>();
    // Traced on a change only, so a run shows exactly when the world fell silent and came back.
    if (audio.ListenerPaused() != paused) Trace::Write(TraceKind::audio, {{"event", "listener"}, {"paused", paused}});
    audio.SetListenerPaused(paused);
}
float AudioListener::Volume() {
    return Engine::Get().Service<AudioService>().ListenerVolume();
}
void AudioListener::SetVolume(float volume) {
    Engine::Get().Service<AudioService>().SetListenerVolume(volume);
}

}  // namespace engine
