// Tags the track's scene data uses and the code tests for.
#pragma once

namespace BRELLIX {

struct Tags {
    static constexpr const char* GROUND = "Ground";
};

}  // namespace BRELLIX
