// Text of one local notification, kept in the settings asset.
#pragma once

#include <string>

#include "engine/data/Registry.h"

namespace BRELLIX {

struct Notification {
    std::string title;
    std::string message;

    static void Reflect(engine::RecordBuilder<Notification>& r) {
        r.Field("title", &Notification::title).Field("message", &Notification::message);
    }
};

}  // namespace BRELLIX
