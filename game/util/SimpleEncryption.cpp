/*
 * Enciphers text, numbers and booleans with AES-256 in ECB mode and returns the result as Base64
 * text. One process-wide state, guarded by its mutex, holds the cipher key; each string call takes
 * a copy, runs OpenSSL with it and wipes it afterwards. Numbers and booleans become little-endian
 * bytes, then Base64, then go through the string path, and come back in reverse. These calls need
 * a key from the build or from SetKey, while EncryptBytes and DecryptBytes take theirs from the
 * caller.
 */
#include "game/util/SimpleEncryption.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "game/util/PrefsKeyConfig.h"

namespace BRELLIX {

namespace {

// The range runs from '!' to '~', so blanks, control characters and bytes outside ASCII are
// refused.
bool IsKeyText(std::string_view text) {
    return text.size() == SimpleEncryption::KEY_LENGTH &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c <= '~'; });
}

// The key lives here and nowhere else; it is never logged, and error texts never quote it.
class CipherState {
public:
    CipherState() { Load(build::PREFS_KEY); }
    // A plain memset on memory about to be released may be optimised away; OPENSSL_cleanse is not.
    ~CipherState() { OPENSSL_cleanse(_key.data(), _key.size()); }

    // Call with the mutex held.
    void Load(std::span<const unsigned char> text) {
        // Covers the build's key at compile time. A text given at run time must be checked by the
        // caller, as SetKey does, because the copy below does not compare its length with the
        // array.
        static_assert(build::PREFS_KEY.size() == 0 || build::PREFS_KEY.size() == SimpleEncryption::KEY_LENGTH,
                      "SPELL_PREFS_KEY must be empty or 32 characters");
        // Wiping first means that an empty text leaves zeros and no key, not the former key.
        OPENSSL_cleanse(_key.data(), _key.size());
        _hasKey = !text.empty();
        if (_hasKey) std::copy(text.begin(), text.end(), _key.begin());
    }
    bool HasKey() const { return _hasKey; }
    const std::array<std::uint8_t, SimpleEncryption::KEY_LENGTH>& Key() const { return _key; }

    std::mutex mutex;

private:
    std::array<std::uint8_t, SimpleEncryption::KEY_LENGTH> _key{};
    bool _hasKey = false;
};

CipherState& State() {
    // C++ initialises a function-local static once even when threads race to the first call; the
    // mutex inside guards the key from then on.
    static CipherState state;
    return state;
}

[[noreturn]] void ThrowNoKey() {
    throw std::runtime_error(
        "SimpleEncryption: no cipher key is configured; configure the build with "
        "-DSPELL_PREFS_KEY=<32 ASCII characters>");
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

SimpleEncryption::Bytes RunCipher(bool encrypt, SimpleEncryption::KeyBytes key,
                                  std::span<const std::uint8_t> input) {
    // OpenSSL takes lengths as int; the margin of 32 keeps the input plus its padding block within
    // that range.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - 32)
        throw std::length_error("SimpleEncryption: input too large");
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("SimpleEncryption: out of memory for the cipher");
    // ECB takes no IV, hence the null. Equal input under one key therefore gives equal output,
    // which PlayerPrefsUtility needs to find its entries. Padding stays on, as is OpenSSL's
    // default.
    if (EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_ecb(), key.data(), nullptr, encrypt ? 1 : 0, nullptr) != 1)
        throw std::runtime_error("SimpleEncryption: the cipher could not be set up");
    // Padding adds 1 to 16 bytes when enciphering: 5 bytes become 16, and 16 become 32.
    SimpleEncryption::Bytes out(input.size() + 16);
    int written = 0;
    int last = 0;
    // The final call writes the padded last block, or checks and strips it when deciphering. A
    // cipher text that is not a whole number of 16-byte blocks fails there, and a wrong key
    // normally shows up there as bad padding.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
            1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        if (encrypt) throw std::runtime_error("SimpleEncryption: enciphering failed");
        throw std::runtime_error(
            "SimpleEncryption: the text does not decipher with this key (damaged or foreign)");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Copies the key out under the lock so that the cipher itself runs unlocked.
std::array<std::uint8_t, SimpleEncryption::KEY_LENGTH> CurrentKey() {
    CipherState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.HasKey()) ThrowNoKey();
    return state.Key();
}

// Holds the key for the length of one call. The constructor throws when no key is configured, and
// the destructor wipes the copy on every way out, a thrown cipher error included.
class KeyCopy {
public:
    KeyCopy() : _key(CurrentKey()) {}
    ~KeyCopy() { OPENSSL_cleanse(_key.data(), _key.size()); }
    KeyCopy(const KeyCopy&) = delete;
    KeyCopy& operator=(const KeyCopy&) = delete;
    SimpleEncryption::KeyBytes Bytes() const { return SimpleEncryption::KeyBytes(_key); }

private:
    std::array<std::uint8_t, SimpleEncryption::KEY_LENGTH> _key;
};

// Shifts fix the byte order whatever the machine's own. The int 258 becomes the bytes 2, 1, 0, 0,
// then "AgEAAA==", and that text is what gets enciphered.
template <std::size_t N>
std::string EncryptLittleEndian(std::uint64_t bits) {
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return SimpleEncryption::EncryptString(SimpleEncryption::ToBase64(bytes));
}

template <std::size_t N>
std::uint64_t DecryptLittleEndian(std::string_view s) {
    const SimpleEncryption::Bytes bytes = SimpleEncryption::FromBase64(SimpleEncryption::DecryptString(s));
    // Keeps the loop below inside the array. A stored boolean has one byte, so reading it as an
    // int throws here; extra bytes are ignored.
    if (bytes.size() < N) throw std::runtime_error("SimpleEncryption: the deciphered value is too short");
    std::uint64_t bits = 0;
    // The cast comes before the shift because a bare byte would be promoted to int, where a high
    // byte shifted by 24 does not fit.
    for (std::size_t i = 0; i < N; ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return bits;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

// OpenSSL's AES-256-ECB needs no per-process set-up beyond the key, so this only checks that there is one.
void SimpleEncryption::SetupProvider() {
    CipherState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.HasKey()) ThrowNoKey();
}

std::string SimpleEncryption::EncryptString(std::string_view s) {
    KeyCopy key;
    return ToBase64(EncryptBytes(key.Bytes(), AsBytes(s)));
}

std::string SimpleEncryption::DecryptString(std::string_view s) {
    KeyCopy key;
    const Bytes plain = DecryptBytes(key.Bytes(), FromBase64(s));
    return std::string(plain.begin(), plain.end());
}

std::string SimpleEncryption::EncryptFloat(float value) {
    // Stores the bit pattern and not decimal text, so the float comes back exactly, negative zero
    // included.
    return EncryptLittleEndian<4>(std::bit_cast<std::uint32_t>(value));
}
std::string SimpleEncryption::EncryptInt(int value) {
    // The unsigned cast keeps the two's complement bits: -1 is stored as four bytes of 255, and
    // DecryptInt casts them back to -1.
    return EncryptLittleEndian<4>(static_cast<std::uint32_t>(value));
}
std::string SimpleEncryption::EncryptBool(bool value) {
    return EncryptLittleEndian<1>(value ? 1u : 0u);
}

float SimpleEncryption::DecryptFloat(std::string_view s) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(DecryptLittleEndian<4>(s)));
}
int SimpleEncryption::DecryptInt(std::string_view s) {
    return std::bit_cast<std::int32_t>(static_cast<std::uint32_t>(DecryptLittleEndian<4>(s)));
}
bool SimpleEncryption::DecryptBool(std::string_view s) {
    return DecryptLittleEndian<1>(s) != 0;
}

bool SimpleEncryption::HasKey() {
    CipherState& state = State();
    std::lock_guard lock(state.mutex);
    return state.HasKey();
}

void SimpleEncryption::SetKey(std::string_view keyText) {
    // An empty text is accepted and removes the key, after which the string and value methods
    // throw. The check precedes any change, so a refused text leaves the current key in force.
    if (!keyText.empty() && !IsKeyText(keyText))
        throw std::invalid_argument("SimpleEncryption: a cipher key must be 32 printable ASCII characters");
    CipherState& state = State();
    std::lock_guard lock(state.mutex);
    state.Load({reinterpret_cast<const unsigned char*>(keyText.data()), keyText.size()});
}

void SimpleEncryption::RestoreBuildKey() {
    CipherState& state = State();
    std::lock_guard lock(state.mutex);
    state.Load(build::PREFS_KEY);
}

SimpleEncryption::Bytes SimpleEncryption::EncryptBytes(KeyBytes key, std::span<const std::uint8_t> plain) {
    return RunCipher(true, key, plain);
}

SimpleEncryption::Bytes SimpleEncryption::DecryptBytes(KeyBytes key, std::span<const std::uint8_t> cipher) {
    return RunCipher(false, key, cipher);
}

std::string SimpleEncryption::ToBase64(std::span<const std::uint8_t> bytes) {
    // Three bytes become four characters and EVP_EncodeBlock returns an int, so the input is held
    // to three quarters of that range.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) / 4 * 3)
        throw std::length_error("SimpleEncryption: input too large");
    // Four characters for each started group of three bytes, plus one for the zero that
    // EVP_EncodeBlock writes at the end: 4 bytes need 9, and the resize below leaves 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

SimpleEncryption::Bytes SimpleEncryption::FromBase64(std::string_view text) {
    // EVP_DecodeBlock skips surrounding blanks and counts padding as zero bytes, so the form is checked
    // here and the padding taken off after.
    const auto invalid = [] { return std::runtime_error("SimpleEncryption: the text is not valid Base64"); };
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) throw invalid();
    // Counts at most two trailing '='. A third, or one further in, stays in the range checked
    // below and is refused.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), IsBase64Char))
        throw invalid();
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) throw invalid();
    // "AgEAAA==" decodes to 6 bytes; taking off its 2 padding characters leaves the 4 real ones.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

}  // namespace BRELLIX
