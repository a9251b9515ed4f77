// Starts one randomly chosen background track, looping, when a game starts.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class Music : public engine::Behaviour {
public:
    static constexpr int MUSIC_PRIORITY = 256;

    void OnEnable() override;
    void OnDestroy() override;
    void AddMusicOnGameStart();
    void StopMusic();

    // Null until a game start has added the source.
    engine::AudioSource* Source() const { return _source.Get(); }

    static void Reflect(engine::TypeBuilder<Music>& t);

private:
    // Read once, when the source is set up; a later change does not reach a track already playing.
    float _volume = 1.f;
    // May be empty, in which case a game start adds no source.
    std::vector<std::shared_ptr<engine::AudioClip>> _bgMusic;
    // Created at run time, so it is not among the reflected fields.
    engine::Ref<engine::AudioSource> _source;
};

}  // namespace BRELLIX
