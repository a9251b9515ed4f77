// The fast JSON reader must agree with nlohmann's parser on every text: same values, same number
// kinds, and invalid text refused (then explained by nlohmann).
#include <gtest/gtest.h>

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
    "\"raw \xc3\xa9 utf8\"", "[]", "{}", " \n\t [ 1 , 2 , [ ] , { } ] \r\n",
    R"({"b": 1, "a": [true, null, {"c": "d"}], "e": -1.0})", R"({"a": 1, "a": 2})",
    R"({"objects": [{"id": "o1", "position": [1.5, 0.5, -2.25], "components": [{"type": "T", "fields": {}}]}]})",
};

const char* INVALID[] = {
    "", "01", "1.", ".5", "-", "+1", "1e", "[1,]", "[1 2]", R"({"a" 1})", R"({"a": 1,})", R"({a: 1})", "\"\\x\"",
    "\"open", "[1] x", "\"ctl \x01\"", R"("\udc00")", R"("\ud83d")", R"("\u12")", "tru", "nul", "[", "{\"a\":",
};

TEST(JsonReader, AgreesWithNlohmannOnValidText) {
    for (const char* text : VALID) {
        json expected = json::parse(text);
        json fast;
        bool taken = engine::JsonReader::TryParse(text, fast);
        // Only the 64-bit overflows and raw UTF-8 go to nlohmann; everything else is the fast path.
        bool mayDefer = std::string(text).find("551616") != std::string::npos ||
                        std::string(text).find("775809") != std::string::npos ||
                        std::string(text).find('\xc3') != std::string::npos;
        if (!mayDefer) {
            EXPECT_TRUE(taken) << text;
        }
        ExpectSame(engine::JsonReader::Parse(text), expected, text);
        if (taken) {
            ExpectSame(fast, expected, text);
        }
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

}  // namespace
