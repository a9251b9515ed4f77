// Keeps the demo's gauges moving so the UI's fills can be seen at work: a ring that sweeps once every
// few seconds, a bar that shows how far down the track the ball is, and a tap counter on the button.
#pragma once

#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
class AudioSource;
class AudioClip;
}  // namespace engine

namespace app {

class DemoHud : public engine::Behaviour {
public:
    static constexpr float RING_SECONDS = 4.f;
    static constexpr float TRACK_METRES = 60.f;

    void Setup(engine::Image* ring, engine::Image* bar, engine::Transform* ball, engine::Text* buttonLabel);
    void SetClickSound(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> clip);
    // The start button's reaction: counts the taps on its label and clicks.
    void OnButtonClicked();
    int Taps() const { return _taps; }

    void Update() override;

private:
    engine::Ref<engine::Image> _ring;
    engine::Ref<engine::Image> _bar;
    engine::Ref<engine::Transform> _ball;
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::AudioSource> _source;
    std::shared_ptr<engine::AudioClip> _click;
    int _taps = 0;
};

}  // namespace app
