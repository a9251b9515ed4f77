// The two background music loops, written as note patterns for the sequencer.
#pragma once

#include <string>
#include <utility>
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

// Every track as composed, with the name its clip goes by, in the order MakeMusicTracks returns them.
std::vector<std::pair<std::string, MusicSequencer>> ComposeMusicTracks();

std::vector<PcmData> MakeMusicTracks();

}  // namespace BRELLIX::Content
