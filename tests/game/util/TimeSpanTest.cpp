// The standard time-span text form, both ways, including the extremes of the tick range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "game/util/TimeSpan.h"

namespace {

using BRELLIX::TimeSpan;

// The expected tick counts are built from these two units, so only the part below a second appears
// as raw ticks. One tick is the last of the seven fraction digits, 0.0000001 s.
constexpr std::int64_t SECOND = TimeSpan::TICKS_PER_SECOND;
constexpr std::int64_t DAY = TimeSpan::TICKS_PER_DAY;

TEST(TimeSpanText, FormatsAndReadsBackTheConstantForm) {
    struct Case {
        std::int64_t ticks;
        std::string_view text;
    };
    // The fraction is written with seven digits or left out, and the days appear only when there
    // are some: 50'000 ticks read as .0050000. The lowest value lies one tick further from zero
    // than the highest, so its digits do not fit a positive tick count.
    const Case cases[] = {
        {0, "00:00:00"},
        {3723 * SECOND, "01:02:03"},
        {DAY + 2 * 3600 * SECOND + 3 * 60 * SECOND + 4 * SECOND + 50'000, "1.02:03:04.0050000"},
        {1, "00:00:00.0000001"},
        {-1, "-00:00:00.0000001"},
        {-(DAY + SECOND), "-1.00:00:01"},
        {59 * SECOND + 9'999'999, "00:00:59.9999999"},
        {23 * 3600 * SECOND, "23:00:00"},
        {std::numeric_limits<std::int64_t>::max(), "10675199.02:48:05.4775807"},
        {std::numeric_limits<std::int64_t>::min(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text) << c.ticks;
        TimeSpan parsed;
        ASSERT_TRUE(TimeSpan::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed.Ticks(), c.ticks) << c.text;
    }
}

TEST(TimeSpanText, ReadsTheShorterForms) {
    struct Case {
        std::string_view text;
        std::int64_t ticks;
    };
    // A lone number means days, and two parts mean hours and minutes: "1:2" is 3600 + 120 = 3720
    // seconds. A leading minus applies to the whole span.
    const Case cases[] = {
        {"5", 5 * DAY},
        {"-3", -3 * DAY},
        {"1:2", 3720 * SECOND},
        {"1:02:03", 3723 * SECOND},
        {"2.1:00", 2 * DAY + 3600 * SECOND},
        {"00:00:00.5", SECOND / 2},
        {"00:00:00.1234567", 1'234'567},
        {"  00:00:01\t", SECOND},
        {"-0:00:01", -SECOND},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeSpan::Parse(c.text).Ticks(), c.ticks) << c.text;
}

TEST(TimeSpanText, RefusesWhatIsNotATimeSpan) {
    // "10675200" is a day count just past the range, and the last full form ends in 5808, which is
    // valid only with a minus sign.
    for (std::string_view bad :
         {"", "-", "abc", "24:00:00", "00:60:00", "00:00:60", "1.", "1:", ":1", "1.2", "1:2:3:4", "00:00:00.",
          "00:00:00.12345678", "1:2.5", "1 day", "10675200", "10675199.02:48:05.4775808", "--1", "123:00"}) {
        // Starts at 42, not zero, so that a parser clearing the result on failure is noticed.
        TimeSpan result(42);
        EXPECT_FALSE(TimeSpan::TryParse(bad, result)) << '"' << bad << '"';
        EXPECT_EQ(result.Ticks(), 42) << "a refused text leaves the result alone";
        EXPECT_THROW(TimeSpan::Parse(bad), std::invalid_argument) << '"' << bad << '"';
    }
}

TEST(TimeSpanText, ComponentsComeFromTheTicks) {
    const TimeSpan span(3, 4, 5, 6, 7);
    EXPECT_EQ(span.Days(), 3);
    EXPECT_EQ(span.Hours(), 4);
    EXPECT_EQ(span.Minutes(), 5);
    EXPECT_EQ(span.Seconds(), 6);
    EXPECT_EQ(span.ToString(), "3.04:05:06.0070000");
    // The tick range ends near 10.7 million days, far below the largest int.
    EXPECT_THROW(TimeSpan(std::numeric_limits<int>::max(), 0, 0, 0), std::overflow_error);
}

}  // namespace
