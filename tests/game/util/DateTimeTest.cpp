// The round-trip date-time form: seven fraction digits, the zone designator of each kind, and reading
// every kind back as it was written.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

#include "game/util/DateTime.h"
#include "tests/game/util/ScopedTimeZone.h"

namespace {

using BRELLIX::DateTime;
using BRELLIX::DateTimeKind;
using utiltest::ScopedTimeZone;

// Checks DateTime's text form in both directions, its conversions between UTC and local time, and
// its limits. Tests whose result depends on the local offset first hold a ScopedTimeZone, so they
// do not depend on the machine's own zone. Values are mostly compared by ticks, with the kind
// checked separately where it matters.
constexpr std::int64_t TICKS_A_SECOND = DateTime::TICKS_PER_SECOND;
// 3600 seconds of ten million ticks is 36 billion, more than 32 bits can hold, so the constant is
// 64-bit.
constexpr std::int64_t HOUR = 3600 * TICKS_A_SECOND;

// UTC ends in Z, local time in its offset, and a value built without a kind in nothing. The two
// local rows differ only in the month and expect -05:00 and -04:00, so the offset must come from
// the date itself. The last two rows are the ends of the range.
TEST(DateTimeText, WritesTheDesignatorOfEachKind) {
    ScopedTimeZone zone(utiltest::ZONE_US_EASTERN);
    struct Case {
        DateTime value;
        std::string_view text;
    };
    const Case cases[] = {
        {DateTime(2024, 2, 29, 13, 45, 30, DateTimeKind::Utc).AddTicks(1'234'567),
         "2024-02-29T13:45:30.1234567Z"},
        {DateTime(2024, 2, 29, 13, 45, 30).AddTicks(1'234'567), "2024-02-29T13:45:30.1234567"},
        {DateTime(2024, 1, 15, 8, 0, 0, DateTimeKind::Local), "2024-01-15T08:00:00.0000000-05:00"},
        {DateTime(2024, 7, 15, 8, 0, 0, DateTimeKind::Local), "2024-07-15T08:00:00.0000000-04:00"},
        {DateTime(1, 1, 1, 0, 0, 0), "0001-01-01T00:00:00.0000000"},
        {DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToRoundTripString(), c.text);
}

// The values press on the fraction and the calendar: 9'999'999 ticks is the largest fraction
// before the next second, 1 tick needs six leading zeros, and 29 February 2000 is a leap day. The
// zone stays the same between writing and reading, as a local value depends on it.
TEST(DateTimeText, EveryKindReadsBackAsItWasWritten) {
    for (const char* tz : {utiltest::ZONE_PLUS_0530, utiltest::ZONE_US_EASTERN}) {
        ScopedTimeZone zone(tz);
        for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
            for (const DateTime& value :
                 {DateTime(2023, 3, 1, 23, 59, 59, kind).AddTicks(9'999'999),
                  DateTime(2023, 8, 20, 0, 0, 0, kind).AddTicks(1), DateTime(2000, 2, 29, 12, 0, 0, kind)}) {
                const std::string text = value.ToRoundTripString();
                const DateTime back = DateTime::Parse(text);
                EXPECT_EQ(back.Ticks(), value.Ticks()) << tz << " " << text;
                EXPECT_EQ(back.Kind(), kind) << tz << " " << text;
            }
        }
    }
}

// Midnight at +01:00 is 23:00 UTC on the day before, and adding 5:30 gives 04:30 local time.
TEST(DateTimeText, AnOffsetOfAnotherZoneIsReadAsTheSameInstantInLocalTime) {
    ScopedTimeZone zone(utiltest::ZONE_PLUS_0530);
    const DateTime read = DateTime::Parse("2024-01-01T00:00:00.0000000+01:00");
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    // The expected value has no kind given, so only the ticks are compared; the kind was checked
    // just above.
    EXPECT_EQ(read.Ticks(), DateTime(2024, 1, 1, 4, 30, 0).Ticks());
    EXPECT_EQ(read.ToUniversalTime(), DateTime(2023, 12, 31, 23, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(read.ToRoundTripString(), "2024-01-01T04:30:00.0000000+05:30");
}

// The same noon in UTC is 07:00 in January and 08:00 in July, five and four hours behind.
// Converting back must give the starting value again.
TEST(DateTimeText, ConvertsBetweenUtcAndLocalAcrossDaylightSaving) {
    ScopedTimeZone zone(utiltest::ZONE_US_EASTERN);
    const DateTime winter(2024, 1, 10, 12, 0, 0, DateTimeKind::Utc);
    const DateTime summer(2024, 7, 10, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(winter.ToLocalTime().Ticks(), winter.Ticks() - 5 * HOUR);
    EXPECT_EQ(summer.ToLocalTime().Ticks(), summer.Ticks() - 4 * HOUR);
    EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
    EXPECT_EQ(winter.ToLocalTime().Kind(), DateTimeKind::Local);
}

TEST(DateTimeText, ReadsFewerFractionDigits) {
    EXPECT_EQ(DateTime::Parse("2024-05-06T07:08:09").Ticks(), DateTime(2024, 5, 6, 7, 8, 9).Ticks());
    // A single digit 5 stands for tenths, half a second or five million ticks, and not for 5
    // ticks.
    EXPECT_EQ(DateTime::Parse("2024-05-06T07:08:09.5Z").Ticks(),
              DateTime(2024, 5, 6, 7, 8, 9).Ticks() + TICKS_A_SECOND / 2);
}

// Each text breaks one rule: a day or month outside the calendar, a wrong separator, an hour or
// minute out of range, a fraction with no digits or with eight, trailing characters, a bad offset,
// or a field of the wrong width. The last one is well formed, but its instant lies an hour before
// the first that can be held.
TEST(DateTimeText, RefusesWhatIsNotARoundTripDateTime) {
    for (std::string_view bad :
         {"", "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-00-10T00:00:00", "2024-04-31T00:00:00",
          "2024-01-01 00:00:00", "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-01-01T00:00:00.",
          "2024-01-01T00:00:00.12345678", "2024-01-01T00:00:00Zjunk", "2024-01-01T00:00:00+15:00",
          "2024-01-01T00:00:00+0100", "0000-01-01T00:00:00", "24-01-01T00:00:00", "2024-1-01T00:00:00",
          "0001-01-01T00:00:00+01:00"}) {
        // Starts from a value that parsing would not produce by chance, so the check below shows
        // that a failed TryParse leaves its output untouched.
        DateTime result(5);
        EXPECT_FALSE(DateTime::TryParse(bad, result)) << '"' << bad << '"';
        EXPECT_EQ(result.Ticks(), 5);
        EXPECT_THROW(DateTime::Parse(bad), std::invalid_argument) << '"' << bad << '"';
    }
}

TEST(DateTimeText, CalendarFieldsAndRange) {
    const DateTime t(1999, 12, 31, 23, 58, 7);
    EXPECT_EQ(t.Year(), 1999);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 31);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 58);
    EXPECT_EQ(t.Second(), 7);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    // One tick past either end is refused, so valid ticks run from 0 to MAX_TICKS inclusive.
    // Impossible calendar dates raise the same out_of_range, while unreadable text raises
    // invalid_argument in Parse.
    EXPECT_THROW(DateTime(DateTime::MAX_TICKS + 1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29, 0, 0, 0), std::out_of_range);
}

}  // namespace
