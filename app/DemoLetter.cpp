/*
 * Bobs a letter and offers it to the word once the ball is within reach. An accepted letter
 * deactivates its object and a refused one sets a flag, so either way it is offered only once.
 */
#include "app/DemoLetter.h"

#include <cmath>

#include "app/DemoWord.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace app {

void DemoLetter::Setup(char letter, engine::Transform* ball, DemoWord* word) {
    _letter = letter;
    _ball = ball;
    _word = word;
    // The bobbing swings around this height, so the letter must be in its place before Setup is
    // called.
    _baseY = transform()->LocalPosition().y;
}

void DemoLetter::Update() {
    engine::Vector3 p = transform()->LocalPosition();
    p.y = _baseY + 0.1f * std::sin(engine::Time::GameTime() * 4.f);
    transform()->SetLocalPosition(p);
    // Comes after the bobbing, so a refused letter goes on moving.
    if (_refused || !_ball || !_word) return;
    engine::Vector3 b = _ball->Position();
    // Each axis is tested by itself, so the reach is a square, and height does not count.
    if (std::fabs(b.x - p.x) > REACH || std::fabs(b.z - p.z) > REACH) return;
    const std::string letter(1, _letter);
    if (_word->Offer(_letter)) {
        engine::Log::Info("Demo: collected letter " + letter);
        if (_word->IsComplete()) engine::Log::Info("Demo: spelled " + _word->Word());
        gameObject()->SetActive(false);
    } else {
        engine::Log::Info("Demo: letter " + letter + " refused");
        _refused = true;
    }
}

std::string DemoLetter::DumpSummary() const {
    return std::string(1, _letter) + (_refused ? " (refused)" : "");
}

}  // namespace app
