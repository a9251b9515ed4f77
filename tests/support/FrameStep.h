// The headless frame step the whole-game tests advance by: one frame at 60 frames a second.
#pragma once

inline constexpr float DT = 1.f / 60.f;
