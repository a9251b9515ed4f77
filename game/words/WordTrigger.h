// A word gate on the track: announces its word when shown, plays the word check when the player
// ball enters, and (with `_onExit`) opens the next word section when the ball leaves.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "game/core/StaticEvent.h"

namespace BRELLIX {

class WordTrigger : public engine::Behaviour {
public:
    engine::Event<const std::string&> OnWordChanged = EventWithEmptyHandler<const std::string&>();

    void Start() override;
    void OnValidate() override { ToUpperCase(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Level-data hook: the word is always kept in capitals.
    void ToUpperCase();

    const std::string& Word() const { return _word; }
    bool OnExit() const { return _onExit; }

    static void Reflect(engine::TypeBuilder<WordTrigger>& t);

private:
    std::string _word;
    bool _onExit = false;
};

}  // namespace BRELLIX
