/*
 * Listens to the shared click event of all buttons while enabled and plays this object's clip for
 * each click.
 */
#include "game/ui/ButtonClickSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/ui/Button.h"

namespace BRELLIX {

void ButtonClickSound::OnEnable() {
    if (_subscribed) return;
    engine::Button::AnyClicked.Subscribe(this, &ButtonClickSound::OnAnyClicked);
    _subscribed = true;
}

void ButtonClickSound::OnDisable() {
    if (!_subscribed) return;
    engine::Button::AnyClicked.Unsubscribe(this, &ButtonClickSound::OnAnyClicked);
    _subscribed = false;
}

void ButtonClickSound::OnDestroy() {
    // After OnDisable has run, the flag makes this a no-op; otherwise it ends the subscription,
    // which would outlast the object.
    OnDisable();
}

void ButtonClickSound::OnAnyClicked(engine::Button&) {
    auto* source = GetComponent<engine::AudioSource>();
    // Clicks without a source or clip are not counted in _played.
    if (!source || !source->Clip()) return;
    ++_played;
    source->PlayOneShot(source->Clip());
}

void ButtonClickSound::Reflect(engine::TypeBuilder<ButtonClickSound>&) {}

}  // namespace BRELLIX
