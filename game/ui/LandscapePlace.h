// Where a piece of the HUD stands on a wide screen, when the portrait place does not suit it: the
// power meter, bottom centre on a phone, would stand over the cannon in a landscape window, and the
// joystick's resting ring over the ball. On a wide screen the piece takes the anchor, pivot, position
// and scale given here; on a tall one it goes back to those it was made with.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class LandscapePlace : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

    static void Reflect(engine::TypeBuilder<LandscapePlace>& t);

private:
    struct Place {
        engine::Vector2 anchor, pivot, position;
        float scale = 1.f;
    };
    void Apply();
    void Put(const Place& place);

    engine::Vector2 _anchor{0.5f, 0.f};
    engine::Vector2 _pivot{0.5f, 0.f};
    engine::Vector2 _position;
    float _scale = 1.f;

    Place _portrait;
    bool _known = false;
    int _applied = -1;  // the orientation last put: 0 tall, 1 wide
};

}  // namespace BRELLIX
