// A signed length of time in 100-nanosecond ticks, written and read in the standard constant form
// "[-][d.]hh:mm:ss[.fffffff]" that the preferences store keeps.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace BRELLIX {

class TimeSpan {
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // Throws std::overflow_error when the total does not fit in ticks.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }

    // "[-][d.]hh:mm:ss[.fffffff]": days only when not zero, the fraction only when not zero.
    std::string ToString() const;
    // Reads "[-]d" (whole days) or "[-][d.]hh:mm[:ss[.f...]]" with up to seven fraction digits, hours
    // below 24 and minutes and seconds below 60; blanks around the text are allowed.
    static bool TryParse(std::string_view text, TimeSpan& result);
    // As TryParse; throws std::invalid_argument naming the text when it is not a time span.
    static TimeSpan Parse(std::string_view text);

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t _ticks = 0;
};

}  // namespace BRELLIX
