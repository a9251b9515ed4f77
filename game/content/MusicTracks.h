// The two background music loops, written as note patterns for the sequencer.
#pragma once

#include <vector>

#include "game/content/MusicSequencer.h"
#include "game/content/PcmData.h"

namespace BRELLIX::Content {

// "MusicRunner": upbeat, 128 BPM, 16 bars in A minor (exactly 30 s): a 4-bar intro, then 12 bars that
// loop.
MusicSequencer ComposeRunnerTheme();
// "MusicBreeze": laid back, 96 BPM, 12 bars of seventh chords (exactly 30 s): a 4-bar intro, then 8
// bars that loop.
MusicSequencer ComposeBreezeTheme();

std::vector<PcmData> MakeMusicTracks();

}  // namespace BRELLIX::Content
