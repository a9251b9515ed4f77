// Typed wrappers over the preferences store: enciphered floats, integers, strings and booleans under
// enciphered keys, and booleans, enumerations, date-times and time spans in plain form.
#pragma once

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/platform/PlayerPrefs.h"
#include "game/util/DateTime.h"
#include "game/util/EnumNames.h"
#include "game/util/TimeSpan.h"

namespace BRELLIX {

class PlayerPrefsUtility {
public:
    static constexpr std::string_view KEY_PREFIX = "ENC-";
    static constexpr std::string_view VALUE_FLOAT_PREFIX = "0";
    static constexpr std::string_view VALUE_INT_PREFIX = "1";
    static constexpr std::string_view VALUE_STRING_PREFIX = "2";
    static constexpr std::string_view VALUE_BOOL_PREFIX = "3";

    using EncryptedValue = std::variant<float, int, std::string, bool>;

    static bool IsEncryptedKey(std::string_view key);
    // The plain key of a stored enciphered key. Throws std::logic_error when it has no "ENC-" prefix,
    // std::runtime_error when the rest does not decipher.
    static std::string DecryptKey(std::string_view encryptedKey);

    // Each writes the string entry "ENC-" + EncryptString(key) = type prefix + enciphered value. They
    // throw std::runtime_error when no cipher key is configured.
    static void SetEncryptedFloat(std::string_view key, float value);
    static void SetEncryptedInt(std::string_view key, int value);
    static void SetEncryptedString(std::string_view key, std::string_view value);
    static void SetEncryptedBool(std::string_view key, bool value);

    // The default when the entry is absent or empty; otherwise the value after the type prefix,
    // deciphered as the asked type whatever the prefix says. A value that does not decipher throws
    // std::runtime_error rather than pass for the default.
    static float GetEncryptedFloat(std::string_view key, float defaultValue = 0.f);
    static int GetEncryptedInt(std::string_view key, int defaultValue = 0);
    static std::string GetEncryptedString(std::string_view key, std::string_view defaultValue = {});
    static bool GetEncryptedBool(std::string_view key, bool defaultValue = false);

    // Reads a stored entry seen as (enciphered key, enciphered value), typed by the value's prefix.
    // Throws std::logic_error for an unknown or missing prefix.
    static EncryptedValue GetEncryptedValue(std::string_view encryptedKey, std::string_view encryptedValue);

    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    // Stored by name (the number for a value that has none).
    template <NamedEnum E>
    static void SetEnum(std::string_view key, E value) {
        if (auto name = EnumName(value)) {
            engine::PlayerPrefs::SetString(key, *name);
            return;
        }
        engine::PlayerPrefs::SetString(key, std::to_string(static_cast<std::underlying_type_t<E>>(value)));
    }
    // Throws std::invalid_argument when the stored text is neither a name of E nor a number.
    template <NamedEnum E>
    static E GetEnum(std::string_view key, E defaultValue) {
        const std::string text = engine::PlayerPrefs::GetString(key, "");
        if (text.empty()) return defaultValue;
        if (auto value = EnumFromName<E>(text)) return *value;
        std::underlying_type_t<E> number{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) return static_cast<E>(number);
        throw std::invalid_argument("Requested value '" + text + "' was not found.");
    }

    static void SetDateTime(std::string_view key, const DateTime& value);
    // Throws std::invalid_argument when the stored text is not a round-trip date-time.
    static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue);

    static void SetTimeSpan(std::string_view key, const TimeSpan& value);
    // Throws std::invalid_argument when the stored text is not a time span.
    static TimeSpan GetTimeSpan(std::string_view key, const TimeSpan& defaultValue);

private:
    static std::string StoreKey(std::string_view key);
    // The enciphered part of the entry (after its type prefix); nothing when the entry is absent or empty.
    static std::optional<std::string> StoredCipher(std::string_view key);
};

}  // namespace BRELLIX
