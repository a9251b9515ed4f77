/*
 * Supplies real time from the injected clock or the steady clock, measured from an origin, and
 * resets the frame values.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Time::RealtimeAsDouble() { return (_clock ? _clock() : SteadySeconds()) - _realOrigin; }
float Time::RealtimeSinceStartup() { return static_cast<float>(RealtimeAsDouble()); }

void Time::SetRealtimeClock(std::function<double()> clock) {
    _clock = std::move(clock);
    // The origin is read from the new clock, so real time restarts at 0; keeping the old origin
    // would mix two clocks.
    _realOrigin = _clock ? _clock() : SteadySeconds();
}

void Time::Reset() {
    _delta = _unscaledDelta = _time = _unscaledTime = _fixedTime = 0.0;
    _fixedDelta = 1.0 / 60.0;
    _timeScale = 1.f;
    _frameCount = 0;
    _inFixed = false;
    _realOrigin = _clock ? _clock() : SteadySeconds();
}

}  // namespace engine
