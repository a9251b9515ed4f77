// Writes generated sounds as 16-bit PCM WAV files, for listening to and measuring them outside the game.
#pragma once

#include <string>

#include "game/content/PcmData.h"

namespace BRELLIX::Content {

class WavFile {
public:
    // Returns false when the file cannot be written.
    static bool Write(const std::string& path, const PcmData& pcm);
};

}  // namespace BRELLIX::Content
