// Perceived loudness of a generated sound, measured the way broadcast meters do it: K-weighting (a high
// shelf for the head's effect plus a low cut), mean square over 400 ms blocks that overlap by three
// quarters, an absolute gate at −70 LUFS and a relative gate 10 LU under the ungated level. The mix
// levels every effect and both music tracks by this number instead of by their peaks.
#pragma once

#include <vector>

namespace BRELLIX::Content::Loudness {

// One second-order section, normalised so that a0 = 1.
struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The K-weighting's first stage, a +4 dB high shelf around 1.7 kHz, at `rate` Hz.
Biquad ShelfStage(double rate);
// Its second stage, a high-pass around 38 Hz.
Biquad HighPassStage(double rate);

// Integrated loudness in LUFS of mono samples at `rate` Hz; −∞ (as a large negative number) for
// silence. A sound shorter than one block is measured as one block padded with silence, which is how a
// short one-shot reaches the ear in a game. `loops` measures the clip as it sounds repeating: the
// filters are run over its end before measuring, so its start hears what precedes it.
double IntegratedLufs(const std::vector<float>& samples, int rate, bool loops = false);

inline constexpr double SILENT = -200.0;

// The mix, in LUFS of the clips as generated. Every effect sits at one loudness; the scene plays them
// at volumes from 0.8 to 1 (−2 to 0 dB). The music is generated 3 LU under them and the scene plays it
// at half volume (−6 dB), which leaves it about 8 LU under the effects it accompanies.
inline constexpr float EFFECT_LUFS = -20.f;
inline constexpr float MUSIC_LUFS = -23.f;

// Scales `samples` to `lufs`, but never past a peak of `peakCeilingDbfs`; returns the level reached.
double LevelTo(std::vector<float>& samples, int rate, float lufs, float peakCeilingDbfs = -1.5f,
               bool loops = false);

}  // namespace BRELLIX::Content::Loudness
