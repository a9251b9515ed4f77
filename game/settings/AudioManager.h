// Owns the named sound effects: one source per sound, play and stop by name, the merge sound's
// pitch that climbs while letters come in quick succession, and random ball-hit clips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "game/core/Singleton.h"
#include "game/settings/Sound.h"

namespace BRELLIX {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr float PITCH_STEP = 0.1f;
    static constexpr float RESET_DELAY = 1.f;

    void Play(const std::string& name);
    void Stop(const std::string& name);
    void IncreasePitch();
    void ResetPitch();
    // A clip drawn from the hit clips; null when there are none.
    std::shared_ptr<engine::AudioClip> GetRandomHitClip() const;

    int Count() const { return _count; }
    const Sound* MergeSound() const { return _mergeIndex < 0 ? nullptr : &_sounds[static_cast<std::size_t>(_mergeIndex)]; }
    const std::vector<Sound>& Sounds() const { return _sounds; }

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

protected:
    void OnAwake() override;

private:
    Sound* Find(const std::string& name);

    std::shared_ptr<engine::AudioMixerGroup> _mixer;
    std::vector<std::shared_ptr<engine::AudioClip>> _ballHitClips;
    std::vector<Sound> _sounds;
    // The sound named "Merge", as an index into _sounds (the list never changes after start-up).
    int _mergeIndex = -1;
    int _count = 0;
};

}  // namespace BRELLIX
