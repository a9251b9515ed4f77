// Names of the input axes the game reads.
#pragma once

namespace BRELLIX {

struct Axis {
    static constexpr const char* HORIZONTAL = "Horizontal";
};

}  // namespace BRELLIX
