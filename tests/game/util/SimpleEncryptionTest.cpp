// The cipher against published vectors (NIST SP 800-38A ECB-AES256, RFC 4648 Base64), the stored
// number forms, and the refusal to run without a key.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/util/SimpleEncryption.h"
#include "tests/game/util/TestKey.h"

namespace {

using BRELLIX::SimpleEncryption;
using Bytes = SimpleEncryption::Bytes;

// Checks SimpleEncryption from the lowest layer up: AES-256 on raw bytes, Base64 text, then the
// strings and numbers that combine both, and finally how a key is set or refused. The byte-level
// calls take their key as an argument and need no preparation. The text and number calls use one
// key held by SimpleEncryption, so tests that change it finish with RestoreBuildKey, or later
// tests would run under the wrong key. FromHex and AsBytes turn the test data into the byte
// vectors that the lower layers work on.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    // Takes two digits per byte; an odd digit at the end is ignored. Writing the test as i + 1 <
    // size also copes with empty text, where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Each char converts to an unsigned byte modulo 256, so the bytes of non-ASCII UTF-8 text keep
// their bit patterns.
Bytes AsBytes(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// SP 800-38A, F.1.5 (encrypt) and F.1.6 (decrypt).
const Bytes NIST_KEY = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// Four blocks of 16 bytes, in the same order as the blocks of NIST_CIPHER, so tests can pick
// matching blocks by offset.
const Bytes NIST_PLAIN = FromHex(
    "6bc1bee22e409f96e93d7e117393172a"
    "ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef"
    "f69f2445df4f9b17ad2b417be66c3710");
const Bytes NIST_CIPHER = FromHex(
    "f3eed1bdb5d2a03c064b5a7e3db181f8"
    "591ccb10d410ed26dc5ba74a31362870"
    "b6ed21b99ca6f4f9f153e7b1beafed1d"
    "23304b7a39f9f3ff067d8d8f9e24ecc7");
// A whole block of PKCS#7 padding (sixteen 0x10 bytes) under the same key.
const Bytes NIST_PADDING_BLOCK = FromHex("4c45dfb3b3b484ec35b0512dc8c1c4d6");

// AES-256 needs 32 bytes, which are the 64 hex digits of NIST_KEY. The result is made from a
// pointer into that constant, which lasts for the whole run.
SimpleEncryption::KeyBytes NistKey() {
    return SimpleEncryption::KeyBytes(NIST_KEY.data(), 32);
}

TEST(SimpleEncryptionCipher, MatchesTheNistAes256EcbVectors) {
    const Bytes cipher = SimpleEncryption::EncryptBytes(NistKey(), NIST_PLAIN);
    // Block-aligned input gains a whole padding block.
    EXPECT_EQ(cipher, Concat(NIST_CIPHER, NIST_PADDING_BLOCK));
    // Deciphering checks and strips the padding block, so the 80 bytes come back as the original
    // 64.
    EXPECT_EQ(SimpleEncryption::DecryptBytes(NistKey(), Concat(NIST_CIPHER, NIST_PADDING_BLOCK)), NIST_PLAIN);
    // Empty input still yields one block, made up of padding alone. A valid cipher text is
    // therefore never empty, which is why DecryptBytes can refuse zero bytes.
    EXPECT_EQ(SimpleEncryption::EncryptBytes(NistKey(), {}), NIST_PADDING_BLOCK);
}

TEST(SimpleEncryptionCipher, EachBlockIsEncipheredOnItsOwn) {
    // ECB: the third NIST block alone gives the third cipher block, whatever came before.
    const Bytes third(NIST_PLAIN.begin() + 32, NIST_PLAIN.begin() + 48);
    // Sixteen bytes in give 32 out, the second half being padding, so only the first 16 are
    // compared.
    const Bytes cipher = SimpleEncryption::EncryptBytes(NistKey(), third);
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 16),
              Bytes(NIST_CIPHER.begin() + 32, NIST_CIPHER.begin() + 48));
}

TEST(SimpleEncryptionCipher, PaddingFillsTheLastBlock) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u}) {
        const Bytes plain(length, 0xA5);
        const Bytes cipher = SimpleEncryption::EncryptBytes(NistKey(), plain);
        // Padding adds 1 to 16 bytes, so there is always at least one: 15 bytes become 16, but 16
        // become 32 and 32 become 48.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(SimpleEncryption::DecryptBytes(NistKey(), cipher), plain) << length;
    }
}

TEST(SimpleEncryptionCipher, RefusesTextThatDoesNotDecipher) {
    // The NIST ciphertext without its padding block ends in a block whose last byte (0x10) claims
    // sixteen bytes of padding that are not there.
    EXPECT_THROW(SimpleEncryption::DecryptBytes(NistKey(), NIST_CIPHER), std::runtime_error);
    EXPECT_THROW(SimpleEncryption::DecryptBytes(NistKey(), Bytes(15, 0)), std::runtime_error)
        << "partial block";
    EXPECT_THROW(SimpleEncryption::DecryptBytes(NistKey(), Bytes{}), std::runtime_error) << "nothing at all";
    Bytes otherKey = NIST_KEY;
    // One flipped key bit garbles the deciphered blocks, and the last one no longer ends in valid
    // padding. The inputs are fixed, so the outcome is the same on every run.
    otherKey[0] ^= 1;
    EXPECT_THROW(SimpleEncryption::DecryptBytes(SimpleEncryption::KeyBytes(otherKey.data(), 32),
                                                Concat(NIST_CIPHER, NIST_PADDING_BLOCK)),
                 std::runtime_error);
}

TEST(SimpleEncryptionBase64, MatchesTheRfc4648Vectors) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    // The cases cover each possible remainder: one byte left over gives two characters and ==, two
    // give three characters and =, and none gives no padding. Both directions are checked.
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(SimpleEncryption::ToBase64(AsBytes(plain)), encoded) << plain;
        EXPECT_EQ(SimpleEncryption::FromBase64(encoded), AsBytes(plain)) << encoded;
    }
    // The two characters beyond the alphanumerics are the standard ones, not the URL-safe pair.
    EXPECT_EQ(SimpleEncryption::ToBase64(Bytes{0xFB, 0xFF}), "+/8=");
}

TEST(SimpleEncryptionBase64, RefusesMalformedText) {
    // Zg and Zg= stop short of a group of four, Z=== and ==== carry too much padding, and the last
    // two have padding before the end. The newline and the space are not skipped, and the - and _
    // of the URL-safe alphabet are not accepted.
    for (std::string_view bad :
         {"Zg", "Zg=", "Z===", "====", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v", "Zg==Zg==", "Z=g="}) {
        EXPECT_THROW(SimpleEncryption::FromBase64(bad), std::runtime_error) << '"' << bad << '"';
    }
}

class SimpleEncryptionWithKey : public ::testing::Test {
protected:
    void SetUp() override { SimpleEncryption::SetKey(utiltest::TEST_KEY); }
    void TearDown() override { SimpleEncryption::RestoreBuildKey(); }
};

TEST_F(SimpleEncryptionWithKey, StringsUseTheKeyTextByteForByte) {
    const std::string_view key = utiltest::TEST_KEY;
    // The 32 characters of the key text are themselves the AES key; no hash or derivation comes
    // between.
    const SimpleEncryption::KeyBytes raw(reinterpret_cast<const std::uint8_t*>(key.data()), 32);
    const std::string text = "héllo, wörld";  // UTF-8 bytes travel unchanged
    const std::string cipher = SimpleEncryption::EncryptString(text);
    // States the stored form: the padded cipher bytes written as Base64.
    EXPECT_EQ(cipher, SimpleEncryption::ToBase64(SimpleEncryption::EncryptBytes(raw, AsBytes(text))));
    EXPECT_EQ(SimpleEncryption::DecryptString(cipher), text);
}

TEST_F(SimpleEncryptionWithKey, EqualTextsGiveEqualCipherTexts) {
    // There is no random part in the result. PlayerPrefsUtility depends on this, because it finds
    // an entry by enciphering its name again.
    EXPECT_EQ(SimpleEncryption::EncryptString("COINS"), SimpleEncryption::EncryptString("COINS"));
    EXPECT_NE(SimpleEncryption::EncryptString("COINS"), SimpleEncryption::EncryptString("COINZ"));
}

TEST_F(SimpleEncryptionWithKey, NumbersTravelAsBase64OfTheirLittleEndianBytes) {
    // 1.0f is 0x3F800000: bytes 00 00 80 3F.
    EXPECT_EQ(SimpleEncryption::DecryptString(SimpleEncryption::EncryptFloat(1.f)),
              SimpleEncryption::ToBase64(Bytes{0x00, 0x00, 0x80, 0x3F}));
    // In two's complement -2 is 0xFFFFFFFE, stored lowest byte first. A number passes through
    // Base64 twice: once for its own bytes, and again when that text is enciphered as a string.
    EXPECT_EQ(SimpleEncryption::DecryptString(SimpleEncryption::EncryptInt(-2)),
              SimpleEncryption::ToBase64(Bytes{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(SimpleEncryption::DecryptString(SimpleEncryption::EncryptBool(true)),
              SimpleEncryption::ToBase64(Bytes{0x01}));

    // Exact equality is right for floats here, since their bits are carried over without any
    // decimal text in between.
    for (float v : {0.f, -0.5f, 3.25f, 1e-30f, 3.4e38f})
        EXPECT_EQ(SimpleEncryption::DecryptFloat(SimpleEncryption::EncryptFloat(v)), v);
    // The two limits show that the sign bit and the full 32-bit range survive.
    for (int v : {0, 1, -1, 123456789, INT32_MIN, INT32_MAX})
        EXPECT_EQ(SimpleEncryption::DecryptInt(SimpleEncryption::EncryptInt(v)), v);
    EXPECT_TRUE(SimpleEncryption::DecryptBool(SimpleEncryption::EncryptBool(true)));
    EXPECT_FALSE(SimpleEncryption::DecryptBool(SimpleEncryption::EncryptBool(false)));
}

TEST_F(SimpleEncryptionWithKey, ANumberReadsFromTheStartOfLongerBytesAndRefusesTooFew) {
    // Five bytes: the int is the first four.
    const std::string five =
        SimpleEncryption::EncryptString(SimpleEncryption::ToBase64(Bytes{7, 0, 0, 0, 9}));
    EXPECT_EQ(SimpleEncryption::DecryptInt(five), 7);
    // Two bytes are too few for a four-byte number, and the missing ones are not filled with
    // zeros.
    const std::string two = SimpleEncryption::EncryptString(SimpleEncryption::ToBase64(Bytes{7, 0}));
    EXPECT_THROW(SimpleEncryption::DecryptInt(two), std::runtime_error);
    EXPECT_THROW(SimpleEncryption::DecryptFloat(two), std::runtime_error);
    // Deciphers to text with no bytes in it, while even a bool needs one.
    const std::string none = SimpleEncryption::EncryptString("");
    EXPECT_THROW(SimpleEncryption::DecryptBool(none), std::runtime_error);
    // Deciphered text that is not Base64 is an error too, not a zero.
    EXPECT_THROW(SimpleEncryption::DecryptInt(SimpleEncryption::EncryptString("not base64!")),
                 std::runtime_error);
}

TEST(SimpleEncryptionKey, WithoutAKeyEveryCipherCallRefusesAndNamesTheSetting) {
    SimpleEncryption::SetKey("");
    EXPECT_FALSE(SimpleEncryption::HasKey());
    // Takes any callable, so that each entry point is tried in turn; the label tells in a failure
    // which call ran.
    const auto expectNoKey = [](auto&& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << " ran without a key";
        } catch (const std::runtime_error& e) {
            // Bad cipher text also raises a runtime_error, so the type alone proves little;
            // finding the setting's name in the message shows that the missing key was the reason.
            EXPECT_NE(std::string(e.what()).find("SPELL_PREFS_KEY"), std::string::npos) << e.what();
        }
    };
    expectNoKey([] { SimpleEncryption::SetupProvider(); }, "SetupProvider");
    expectNoKey([] { (void)SimpleEncryption::EncryptString("x"); }, "EncryptString");
    expectNoKey([] { (void)SimpleEncryption::DecryptString("AAAAAAAAAAAAAAAAAAAAAA=="); }, "DecryptString");
    expectNoKey([] { (void)SimpleEncryption::EncryptInt(1); }, "EncryptInt");
    // This test does not use the fixture, so it has to put the key back itself.
    SimpleEncryption::RestoreBuildKey();
}

TEST(SimpleEncryptionKey, RefusesKeysThatAreNot32PrintableCharacters) {
    // The first is too short and the second has 33 characters. The other two have the right length
    // but contain a space and a control character. The last literal is split because the hex
    // digits that follow would otherwise be read as part of the \x01 escape.
    for (std::string_view bad :
         {"short", "0123456789abcdef0123456789abcdef0", "0123456789abcdef 123456789abcdef",
          "0123456789abcdef\x01"
          "123456789abcdef"}) {
        try {
            SimpleEncryption::SetKey(bad);
            ADD_FAILURE() << "accepted a bad key of length " << bad.size();
        } catch (const std::invalid_argument& e) {
            // Error messages can end up in logs, so the rejected text must not appear in them.
            EXPECT_EQ(std::string(e.what()).find(bad), std::string::npos)
                << "the key text must not be echoed";
        }
    }
    SimpleEncryption::RestoreBuildKey();
}

TEST(SimpleEncryptionKey, TheBuildKeyIsUsedWhenConfigured) {
    SimpleEncryption::RestoreBuildKey();
    // A build may or may not come with a key, and both are valid: with one, text must survive a
    // round trip; without one, enciphering must throw.
    if (SimpleEncryption::HasKey()) {
        const std::string cipher = SimpleEncryption::EncryptString("build key");
        EXPECT_EQ(SimpleEncryption::DecryptString(cipher), "build key");
        SimpleEncryption::SetKey(utiltest::TEST_KEY);
        // Shows that SetKey really replaces the build key, since the same text now enciphers
        // differently.
        EXPECT_NE(SimpleEncryption::EncryptString("build key"), cipher)
            << "a different key, a different text";
        SimpleEncryption::RestoreBuildKey();
    } else {
        EXPECT_THROW(SimpleEncryption::EncryptString("build key"), std::runtime_error);
    }
}

}  // namespace
