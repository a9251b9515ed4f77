/*
 * Waits for the game-start event, then adds an audio source to its own object and plays a random
 * track on it. The subscription made in OnEnable ends at the first start or in OnDestroy,
 * whichever comes first, and StopMusic acts on the source that the start created.
 */
#include "game/settings/Music.h"

#include "engine/core/Random.h"
#include "engine/data/Registry.h"
#include "game/core/GameController.h"

namespace BRELLIX {

void Music::OnEnable() { GameController::OnGameStart.Subscribe(this, &Music::AddMusicOnGameStart); }

void Music::OnDestroy() { GameController::OnGameStart.Unsubscribe(this, &Music::AddMusicOnGameStart); }

void Music::AddMusicOnGameStart() {
    // Unsubscribing first makes this a one-shot, so a second game start does not layer another
    // source over the first.
    GameController::OnGameStart.Unsubscribe(this, &Music::AddMusicOnGameStart);
    if (_bgMusic.empty()) return;
    int index = engine::Random::Range(0, static_cast<int>(_bgMusic.size()));
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    _source = source;
    source->SetClip(_bgMusic[static_cast<std::size_t>(index)]);
    source->SetLoop(true);
    source->SetPriority(MUSIC_PRIORITY);
    source->SetVolume(_volume);
    source->Play();
}

void Music::StopMusic() {
    // There is no source before a game start, or when the track list is empty.
    if (_source) _source->Stop();
}

void Music::Reflect(engine::TypeBuilder<Music>& t) {
    t.Field("_volume", &Music::_volume).Field("_bgMusic", &Music::_bgMusic).Method("StopMusic", &Music::StopMusic);
}

}  // namespace BRELLIX
