// The click every button of the game makes: plays the audio source's clip on this object as a
// one-shot whenever any button is pressed, so buttons need nothing of their own in the scene data.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace BRELLIX {

class ButtonClickSound : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAnyClicked(engine::Button& button);

    int Played() const { return _played; }

    static void Reflect(engine::TypeBuilder<ButtonClickSound>& t);

private:
    bool _subscribed = false;
    int _played = 0;
};

}  // namespace BRELLIX
