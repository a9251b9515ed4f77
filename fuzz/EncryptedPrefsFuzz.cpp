// Fuzzes the enciphered preference values: any stored text must decipher to a value or throw the
// documented error, never crash or read out of bounds; and any plain text must come back unchanged
// through encipher and decipher. The first byte picks the reader, the rest is the stored text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/util/PlayerPrefsUtility.h"
#include "game/util/SimpleEncryption.h"

using BRELLIX::PlayerPrefsUtility;
using BRELLIX::SimpleEncryption;

namespace {

// Seeds: real ciphers under the target's key, one per reader, so mutation starts from valid blocks.
void WriteSeeds(const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    const auto put = [&](const std::string& name, char reader, const std::string& text) {
        std::ofstream(out / name, std::ios::binary) << reader << text;
    };
    put("string", '0', SimpleEncryption::EncryptString("level_12"));
    put("float", '1', SimpleEncryption::EncryptFloat(0.75f));
    put("int", '2', SimpleEncryption::EncryptInt(1250));
    put("bool", '3', SimpleEncryption::EncryptBool(true));
    put("base64", '4', "AAECAwQFBgc=");
    put("pair", '5',
        std::string(PlayerPrefsUtility::KEY_PREFIX) + SimpleEncryption::EncryptString("Coins") +
            std::string(1, '\0') + "1" + SimpleEncryption::EncryptInt(40));
    put("round-trip", '6', "any text, any length \xff");
    put("base64-round-trip", '7', "abc");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A throwaway key of the configured length, so the target runs whatever the build was given.
    SimpleEncryption::SetKey("fuzz-throwaway-key-0123456789abc");
    engine::PlayerPrefs::OpenInMemory();
    engine::Log::SetStderrEnabled(false);
    if (const char* seeds = std::getenv("SPELL_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 8) {
            case 0:
                (void)SimpleEncryption::DecryptString(text);
                break;
            case 1:
                (void)SimpleEncryption::DecryptFloat(text);
                break;
            case 2:
                (void)SimpleEncryption::DecryptInt(text);
                break;
            case 3:
                (void)SimpleEncryption::DecryptBool(text);
                break;
            case 4:
                (void)SimpleEncryption::FromBase64(text);
                break;
            case 5: {
                // A stored pair as the store holds it: "ENC-..." key, tagged value; split at the first NUL.
                const std::size_t cut = text.find('\0');
                const std::string_view key = text.substr(0, cut);
                const std::string_view value =
                    cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
                engine::PlayerPrefs::SetString(key, value);
                if (PlayerPrefsUtility::IsEncryptedKey(key))
                    (void)PlayerPrefsUtility::GetEncryptedValue(key, value);
                engine::PlayerPrefs::DeleteKey(key);
                break;
            }
            case 6: {
                // Round trip of any plain text, and of the number its first bytes make.
                if (SimpleEncryption::DecryptString(SimpleEncryption::EncryptString(text)) != text)
                    std::abort();
                int number = 0;
                std::memcpy(&number, text.data(), std::min(text.size(), sizeof number));
                if (SimpleEncryption::DecryptInt(SimpleEncryption::EncryptInt(number)) != number)
                    std::abort();
                break;
            }
            default: {
                const std::string back = SimpleEncryption::ToBase64(
                    {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
                const SimpleEncryption::Bytes bytes = SimpleEncryption::FromBase64(back);
                if (bytes.size() != text.size() ||
                    (!bytes.empty() && std::memcmp(bytes.data(), text.data(), text.size()) != 0))
                    std::abort();
            }
        }
    } catch (const std::exception&) {
        // The readers' documented answer to text that is not theirs.
    }
    return 0;
}
