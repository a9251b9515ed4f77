// The sound of coins landing in the wallet: plays the audio source's clip on this object as a one-shot
// whenever the coin animator reports an arrival. Coins that land together (the crowd pattern sends
// them all at once) make one sound, not a pile of them.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class CoinAnimator;

class CoinArrivalSound : public engine::Behaviour {
public:
    // Arrivals closer together than this (real seconds) share one sound.
    static constexpr float DEFAULT_MIN_INTERVAL = 0.06f;

    void Start() override;
    void OnDestroy() override;
    void OnCoinArrived();

    int Played() const { return _played; }

    static void Reflect(engine::TypeBuilder<CoinArrivalSound>& t);

private:
    float _minInterval = DEFAULT_MIN_INTERVAL;
    engine::Ref<CoinAnimator> _animator;
    double _lastPlayed = -1.0;
    int _played = 0;
};

}  // namespace BRELLIX
