/*
 * Converts between tick counts, calendar fields, UTC and local time, and round-trip text. Calendar
 * work goes through std::chrono days shifted by the day number of 1970, and zone offsets come from
 * localtime_r. Constructors reject out-of-range values by throwing, whereas zone conversions clamp
 * to the supported range. TryParse checks the fields before building ticks, and Parse wraps it
 * with an exception.
 */
#include "game/util/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace BRELLIX {

namespace {

constexpr std::int64_t TICKS_PER_MINUTE = 60 * DateTime::TICKS_PER_SECOND;
constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;

// Division that rounds toward negative infinity, where C++ rounds toward zero: -1 by 10,000,000
// gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Plain division suffices here because stored ticks are not negative; the time of day drops out.
// Tick 0 gives day -719,162 from 1970, which is 0001-01-01.
std::chrono::year_month_day CivilOf(std::int64_t ticks) {
    const auto days = ticks / DateTime::TICKS_PER_DAY - DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;
    return std::chrono::year_month_day(std::chrono::sys_days(std::chrono::days(days)));
}

bool InRange(std::int64_t ticks) {
    return ticks >= 0 && ticks <= DateTime::MAX_TICKS;
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks;
}

// The local zone's offset from UTC, in seconds, at a UTC instant given in seconds since 1970.
std::int64_t LocalOffsetAtUtc(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // If the lookup fails the offset is 0, so local time then equals UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Floors so that an instant half a second before 1970 falls in second -1 rather than second 0.
std::int64_t UnixSeconds(std::int64_t ticks) {
    return FloorDiv(ticks - DateTime::UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND);
}

// The local zone's offset, in ticks, for a local wall-clock time. A wall time that occurs twice (clocks
// set back) takes the first; one that does not occur (clocks set forward) takes the offset before the jump.
std::int64_t LocalOffsetAtWall(std::int64_t wallTicks) {
    // The zone lookup needs a UTC instant, but only the wall time is known, so it is first read as
    // if it were UTC and then corrected. Take wall 03:30 where the offset went from -5 to -4 hours
    // at 07:00 UTC: the first look gives -5, the second, at 08:30 UTC, gives -4, and the third, at
    // 07:30 UTC, confirms -4.
    const std::int64_t wall = UnixSeconds(wallTicks);
    const std::int64_t first = LocalOffsetAtUtc(wall);
    const std::int64_t second = LocalOffsetAtUtc(wall - first);
    const std::int64_t offset = first == second ? first : LocalOffsetAtUtc(wall - second);
    return offset * DateTime::TICKS_PER_SECOND;
}

std::int64_t UtcToLocalTicks(std::int64_t utcTicks) {
    // Clamping keeps a shift near year 1 or 9999 from making the DateTime constructor throw.
    return Clamp(utcTicks + LocalOffsetAtUtc(UnixSeconds(utcTicks)) * DateTime::TICKS_PER_SECOND);
}

// Reads exactly `count` ASCII digits, with no sign or space. On failure `pos` stays put, though
// `value` may hold a partial number.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
    if (pos + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

bool ValidCalendar(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The year is limited here because chrono accepts a wider range; its ok() then checks month
    // and day, leap years included, so 2023-02-29 fails. Second 60 is refused.
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return false;
    return year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                          std::chrono::day(static_cast<unsigned>(day)))
        .ok();
}

// Expects fields that ValidCalendar has passed. For 1970-01-02 the day count is 1 + 719,162.
std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date =
        year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                       std::chrono::day(static_cast<unsigned>(day)));
    const std::int64_t days =
        date.time_since_epoch().count() + DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;
    return days * DateTime::TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE +
           second * DateTime::TICKS_PER_SECOND;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (!InRange(ticks)) throw std::out_of_range("DateTime: ticks outside years 1 to 9999");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : _kind(kind) {
    if (!ValidCalendar(year, month, day, hour, minute, second))
        throw std::out_of_range("DateTime: not a valid calendar date and time");
    _ticks = TicksOf(year, month, day, hour, minute, second);
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    // Converts the system clock's own unit to 100-nanosecond ticks, dropping anything finer.
    const auto sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, TICKS_PER_SECOND>>>(
        system_clock::now().time_since_epoch());
    return DateTime(UNIX_EPOCH_TICKS + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(_ticks).year());
}
int DateTime::Month() const {
    // chrono's month and day convert explicitly to unsigned only, hence the two casts.
    return static_cast<int>(static_cast<unsigned>(CivilOf(_ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilOf(_ticks).day()));
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(_ticks - LocalOffsetAtWall(_ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(UtcToLocalTicks(_ticks), DateTimeKind::Local);
}

std::string DateTime::ToRoundTripString() const {
    const auto date = CivilOf(_ticks);
    char buffer[40];
    // The fraction is zero-padded to seven digits, one per decimal place of a tick, so no
    // precision is lost. This part takes 27 characters and an offset 6 more, within the buffer.
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld",
                          static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()), Hour(), Minute(), Second(),
                          static_cast<long long>(_ticks % TICKS_PER_SECOND));
    if (_kind == DateTimeKind::Utc) {
        buffer[n++] = 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const std::int64_t offsetMinutes = LocalOffsetAtWall(_ticks) / TICKS_PER_MINUTE;
        // The sign is written separately from the magnitude: -210 minutes becomes "-03:30", and
        // -30 keeps its minus as "-00:30".
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        n += std::snprintf(buffer + n, sizeof buffer - n, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                           static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    }
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Moves one cursor through the text and requires it to end exactly at the end. `result` is
// assigned only on success, so a failed call leaves the caller's value alone.
bool DateTime::TryParse(std::string_view text, DateTime& result) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return false;
    if (!ValidCalendar(year, month, day, hour, minute, second)) return false;
    std::int64_t ticks = TicksOf(year, month, day, hour, minute, second);

    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::int64_t fraction = 0;
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit would be finer than a tick, so the text is refused rather than
            // rounded.
            if (++digits > 7) return false;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return false;
        // Scales a short fraction up to ticks: ".5" reads as 5 with one digit and becomes
        // 5,000,000, half a second.
        for (; digits < 7; ++digits) fraction *= 10;
        ticks += fraction;
    }

    if (pos == text.size()) {
        result = DateTime(ticks, DateTimeKind::Unspecified);
        return true;
    }
    if (text[pos] == 'Z') {
        if (pos + 1 != text.size()) return false;
        result = DateTime(ticks, DateTimeKind::Utc);
        return true;
    }
    if (text[pos] != '+' && text[pos] != '-') return false;
    const bool west = text[pos++] == '-';
    int offsetHours = 0, offsetMinutes = 0;
    if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, offsetMinutes) || pos != text.size())
        return false;
    if (offsetHours > 14 || offsetMinutes > 59) return false;
    const std::int64_t offset =
        (offsetHours * TICKS_PER_HOUR + offsetMinutes * TICKS_PER_MINUTE) * (west ? -1 : 1);
    // The written time is ahead of UTC by the offset, so it is subtracted: 12:00+02:00 is 10:00
    // UTC, and 12:00-02:00 is 14:00.
    const std::int64_t utc = ticks - offset;
    if (!InRange(utc)) return false;
    // The result is in this process's zone; the offset in the text fixes the instant and is not
    // kept.
    result = DateTime(UtcToLocalTicks(utc), DateTimeKind::Local);
    return true;
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime result;
    if (!TryParse(text, result))
        throw std::invalid_argument("DateTime: \"" + std::string(text) + "\" is not a round-trip date-time");
    return result;
}

}  // namespace BRELLIX
