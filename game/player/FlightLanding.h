// The landing at the end of the cannon shot, shown before the win screen: the glide ends when the
// flight's time is up and the win screen comes at once, so in the flight's last part the ball sinks
// from its glide height onto the block below it, lands with a gold burst and a bump, and the view
// settles towards it. When the flight ends the ball already rests on the block; nothing of the
// flight's timing or of the order of its events changes.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class FlightLanding : public engine::Behaviour {
public:
    // How long before the end of the flight the ball touches down (or a quarter of a short flight),
    // and how long its sink onto the block takes before that.
    static constexpr float TOUCHDOWN_LEAD = 1.4f;
    static constexpr float SINK_TIME = 0.45f;
    // Gap left between the ball and the block at touchdown, so the contact is made by physics.
    static constexpr float CONTACT_GAP = 0.01f;

    // The shot: the flight ends `flightTime` seconds of game time from now.
    void Begin(float flightTime);
    void FixedUpdate() override;

    bool Landed() const { return _landed; }

    static void Reflect(engine::TypeBuilder<FlightLanding>& t);

private:
    // Height of the ball's centre above whatever ground is under it, or a negative number.
    float HeightAboveGround() const;

    bool _flying = false, _sinking = false, _landed = false;
    double _end = 0.0;
    float _sinkClock = 0.f, _sinkFrom = 0.f;
};

}  // namespace BRELLIX
