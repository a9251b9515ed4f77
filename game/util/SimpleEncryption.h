// Turns strings and numbers into Base64 text enciphered with AES-256 (ECB, PKCS#7) and back, for values
// kept in the preferences store. The key comes from the build setting SPELL_PREFS_KEY.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BRELLIX {

class SimpleEncryption {
public:
    static constexpr std::size_t KEY_LENGTH = 32;
    using Bytes = std::vector<std::uint8_t>;
    using KeyBytes = std::span<const std::uint8_t, KEY_LENGTH>;

    // Prepares the cipher with the current key. Throws std::runtime_error when no key is configured.
    static void SetupProvider();

    static std::string EncryptString(std::string_view s);
    // Throws std::runtime_error when `s` is not Base64 or does not decipher with the key.
    static std::string DecryptString(std::string_view s);

    // The value's little-endian bytes, as Base64, enciphered as a string.
    static std::string EncryptFloat(float value);
    static std::string EncryptInt(int value);
    static std::string EncryptBool(bool value);
    // Read from the start of the deciphered bytes; throws std::runtime_error when they are too few.
    static float DecryptFloat(std::string_view s);
    static int DecryptInt(std::string_view s);
    static bool DecryptBool(std::string_view s);

    // Whether a key is set (the build's, or one given to SetKey).
    static bool HasKey();
    // Replaces the key for this process: 32 printable ASCII characters, or empty to have none.
    // Throws std::invalid_argument for any other text (the text itself is never echoed).
    static void SetKey(std::string_view keyText);
    // Goes back to the key the build was configured with.
    static void RestoreBuildKey();

    // The cipher core, on raw key bytes.
    static Bytes EncryptBytes(KeyBytes key, std::span<const std::uint8_t> plain);
    static Bytes DecryptBytes(KeyBytes key, std::span<const std::uint8_t> cipher);
    // Standard Base64 (RFC 4648, with padding). FromBase64 refuses anything else with std::runtime_error.
    static std::string ToBase64(std::span<const std::uint8_t> bytes);
    static Bytes FromBase64(std::string_view text);
};

}  // namespace BRELLIX
