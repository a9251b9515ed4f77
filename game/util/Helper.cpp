#include "game/util/Helper.h"

#include "engine/core/Random.h"

namespace BRELLIX {

int Helper::RandomInt(int min, int max) { return engine::Random::Range(min, max); }

float Helper::RandomFloat(float min, float max) { return engine::Random::Range(min, max); }

int Helper::DigitCount(int val) {
    if (val == 0) return 0;
    int count = 0;
    // Dividing the signed value keeps the smallest int in range (its absolute value is not).
    for (;;) {
        ++count;
        if (val >= -9 && val <= 9) return count;
        val /= 10;
    }
}

}  // namespace BRELLIX
