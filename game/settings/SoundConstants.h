// Names of the sounds the code plays by name.
#pragma once

namespace BRELLIX {

struct SoundConstants {
    static constexpr const char* Clip_Jump = "Jump";
    static constexpr const char* Clip_Merge = "Merge";
};

}  // namespace BRELLIX
