/*
 * Adds up the three delays in seconds, rounds to whole ticks and offsets the current time; 1.5
 * minutes becomes 90 seconds.
 */
#include "game/settings/FireTime.h"

#include <cmath>

namespace BRELLIX {

DateTime FireTime::Delay() const {
    double seconds = delaySeconds + delayMinutes * 60.0 + delayHours * 3600.0;
    auto ticks = static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(DateTime::TICKS_PER_SECOND)));
    return DateTime::Now().AddTicks(ticks);
}

}  // namespace BRELLIX
