/*
 * Subscribes to the coin animator's arrival event and plays the clip for each arrival that is not
 * too close to the last one played.
 */
#include "game/economy/CoinArrivalSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "game/economy/CoinAnimator.h"

namespace BRELLIX {

void CoinArrivalSound::Start() {
    // Subscribed once every manager has woken: the animator registers itself in its Awake.
    if (CoinAnimator* animator = CoinAnimator::Instance()) {
        _animator = animator;
        animator->CoinArrived.Subscribe(this, &CoinArrivalSound::OnCoinArrived);
    }
}

void CoinArrivalSound::OnDestroy() {
    // Uses the animator remembered in Start, not Instance(), so the unsubscribe reaches the object
    // that was subscribed to.
    if (CoinAnimator* animator = _animator.Get())
        animator->CoinArrived.Unsubscribe(this, &CoinArrivalSound::OnCoinArrived);
}

void CoinArrivalSound::OnCoinArrived() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || !source->Clip() || !IsActiveAndEnabled()) return;
    const double now = engine::Time::UnscaledTimeAsDouble();
    // The gap runs from the last sound played, not the last arrival: at 1.00, 1.05 and 1.07
    // seconds with 0.06, the first and third play. The negative start value lets the first
    // through.
    if (_lastPlayed >= 0.0 && now - _lastPlayed < static_cast<double>(_minInterval)) return;
    _lastPlayed = now;
    ++_played;
    source->PlayOneShot(source->Clip());
}

void CoinArrivalSound::Reflect(engine::TypeBuilder<CoinArrivalSound>& t) {
    t.Field("_minInterval", &CoinArrivalSound::_minInterval);
}

}  // namespace BRELLIX
