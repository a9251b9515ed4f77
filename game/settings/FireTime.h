// A delay for a local notification, in seconds, minutes and hours (fractions allowed).
#pragma once

#include "engine/data/Registry.h"
#include "game/util/DateTime.h"

namespace BRELLIX {

struct FireTime {
    double delaySeconds = 0.0;
    double delayMinutes = 0.0;
    double delayHours = 0.0;

    // The current local date and time advanced by the three delays.
    DateTime Delay() const;

    static void Reflect(engine::RecordBuilder<FireTime>& r) {
        r.Field("delaySeconds", &FireTime::delaySeconds)
            .Field("delayMinutes", &FireTime::delayMinutes)
            .Field("delayHours", &FireTime::delayHours);
    }
};

}  // namespace BRELLIX
