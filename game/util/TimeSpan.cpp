/*
 * Converts between a signed 64-bit count of 100-nanosecond ticks and its text form, and builds
 * such a count from separate parts. Formatting and parsing both work on an unsigned magnitude and
 * handle the sign apart, because the lowest tick count has no positive signed counterpart.
 * TryParse moves one position through the text, shared with the digit reader, and writes its
 * result only after every check has passed. Parse wraps it and turns a refusal into an exception.
 */
#include "game/util/TimeSpan.h"

#include <cstdio>
#include <limits>
#include <stdexcept>

namespace BRELLIX {

namespace {

// Brings tick constants into unsigned arithmetic; its callers pass only non-negative values.
constexpr std::uint64_t U(std::int64_t v) {
    return static_cast<std::uint64_t>(v);
}

// Reads 1 to maxDigits decimal digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, std::uint64_t& value,
                std::size_t* digits = nullptr) {
    std::size_t start = pos;
    value = 0;
    // The digit limit also keeps the value from overflowing: the largest limit used here is eight
    // digits, far inside 64 bits.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < maxDigits) {
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
    }
    if (digits) *digits = pos - start;
    if (pos == start) return false;
    // More digits than allowed is a malformed text, not a number to cut short.
    return !(pos < text.size() && text[pos] >= '0' && text[pos] <= '9');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // The total is estimated in floating point first, because the integer sum could pass 64 bits:
    // 20,000,000 days are about 1.7e19 ticks against a limit of about 9.2e18. Parts are not held
    // to clock ranges, so 90 minutes simply become an hour and a half.
    const long double total = static_cast<long double>(days) * TICKS_PER_DAY +
                              static_cast<long double>(hours) * TICKS_PER_HOUR +
                              static_cast<long double>(minutes) * TICKS_PER_MINUTE +
                              static_cast<long double>(seconds) * TICKS_PER_SECOND +
                              static_cast<long double>(milliseconds) * TICKS_PER_MILLISECOND;
    if (total > static_cast<long double>(std::numeric_limits<std::int64_t>::max()) ||
        total < static_cast<long double>(std::numeric_limits<std::int64_t>::min()))
        throw std::overflow_error("TimeSpan too long");
    _ticks = static_cast<std::int64_t>(days) * TICKS_PER_DAY +
             static_cast<std::int64_t>(hours) * TICKS_PER_HOUR +
             static_cast<std::int64_t>(minutes) * TICKS_PER_MINUTE +
             static_cast<std::int64_t>(seconds) * TICKS_PER_SECOND +
             static_cast<std::int64_t>(milliseconds) * TICKS_PER_MILLISECOND;
}

std::string TimeSpan::ToString() const {
    // The magnitude in unsigned arithmetic, so the most negative span prints too.
    const bool negative = _ticks < 0;
    const std::uint64_t m =
        negative ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    // Days keep the full quotient, while each smaller part drops whole multiples of the next
    // larger unit. A span of 93,784 seconds gives 1, 2, 3 and 4, printed as 1.02:03:04.
    const std::uint64_t days = m / U(TICKS_PER_DAY);
    const unsigned hours = static_cast<unsigned>(m / U(TICKS_PER_HOUR) % 24);
    const unsigned minutes = static_cast<unsigned>(m / U(TICKS_PER_MINUTE) % 60);
    const unsigned seconds = static_cast<unsigned>(m / U(TICKS_PER_SECOND) % 60);
    const unsigned fraction = static_cast<unsigned>(m % U(TICKS_PER_SECOND));

    // The longest output, -10675199.02:48:05.4775808, takes 26 characters, so nothing is cut and n
    // stays the true length.
    char buffer[48];
    int n = 0;
    if (negative) buffer[n++] = '-';
    if (days != 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    if (fraction != 0) n += std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return std::string(buffer, static_cast<std::size_t>(n));
}

bool TimeSpan::TryParse(std::string_view text, TimeSpan& result) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // An empty text or a lone minus sign needs no test of its own, since ReadNumber fails without
    // a digit.
    std::size_t pos = 0;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;

    constexpr std::size_t DAY_DIGITS = 8;  // the longest span is 10675199 days
    // What the first number means depends on what follows it: "7" is seven days, "7.12:00" is
    // seven days and twelve hours, "7:30" is seven hours and thirty minutes.
    std::uint64_t first = 0;
    if (!ReadNumber(text, pos, DAY_DIGITS, first)) return false;
    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (pos == text.size()) {
        days = first;
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadNumber(text, pos, 2, hours)) return false;
        } else {
            if (first > 99) return false;
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') return false;
        ++pos;
        if (!ReadNumber(text, pos, 2, minutes)) return false;
        if (pos < text.size()) {
            if (text[pos] != ':') return false;
            ++pos;
            if (!ReadNumber(text, pos, 2, seconds)) return false;
            if (pos < text.size()) {
                if (text[pos] != '.') return false;
                ++pos;
                std::size_t digits = 0;
                if (!ReadNumber(text, pos, 7, fraction, &digits)) return false;
                // Pads the fraction to ticks: ".5" reads as 5 with one digit, and six
                // multiplications make it 5,000,000.
                for (; digits < 7; ++digits) fraction *= 10;
            }
        }
        if (pos != text.size()) return false;
        if (hours > 23 || minutes > 59 || seconds > 59) return false;
    }

    // Days are bounded before multiplying because eight digits could wrap even the unsigned
    // product. Under this bound the other parts add less than one day, so the sum stays exact for
    // the limit check below.
    constexpr std::uint64_t MAX_DAYS = U(std::numeric_limits<std::int64_t>::max() / TICKS_PER_DAY);
    if (days > MAX_DAYS) return false;
    const std::uint64_t magnitude = days * U(TICKS_PER_DAY) + hours * U(TICKS_PER_HOUR) +
                                    minutes * U(TICKS_PER_MINUTE) + seconds * U(TICKS_PER_SECOND) + fraction;
    // The negative side reaches one tick further than the positive side, as in two's complement.
    const std::uint64_t limit = U(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    result =
        TimeSpan(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
    return true;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    TimeSpan result;
    if (!TryParse(text, result))
        throw std::invalid_argument("TimeSpan: \"" + std::string(text) + "\" is not a time span");
    return result;
}

}  // namespace BRELLIX
