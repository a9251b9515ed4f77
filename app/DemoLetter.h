// A letter ball of the demo: bobs on its lane and, when the ball reaches it, gives its letter to the
// word (and disappears) or, when the word does not need it, is refused and stays as an obstacle.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace app {

class DemoWord;

class DemoLetter : public engine::Behaviour {
public:
    static constexpr float REACH = 0.6f;  // metres, along x and z

    void Setup(char letter, engine::Transform* ball, DemoWord* word);
    char Letter() const { return _letter; }
    bool IsRefused() const { return _refused; }

    void Update() override;
    std::string DumpSummary() const override;

private:
    char _letter = 'A';
    bool _refused = false;
    float _baseY = 0.f;
    engine::Ref<engine::Transform> _ball;
    engine::Ref<DemoWord> _word;
};

}  // namespace app
