// One named sound effect of the audio manager, with the source built for it at start-up.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

struct Sound {
    std::string _name;
    std::shared_ptr<engine::AudioClip> _clip;
    bool _isAmplified = false;
    float _volume = 1.f;
    float _pitch = 1.f;
    engine::Ref<engine::AudioSource> _source;

    static void Reflect(engine::RecordBuilder<Sound>& r) {
        r.Field("_name", &Sound::_name)
            .Field("_clip", &Sound::_clip)
            .Field("_isAmplified", &Sound::_isAmplified)
            .Field("_volume", &Sound::_volume)
            .Field("_pitch", &Sound::_pitch);
    }
};

}  // namespace BRELLIX
