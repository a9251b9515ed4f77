// Enciphered entries in their stored form, typed reads that ignore the type prefix, and the plain
// wrappers for booleans, enumerations, date-times and time spans.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include "engine/platform/PlayerPrefs.h"
#include "game/util/PlayerPrefsUtility.h"
#include "game/util/SimpleEncryption.h"
#include "tests/game/util/ScopedTimeZone.h"
#include "tests/game/util/TestKey.h"

namespace testshapes {
// Drives PlayerPrefsUtility over an in-memory PlayerPrefs store and checks both what a caller
// reads back and the raw text left in the store. The fixture opens the store and sets a test
// cipher key before each test; that key is shared by the whole process, so teardown restores the
// build key. Tests of enciphered entries work out the stored key themselves, which lets them
// inspect an entry or plant a damaged one without going through the wrappers. The plain wrappers
// are checked the same way under their plain keys, with Shape as the enumeration stored by name.
enum class Shape { Sphere, Cube, Heart };
}

// A specialisation must be declared in a namespace that encloses the template, so this stands at
// global scope; it would not compile inside the unnamed namespace below.
template <>
struct BRELLIX::EnumNames<testshapes::Shape> {
    // Pairs each value with the text that SetEnum stores and GetEnum looks up. The underlying
    // numbers count from 0, so Heart is 2, which the numeric read in EnumerationsAreStoredByName
    // relies on.
    static constexpr std::array<std::pair<testshapes::Shape, std::string_view>, 3> VALUES{{
        {testshapes::Shape::Sphere, "Sphere"},
        {testshapes::Shape::Cube, "Cube"},
        {testshapes::Shape::Heart, "Heart"},
    }};
};

namespace {

using BRELLIX::DateTime;
using BRELLIX::DateTimeKind;
using BRELLIX::PlayerPrefsUtility;
using BRELLIX::SimpleEncryption;
using BRELLIX::TimeSpan;
using engine::PlayerPrefs;
using testshapes::Shape;

// DecryptKey and GetEncryptedValue both throw this text, and the tests compare it whole, so any
// change of wording in either one fails here.
constexpr const char* NO_MATCH = "Could not decrypt item, no match found in known encrypted key prefixes";

class PlayerPrefsUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        SimpleEncryption::SetKey(utiltest::TEST_KEY);
    }
    void TearDown() override {
        SimpleEncryption::RestoreBuildKey();
        PlayerPrefs::OpenInMemory();
    }
    // Finds an entry by enciphering its name again, which works because equal texts give equal
    // cipher texts under one key. The result depends on the key in force at the time of the call:
    // after another SetKey the same name leads to a different entry.
    static std::string StoreKey(const std::string& key) {
        return "ENC-" + SimpleEncryption::EncryptString(key);
    }
};

TEST_F(PlayerPrefsUtilityTest, EncipheredEntriesAreStringsUnderEncipheredKeys) {
    PlayerPrefsUtility::SetEncryptedFloat("f", 2.5f);
    PlayerPrefsUtility::SetEncryptedInt("i", -7);
    PlayerPrefsUtility::SetEncryptedString("s", "hello");
    PlayerPrefsUtility::SetEncryptedBool("b", true);
    struct Case {
        const char* key;
        char prefix;
    };
    // The first stored character gives the type: 0 for float, 1 for int, 2 for string, 3 for bool.
    // Saved entries carry these digits, so renumbering them would make GetEncryptedValue misread
    // existing data.
    for (const Case c : {Case{"f", '0'}, Case{"i", '1'}, Case{"s", '2'}, Case{"b", '3'}}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << "the plain key must not reach the store";
        const std::string stored = PlayerPrefs::GetString(StoreKey(c.key), "");
        ASSERT_FALSE(stored.empty()) << c.key;
        EXPECT_EQ(stored[0], c.prefix) << c.key;
    }
    // After the one-character prefix comes exactly the text that SimpleEncryption's own typed
    // calls decipher, with no further wrapping.
    EXPECT_EQ(SimpleEncryption::DecryptFloat(PlayerPrefs::GetString(StoreKey("f")).substr(1)), 2.5f);
    EXPECT_EQ(SimpleEncryption::DecryptInt(PlayerPrefs::GetString(StoreKey("i")).substr(1)), -7);
    EXPECT_EQ(SimpleEncryption::DecryptString(PlayerPrefs::GetString(StoreKey("s")).substr(1)), "hello");
    EXPECT_TRUE(SimpleEncryption::DecryptBool(PlayerPrefs::GetString(StoreKey("b")).substr(1)));

    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedInt("i"), -7);
    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedString("s"), "hello");
    EXPECT_TRUE(PlayerPrefsUtility::GetEncryptedBool("b"));
}

// Float and int both travel as four little-endian bytes, so reading one as the other reinterprets
// the bits and converts nothing. 1.0f has sign 0, exponent 127 and an empty fraction, and 127 <<
// 23 is 0x3F800000.
TEST_F(PlayerPrefsUtilityTest, ATypedReadIgnoresThePrefixSoAFloatReadsAsItsBits) {
    PlayerPrefsUtility::SetEncryptedFloat("speed", 1.f);
    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedInt("speed", -1), 0x3F800000);
    // The same in the other direction: 0x40490FDB is the bit pattern of the float nearest to pi.
    PlayerPrefsUtility::SetEncryptedInt("bits", 0x40490FDB);
    EXPECT_FLOAT_EQ(PlayerPrefsUtility::GetEncryptedFloat("bits"), 3.14159274f);
}

TEST_F(PlayerPrefsUtilityTest, AbsentOrEmptyEntriesGiveTheDefault) {
    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedFloat("none", 4.5f), 4.5f);
    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedInt("none", 9), 9);
    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedString("none", "dflt"), "dflt");
    EXPECT_TRUE(PlayerPrefsUtility::GetEncryptedBool("none", true));
    // The entry exists under the right key but holds no text, not even a prefix. That counts as
    // absent and gives the default, whereas a lone prefix, as in the next test, is an error.
    PlayerPrefs::SetString(StoreKey("empty"), "");
    EXPECT_EQ(PlayerPrefsUtility::GetEncryptedInt("empty", 3), 3);
}

TEST_F(PlayerPrefsUtilityTest, ADamagedEntryIsAnErrorNotTheDefault) {
    // The text after the prefix has seven characters, and Base64 comes in groups of four, so it is
    // refused before any deciphering.
    PlayerPrefs::SetString(StoreKey("coins"), "1garbage");
    EXPECT_THROW(PlayerPrefsUtility::GetEncryptedInt("coins", 0), std::runtime_error);
    PlayerPrefs::SetString(StoreKey("coins"), "1");  // the prefix and nothing after it
    EXPECT_THROW(PlayerPrefsUtility::GetEncryptedInt("coins", 0), std::runtime_error);
    // A value enciphered with another key does not pass for a value either.
    PlayerPrefsUtility::SetEncryptedInt("coins", 500);
    // The text has to be fetched before the key changes, because StoreKey gives another name
    // afterwards.
    const std::string written = PlayerPrefs::GetString(StoreKey("coins"));
    SimpleEncryption::SetKey("another-key-0123456789-abcdefghi");
    // Plants the old cipher text under the name the new key produces. Without this step the read
    // would find no entry and return the default 0 instead of reaching the decipher step that must
    // fail.
    PlayerPrefs::SetString(StoreKey("coins"), written);
    EXPECT_THROW(PlayerPrefsUtility::GetEncryptedInt("coins", 0), std::runtime_error);
}

// DecryptKey undoes StoreKey: it drops the prefix and deciphers the rest. A key without the prefix
// is a caller's mistake and gives a logic_error, while damaged stored data gives a runtime_error.
TEST_F(PlayerPrefsUtilityTest, EncipheredKeysAreRecognisedAndDeciphered) {
    const std::string stored = StoreKey("LEVEL_INDEX");
    EXPECT_TRUE(PlayerPrefsUtility::IsEncryptedKey(stored));
    EXPECT_FALSE(PlayerPrefsUtility::IsEncryptedKey("LEVEL_INDEX"));
    EXPECT_FALSE(PlayerPrefsUtility::IsEncryptedKey("enc-abc")) << "the prefix is case-sensitive";
    EXPECT_EQ(PlayerPrefsUtility::DecryptKey(stored), "LEVEL_INDEX");
    try {
        (void)PlayerPrefsUtility::DecryptKey("LEVEL_INDEX");
        FAIL() << "a plain key must be refused";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), NO_MATCH);
    }
}

TEST_F(PlayerPrefsUtilityTest, GetEncryptedValueTypesTheReadByTheStoredPrefix) {
    PlayerPrefsUtility::SetEncryptedFloat("f", 0.25f);
    PlayerPrefsUtility::SetEncryptedInt("i", 42);
    PlayerPrefsUtility::SetEncryptedString("s", "word");
    PlayerPrefsUtility::SetEncryptedBool("b", true);
    // GetEncryptedValue does not read the store here: it takes the enciphered key and the raw
    // stored text, so the caller fetches both.
    const auto read = [](const std::string& key) {
        const std::string storeKey = "ENC-" + SimpleEncryption::EncryptString(key);
        return PlayerPrefsUtility::GetEncryptedValue(storeKey, PlayerPrefs::GetString(storeKey));
    };
    // The expected values are built from a float, an int, a string and a bool, so the comparisons
    // check the type picked from the prefix along with the value.
    EXPECT_EQ(read("f"), PlayerPrefsUtility::EncryptedValue(0.25f));
    EXPECT_EQ(read("i"), PlayerPrefsUtility::EncryptedValue(42));
    EXPECT_EQ(read("s"), PlayerPrefsUtility::EncryptedValue(std::string("word")));
    EXPECT_EQ(read("b"), PlayerPrefsUtility::EncryptedValue(true));

    const std::string storeKey = StoreKey("i");
    // An unknown digit, no text at all and a letter in the prefix place are all refused. Empty
    // text is an error here, although GetEncryptedInt answers it with the default.
    for (const char* value : {"9abc", "", "xyz"}) {
        try {
            (void)PlayerPrefsUtility::GetEncryptedValue(storeKey, value);
            // Records the failure and goes on, so the remaining values are still tried; FAIL would
            // leave the test.
            ADD_FAILURE() << "accepted the value \"" << value << '"';
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), NO_MATCH);
        }
    }
    // The value has a valid int prefix, so it is the key without ENC- that causes the refusal.
    EXPECT_THROW(PlayerPrefsUtility::GetEncryptedValue("i", "1abc"), std::logic_error) << "a plain key";
}

TEST_F(PlayerPrefsUtilityTest, WithoutAKeyNothingIsWritten) {
    SimpleEncryption::SetKey("");
    EXPECT_THROW(PlayerPrefsUtility::SetEncryptedInt("coins", 5), std::runtime_error);
    // A missing cipher key is not treated as a missing entry: the read throws although it was
    // given a default.
    EXPECT_THROW(PlayerPrefsUtility::GetEncryptedInt("coins", 5), std::runtime_error);
    // Checks that the failed write did not fall back to storing the number under its plain name.
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsUtilityTest, BooleansAreStoredAsIntegers) {
    // Nothing is stored yet, so both defaults come back unchanged.
    EXPECT_TRUE(PlayerPrefsUtility::GetBool("sound", true));
    EXPECT_FALSE(PlayerPrefsUtility::GetBool("sound", false));
    PlayerPrefsUtility::SetBool("sound", true);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 1);
    PlayerPrefsUtility::SetBool("sound", false);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_FALSE(PlayerPrefsUtility::GetBool("sound", true)) << "a stored 0 beats the default";
    // A stored number other than 1 can still mean true: 5 reads as true even with a false default.
    PlayerPrefs::SetInt("sound", 5);
    EXPECT_TRUE(PlayerPrefsUtility::GetBool("sound", false));
}

TEST_F(PlayerPrefsUtilityTest, EnumerationsAreStoredByName) {
    EXPECT_EQ(PlayerPrefsUtility::GetEnum("shape", Shape::Heart), Shape::Heart);
    PlayerPrefsUtility::SetEnum("shape", Shape::Cube);
    EXPECT_EQ(PlayerPrefs::GetString("shape"), "Cube");
    EXPECT_EQ(PlayerPrefsUtility::GetEnum("shape", Shape::Sphere), Shape::Cube);
    // Text that is a number is taken as the underlying value, so 2 gives Heart without a name
    // lookup.
    PlayerPrefs::SetString("shape", "2");
    EXPECT_EQ(PlayerPrefsUtility::GetEnum("shape", Shape::Sphere), Shape::Heart);
    // 7 has no entry in VALUES, so its decimal number is stored in place of a name.
    PlayerPrefsUtility::SetEnum("shape", static_cast<Shape>(7));
    EXPECT_EQ(PlayerPrefs::GetString("shape"), "7");
    // Text that is neither a known name nor a number throws; the default covers absent entries
    // only.
    PlayerPrefs::SetString("shape", "Pyramid");
    EXPECT_THROW(PlayerPrefsUtility::GetEnum("shape", Shape::Sphere), std::invalid_argument);
}

TEST_F(PlayerPrefsUtilityTest, DateTimesKeepTheirKindThroughTheStore) {
    // The text of a Local value contains the zone's offset, so the zone must be fixed before any
    // value is written or the expected text would vary by machine.
    utiltest::ScopedTimeZone zone(utiltest::ZONE_US_EASTERN);
    for (DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // A tick is 100 ns, so 123 ticks appear as .0000123. Storing only milliseconds or
        // microseconds would lose part of them and fail the tick comparison.
        const DateTime value = DateTime(2024, 6, 1, 18, 30, 5, kind).AddTicks(123);
        PlayerPrefsUtility::SetDateTime("last", value);
        const DateTime back = PlayerPrefsUtility::GetDateTime("last", DateTime());
        EXPECT_EQ(back.Ticks(), value.Ticks());
        EXPECT_EQ(back.Kind(), kind);
    }
    // The last pass of the loop wrote the Local value, so that is the text still stored. 1 June
    // falls under the zone's summer rule, hence -04:00 and not -05:00.
    EXPECT_EQ(PlayerPrefs::GetString("last"), "2024-06-01T18:30:05.0000123-04:00");
    const DateTime fallback(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(PlayerPrefsUtility::GetDateTime("never", fallback), fallback);
    PlayerPrefs::SetString("last", "yesterday");
    EXPECT_THROW(PlayerPrefsUtility::GetDateTime("last", fallback), std::invalid_argument);
}

TEST_F(PlayerPrefsUtilityTest, TimeSpansUseTheirStandardText) {
    const TimeSpan played(1, 2, 3, 4, 500);
    PlayerPrefsUtility::SetTimeSpan("played", played);
    // One day, 02:03:04 and 500 ms: the day count is set off by a dot, and the fraction has seven
    // digits because 500 ms is 5000000 ticks.
    EXPECT_EQ(PlayerPrefs::GetString("played"), "1.02:03:04.5000000");
    EXPECT_EQ(PlayerPrefsUtility::GetTimeSpan("played", TimeSpan()), played);
    EXPECT_EQ(PlayerPrefsUtility::GetTimeSpan("never", TimeSpan(77)), TimeSpan(77));
}

}  // namespace
