// The fast JSON reader must agree with nlohmann's parser on every text: same values, same number
// kinds, and invalid text refused (then explained by nlohmann); deep nesting and numbers beyond a
// double are refused with the pointer of the value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/data/JsonReader.h"

namespace {

using nlohmann::json;

// Equal values and equal types all the way down (json's == treats 1u and 1 as equal).
void ExpectSame(const json& a, const json& b, const std::string& where) {
    ASSERT_EQ(a.type(), b.type()) << where;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (auto it = a.begin(); it != a.end(); ++it) {
            ASSERT_TRUE(b.contains(it.key())) << where << "/" << it.key();
            ExpectSame(it.value(), b.at(it.key()), where + "/" + it.key());
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t i = 0; i < a.size(); ++i) ExpectSame(a[i], b[i], where + "/" + std::to_string(i));
    } else {
        EXPECT_EQ(a, b) << where;
    }
}

const char* VALID[] = {
    "0", "-0", "7", "-7", "1.5", "-0.25e2", "1E5", "3e-3", "1e+2", "18446744073709551615", "-9223372036854775808",
    "18446744073709551616", "-9223372036854775809", "123456789.123456789e-5", "true", "false", "null", "\"\"",
    R"("plain text")", R"("esc \" \\ \/ \b \f \n \r \t")", R"("\u00e9\u4e2d")", R"("\ud83d\ude00")",
    "\"raw \xc3\xa9 utf8\"", "\"\xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xf4\x8f\xbf\xbf\"", "1e-400", "-1e-400",
    "4e-320", "1.7976931348623157e308", "123456789012345678901234567890", "[]", "{}", " \n\t [ 1 , 2 , [ ] , { } ] \r\n",
    R"({"b": 1, "a": [true, null, {"c": "d"}], "e": -1.0})", R"({"a": 1, "a": 2})",
    R"({"objects": [{"id": "o1", "position": [1.5, 0.5, -2.25], "components": [{"type": "T", "fields": {}}]}]})",
};

const char* INVALID[] = {
    "", "01", "1.", ".5", "-", "+1", "1e", "[1,]", "[1 2]", R"({"a" 1})", R"({"a": 1,})", R"({a: 1})", "\"\\x\"",
    "\"open", "[1] x", "\"ctl \x01\"", R"("\udc00")", R"("\ud83d")", R"("\u12")", "tru", "nul", "[", "{\"a\":",
    // Malformed UTF-8: a stray continuation, overlong forms, an encoded surrogate, past U+10FFFF, cut short.
    "\"\x80\"", "\"\xc0\xaf\"", "\"\xe0\x80\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"",
    "\"\xf5\x80\x80\x80\"",
};

TEST(JsonReader, AgreesWithNlohmannOnValidText) {
    for (const char* text : VALID) {
        json expected = json::parse(text);
        json fast;
        // Every valid text takes the fast path, so nlohmann's parser (which has no depth limit) never
        // reads a text that the reader would refuse.
        ASSERT_TRUE(engine::JsonReader::TryParse(text, fast)) << text;
        ExpectSame(fast, expected, text);
        ExpectSame(engine::JsonReader::Parse(text), expected, text);
    }
}

TEST(JsonReader, RefusesInvalidTextWithNlohmannsMessage) {
    for (const char* text : INVALID) {
        json out;
        EXPECT_FALSE(engine::JsonReader::TryParse(text, out)) << text;
        EXPECT_THROW((void)engine::JsonReader::Parse(text), json::parse_error) << text;
    }
    try {
        (void)engine::JsonReader::Parse("[1,]");
        FAIL();
    } catch (const json::parse_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 1, column 4"), std::string::npos) << e.what();
    }
}

std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

std::string Zeros(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "/0";
    return out;
}

TEST(JsonReader, NestingUpToTheLimitIsRead) {
    json out;
    engine::JsonReader::Problem problem;
    EXPECT_TRUE(engine::JsonReader::Parse(Nested(engine::JsonReader::MAX_DEPTH), out, problem)) << problem.message;
}

struct Refusal {
    const char* name;
    std::string text;
    std::string pointer;
    std::string message;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// Each text breaks a limit; before, the deep ones went to a parser without a limit (raw UTF-8 or a
// syntax error first sent them there) and crashed whoever walked the tree, and the large numbers
// escaped as an exception that named no position.
const std::string DEEP = "arrays and objects nest deeper than 256 levels";
const Refusal REFUSALS[] = {
    {"OneTooDeep", Nested(257), Zeros(256), DEEP},
    {"VeryDeep", Nested(30000), Zeros(256), DEEP},
    {"DeepAfterRawUtf8", "[\"\xc3\xa9\", " + Nested(10000) + "]", "/1" + Zeros(255), DEEP},
    {"DeepAndUnclosed", std::string(100000, '['), Zeros(256), DEEP},
    {"DeepObjects", [] {
         std::string s;
         for (int i = 0; i < 300; ++i) s += "{\"children\": [";
         return s + "]}";
     }(), [] {
         std::string p;
         for (int i = 0; i < 128; ++i) p += "/children/0";
         return p;
     }(), DEEP},
    {"NumberTooLarge", "1e400", "", "number 1e400 is too large (beyond the range of a double)"},
    {"NegativeInAnEscapedKey", R"({"a": [1, {"b/c~": -2e308}]})", "/a/1/b~1c~0",
     "number -2e308 is too large (beyond the range of a double)"},
    {"HugeInteger", "[" + std::string(400, '9') + "]", "/0",
     "number " + std::string(40, '9') + "... is too large (beyond the range of a double)"},
};

class JsonLimits : public ::testing::TestWithParam<Refusal> {};

TEST_P(JsonLimits, AreRefusedWithThePointerOfTheValue) {
    const Refusal& r = GetParam();
    json out;
    engine::JsonReader::Problem problem;
    EXPECT_FALSE(engine::JsonReader::Parse(r.text, out, problem));
    EXPECT_EQ(problem.pointer, r.pointer);
    EXPECT_EQ(problem.message, r.message);
    EXPECT_THROW((void)engine::JsonReader::Parse(r.text), json::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Table, JsonLimits, ::testing::ValuesIn(REFUSALS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonReader, InvalidTextIsExplainedWithLineAndColumn) {
    json out;
    engine::JsonReader::Problem problem;
    EXPECT_FALSE(engine::JsonReader::Parse("[1,\n 2,]", out, problem));
    EXPECT_EQ(problem.pointer, "");
    EXPECT_EQ(problem.message.rfind("invalid JSON: parse error at line 2, column 4", 0), 0u) << problem.message;
}

}  // namespace
