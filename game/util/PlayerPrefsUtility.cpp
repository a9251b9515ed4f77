/*
 * Turns typed values into entries of the preferences store and back. On the enciphered path a
 * setter enciphers both the key and the value and writes them as one string entry; a getter
 * enciphers the plain key again to find that entry, drops the type tag and deciphers the rest. The
 * plain path keeps the key as given and stores booleans as integers and times as text. Both paths
 * treat an empty stored text as an absent entry.
 */
#include "game/util/PlayerPrefsUtility.h"

#include "game/util/SimpleEncryption.h"

namespace BRELLIX {

namespace {

constexpr const char* NO_MATCH = "Could not decrypt item, no match found in known encrypted key prefixes";

// The stored text of a value: its one-letter type tag, then its cipher. Built by appending into a
// fresh string: `prefix + cipher` inlines an insert at the front that g++ 12 wrongly reports as an
// overlapping copy (-Wrestrict) in optimised builds.
std::string Tagged(std::string_view tag, std::string_view cipher) {
    std::string stored;
    stored.reserve(tag.size() + cipher.size());
    stored.append(tag);
    stored.append(cipher);
    return stored;
}

}  // namespace

bool PlayerPrefsUtility::IsEncryptedKey(std::string_view key) {
    return key.starts_with(KEY_PREFIX);
}

std::string PlayerPrefsUtility::DecryptKey(std::string_view encryptedKey) {
    // Without this check the first four characters of an unprefixed key would be cut off and the
    // remainder sent to the cipher.
    if (!IsEncryptedKey(encryptedKey)) throw std::logic_error(NO_MATCH);
    return SimpleEncryption::DecryptString(encryptedKey.substr(KEY_PREFIX.size()));
}

// Lookups depend on the same key text giving the same stored key every time. After a change of
// cipher key, entries written under the former one are no longer found.
std::string PlayerPrefsUtility::StoreKey(std::string_view key) {
    return Tagged(KEY_PREFIX, SimpleEncryption::EncryptString(key));
}

std::optional<std::string> PlayerPrefsUtility::StoredCipher(std::string_view key) {
    std::string stored = engine::PlayerPrefs::GetString(StoreKey(key), "");
    if (stored.empty()) return std::nullopt;
    // Drops the type tag, so "1abc" gives "abc". The count of 1 holds because all four tags are
    // one character long; GetEncryptedValue relies on the same length.
    return stored.substr(1);
}

void PlayerPrefsUtility::SetEncryptedFloat(std::string_view key, float value) {
    engine::PlayerPrefs::SetString(StoreKey(key),
                                   Tagged(VALUE_FLOAT_PREFIX, SimpleEncryption::EncryptFloat(value)));
}
void PlayerPrefsUtility::SetEncryptedInt(std::string_view key, int value) {
    engine::PlayerPrefs::SetString(StoreKey(key),
                                   Tagged(VALUE_INT_PREFIX, SimpleEncryption::EncryptInt(value)));
}
// An empty value still yields a tag and one full cipher block, so it reads back as empty text and
// not as the default.
void PlayerPrefsUtility::SetEncryptedString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(StoreKey(key),
                                   Tagged(VALUE_STRING_PREFIX, SimpleEncryption::EncryptString(value)));
}
void PlayerPrefsUtility::SetEncryptedBool(std::string_view key, bool value) {
    engine::PlayerPrefs::SetString(StoreKey(key),
                                   Tagged(VALUE_BOOL_PREFIX, SimpleEncryption::EncryptBool(value)));
}

float PlayerPrefsUtility::GetEncryptedFloat(std::string_view key, float defaultValue) {
    const auto cipher = StoredCipher(key);
    return cipher ? SimpleEncryption::DecryptFloat(*cipher) : defaultValue;
}
int PlayerPrefsUtility::GetEncryptedInt(std::string_view key, int defaultValue) {
    const auto cipher = StoredCipher(key);
    return cipher ? SimpleEncryption::DecryptInt(*cipher) : defaultValue;
}
std::string PlayerPrefsUtility::GetEncryptedString(std::string_view key, std::string_view defaultValue) {
    const auto cipher = StoredCipher(key);
    return cipher ? SimpleEncryption::DecryptString(*cipher) : std::string(defaultValue);
}
bool PlayerPrefsUtility::GetEncryptedBool(std::string_view key, bool defaultValue) {
    const auto cipher = StoredCipher(key);
    return cipher ? SimpleEncryption::DecryptBool(*cipher) : defaultValue;
}

PlayerPrefsUtility::EncryptedValue PlayerPrefsUtility::GetEncryptedValue(std::string_view encryptedKey,
                                                                         std::string_view encryptedValue) {
    // For an empty text this is empty too, matches no tag and ends in the throw below.
    const std::string_view prefix = encryptedValue.substr(0, 1);
    // Only the tag of `encryptedValue` is used. The value itself is read from the store again
    // under the deciphered key, so an entry that is gone by then gives the zero, empty or false
    // default.
    if (prefix == VALUE_FLOAT_PREFIX) return GetEncryptedFloat(DecryptKey(encryptedKey), 0.f);
    if (prefix == VALUE_INT_PREFIX) return GetEncryptedInt(DecryptKey(encryptedKey), 0);
    if (prefix == VALUE_STRING_PREFIX) return GetEncryptedString(DecryptKey(encryptedKey), "");
    if (prefix == VALUE_BOOL_PREFIX) return GetEncryptedBool(DecryptKey(encryptedKey), false);
    throw std::logic_error(NO_MATCH);
}

void PlayerPrefsUtility::SetBool(std::string_view key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}

bool PlayerPrefsUtility::GetBool(std::string_view key, bool defaultValue) {
    // Tells an absent entry from a stored false, which the fallback of 0 below could not do.
    if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
    return engine::PlayerPrefs::GetInt(key, 0) != 0;
}

void PlayerPrefsUtility::SetDateTime(std::string_view key, const DateTime& value) {
    engine::PlayerPrefs::SetString(key, value.ToRoundTripString());
}

DateTime PlayerPrefsUtility::GetDateTime(std::string_view key, const DateTime& defaultValue) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    // The empty fallback doubles as the mark of an absent entry, so Parse only sees text that was
    // really stored.
    return text.empty() ? defaultValue : DateTime::Parse(text);
}

void PlayerPrefsUtility::SetTimeSpan(std::string_view key, const TimeSpan& value) {
    engine::PlayerPrefs::SetString(key, value.ToString());
}

TimeSpan PlayerPrefsUtility::GetTimeSpan(std::string_view key, const TimeSpan& defaultValue) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    return text.empty() ? defaultValue : TimeSpan::Parse(text);
}

}  // namespace BRELLIX
