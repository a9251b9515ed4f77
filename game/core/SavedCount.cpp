/*
 * Reads a saved number whatever form it was stored in, and adds to such numbers without wrapping.
 * Read tries an integer, then a float, then text, and settles on 0 when none fits. Add sums in 64
 * bits and cuts the result to the int range. Neither writes to the store, so the caller has to
 * save what it gets back.
 */
#include "game/core/SavedCount.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace BRELLIX {

namespace {

// The limits are tested before the cast, since converting a floating value outside the int range
// is undefined behaviour.
int Clamp(long double v) {
    if (v >= static_cast<long double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<long double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A decimal integer as text, possibly beyond the int range (then cut), or nothing.
bool ParseInteger(std::string_view text, int& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Refuses leftovers, so 12 passes but 12abc and 12.5 do not. An overlong number still passes,
    // because from_chars consumes its digits even when the value is out of range, and the sign
    // then picks the limit.
    if (end != text.data() + text.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        out = text.front() == '-' ? INT_MIN : INT_MAX;
        return true;
    }
    if (ec != std::errc()) return false;
    out = Clamp(static_cast<long double>(v));
    return true;
}

}  // namespace

int SavedCount::Read(std::string_view key) {
    using engine::PlayerPrefs;
    if (!PlayerPrefs::HasKey(key)) return 0;
    const int asInt = PlayerPrefs::GetInt(key, 0);
    // Two defaults expose a non-integer entry: a real integer reads the same both times, while a
    // fallback gives 0 and then 1.
    if (asInt == PlayerPrefs::GetInt(key, 1)) return asInt;

    // Not an integer entry: take what number it holds rather than lose the player's progress.
    int value = 0;
    std::string shown;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN serves as the default, so getting it back means there is no usable float and the text is
    // tried.
    const float asFloat = PlayerPrefs::GetFloat(key, nan);
    if (!std::isnan(asFloat)) {
        shown = std::to_string(asFloat);
        // Drops the fraction, so 7.9 gives 7 and -7.9 gives -7; an infinity gives 0.
        value = std::isfinite(asFloat) ? Clamp(std::trunc(static_cast<long double>(asFloat))) : 0;
    } else {
        const std::string text = PlayerPrefs::GetString(key, "");
        shown = "\"" + text + "\"";
        if (!ParseInteger(text, value)) value = 0;
    }
    engine::Log::Warning("Saved value " + std::string(key) + " is not an integer (" + shown + "); using " +
                         std::to_string(value));
    return value;
}

int SavedCount::Add(std::string_view key, int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    const int result = Clamp(static_cast<long double>(sum));
    // Differs only after a cut: 2147483647 + 1 is 2147483648 in 64 bits and comes back as
    // 2147483647.
    if (result != sum)
        engine::Log::Warning("Saved value " + std::string(key) + " cannot go past " + std::to_string(result) +
                             ": " + std::to_string(value) + " + " + std::to_string(amount) + " is kept at " +
                             std::to_string(result));
    return result;
}

}  // namespace BRELLIX
