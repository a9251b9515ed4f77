// The game's sound effects, synthesised at start-up. Every one-shot starts and ends at zero, sits at
// the effects' loudness (Loudness::EFFECT_LUFS) and peaks no higher than −1.5 dBFS.
#pragma once

#include <vector>

#include "game/content/PcmData.h"

namespace BRELLIX::Content {

// "Merge": a bright, short blip that stays pleasant when pitched up to 2.0 during a run of letters.
PcmData MakeMergeSound();
// "Jump": a spring being released.
PcmData MakeJumpSound();
// "BallHit1" … "BallHit3": soft rubbery knocks, different in pitch and brightness.
std::vector<PcmData> MakeBallHitSounds();
// "SlotTick": the word slot's tone, played rising by an eighth per slot (pitch 1.125 to 2.0).
PcmData MakeSlotTickSound();
// "StarDing": a bell for each star of a result screen.
PcmData MakeStarDingSound();
// "CoinArrival": two quick rising notes when a coin reaches the wallet.
PcmData MakeCoinArrivalSound();
// "CannonShot": a low boom with a burst of air.
PcmData MakeCannonShotSound();
// "UIClick": a short, dry click for buttons.
PcmData MakeUiClickSound();
// "UnlockFanfare": a rising arpeggio into a held major chord.
PcmData MakeUnlockFanfareSound();

// All of the above, in the order listed.
std::vector<PcmData> MakeSoundEffects();

}  // namespace BRELLIX::Content
