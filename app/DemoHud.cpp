/*
 * Drives the demo's gauges from game time and the ball's position, and answers the button with a
 * new count and a sound. Setup and SetClickSound hand over the objects; each one is checked before
 * use, so a missing one only leaves its own part still.
 */
#include "app/DemoHud.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace app {

void DemoHud::Setup(engine::Image* ring, engine::Image* bar, engine::Transform* ball,
                    engine::Text* buttonLabel) {
    _ring.Reset(ring);
    _bar.Reset(bar);
    _ball.Reset(ball);
    _label.Reset(buttonLabel);
}

void DemoHud::SetClickSound(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip) {
    _source.Reset(source);
    _click = std::move(clip);
}

void DemoHud::OnButtonClicked() {
    ++_taps;
    if (engine::Text* label = _label.Get()) label->SetText("TAPS " + std::to_string(_taps));
    if (engine::AudioSource* source = _source.Get(); source && _click) source->PlayOneShot(_click);
}

void DemoHud::Update() {
    // The remainder restarts the sweep every 4 seconds: at 5 seconds the ring is 1 / 4 = 0.25
    // full.
    if (engine::Image* ring = _ring.Get())
        ring->SetFillAmount(std::fmod(engine::Time::GameTime(), RING_SECONDS) / RING_SECONDS);
    // A ball at z = 30 fills half of the 60 metres; beyond the end the bar stays full.
    if (engine::Image* bar = _bar.Get(); bar && _ball)
        bar->SetFillAmount(std::clamp(_ball->Position().z / TRACK_METRES, 0.f, 1.f));
}

}  // namespace app
