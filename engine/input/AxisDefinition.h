// How a named axis is fed: a pair of key lists for −1 and +1 and an optional gamepad stick axis.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AxisDefinition {
    std::string name;
    std::vector<std::string> negativeKeys;
    std::vector<std::string> positiveKeys;
    std::string gamepadAxis;      // e.g. "LeftStickX"; empty for none
    float gamepadDeadZone = 0.19f;  // stick noise below this reads as 0
};

}  // namespace engine
