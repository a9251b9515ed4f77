// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00, with the kind of clock
// it was read from, written and read in the round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffK".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace BRELLIX {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 719'162 * TICKS_PER_DAY;

    constexpr DateTime() = default;
    // Throws std::out_of_range outside years 1 to 9999.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a field outside its calendar range.
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / (3600 * TICKS_PER_SECOND) % 24); }
    int Minute() const { return static_cast<int>(_ticks / (60 * TICKS_PER_SECOND) % 60); }
    int Second() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }

    DateTime AddTicks(std::int64_t ticks) const { return DateTime(_ticks + ticks, _kind); }
    // Local and Unspecified values are taken as local time (the process's time zone, TZ).
    DateTime ToUniversalTime() const;
    // Utc and Unspecified values are taken as UTC.
    DateTime ToLocalTime() const;

    // "yyyy-MM-ddTHH:mm:ss.fffffff" then "Z" for UTC, the local offset "+hh:mm"/"-hh:mm" for local
    // time, nothing for an unspecified kind.
    std::string ToRoundTripString() const;
    // Reads that form (one to seven fraction digits, or none) back with its kind: "Z" gives Utc, an
    // offset gives the same instant as local time (Local), no designator gives Unspecified.
    static bool TryParse(std::string_view text, DateTime& result);
    // As TryParse; throws std::invalid_argument naming the text when it is not such a date-time.
    static DateTime Parse(std::string_view text);

    // Same instant on the same clock: ticks and kind both.
    bool operator==(const DateTime&) const = default;

private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace BRELLIX
