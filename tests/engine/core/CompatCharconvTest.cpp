// The strtod-based double reader must agree with the standard from_chars wherever the standard one
// exists, so the browser build reads numbers in scene files and input scripts exactly as natively.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/CompatCharconv.h"

namespace {

struct Case {
    const char* text;
};

class CompatCharconv : public ::testing::TestWithParam<Case> {};

TEST_P(CompatCharconv, AgreesWithTheStandardReader) {
    const std::string text = GetParam().text;
    const char* first = text.data();
    const char* last = first + text.size();
    double expected = 12345.0, actual = 12345.0;
    std::from_chars_result want = std::from_chars(first, last, expected);
    std::from_chars_result got = engine::compat::FromCharsByStrtod(first, last, actual);
    EXPECT_EQ(got.ptr - first, want.ptr - first) << "consumed length of '" << text << "'";
    EXPECT_EQ(got.ec, want.ec) << "error of '" << text << "'";
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << text;
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << text;
    } else {
        // Bit for bit: the same double, the same sign of zero, and untouched on an error.
        EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(double)), 0)
            << "'" << text << "': " << actual << " instead of " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CompatCharconv,
                         ::testing::Values(Case{"0"}, Case{"-0"}, Case{"1.5"}, Case{"-2.25e3"},
                                           Case{"6.02214076E23"}, Case{".5"}, Case{"5."}, Case{"0.1"},
                                           Case{"123456789012345678901234567890"}, Case{"1e"}, Case{"1e+"},
                                           Case{"1e-x"}, Case{"2.5kg"}, Case{"1.2.3"}, Case{"0x1A"},
                                           Case{"-0x10"}, Case{"+1"}, Case{" 1"}, Case{"-"}, Case{"."},
                                           Case{""}, Case{"e5"}, Case{"inf"}, Case{"-Infinity"},
                                           Case{"infin"}, Case{"NaN"}, Case{"-nan"}, Case{"nan(abc_1)"},
                                           Case{"nan(abc"}, Case{"1e400"}, Case{"-1e400"}, Case{"1e-400"},
                                           Case{"4.9e-324"}, Case{"2.2250738585072014e-308"}, Case{"1e-310"},
                                           Case{"1.7976931348623157e308"}, Case{"1.8e308"}));

}  // namespace
