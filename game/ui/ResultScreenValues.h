// What the two result screens (level complete and victory) share: the praise for each star count
// and how a star and the praise pop in.
#pragma once

namespace BRELLIX::ResultScreen {

inline constexpr const char* PRAISE[] = {"NICE !", "GREAT !", "PERFECT !"};
inline constexpr float STAR_POP = 1.f;
inline constexpr float STAR_POP_SECONDS = 0.5f;
// The praise tilts by a random whole number of degrees in [TILT_MIN, TILT_MAX_EXCLUSIVE).
inline constexpr int TILT_MIN = -10;
inline constexpr int TILT_MAX_EXCLUSIVE = 10;

}  // namespace BRELLIX::ResultScreen
