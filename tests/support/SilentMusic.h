// For a test that never plays music: while the object lives, the generated content is made and
// registered with the music silent at its true length and loop point (as a headless run of the
// program makes it), instead of rendering two tracks of samples nothing reads.
#pragma once

#include "game/content/ContentRegistry.h"

namespace testsupport {

class SilentMusic {
public:
    SilentMusic() { BRELLIX::Content::ContentRegistry::SetSilent(true); }
    ~SilentMusic() { BRELLIX::Content::ContentRegistry::SetSilent(false); }
    SilentMusic(const SilentMusic&) = delete;
    SilentMusic& operator=(const SilentMusic&) = delete;
};

}  // namespace testsupport
