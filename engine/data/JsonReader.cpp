/*
 * Turns JSON text into an nlohmann::json tree in one forward pass of a recursive-descent reader.
 * Value looks at one character and hands over to the routine for an object, array, string, literal
 * or number, and a false from any of them ends the whole read. A refusal is either a broken limit,
 * kept with a message and a pointer gathered while the calls unwind, or invalid text, which
 * carries no explanation. The Parse functions ask which it was: they report a limit directly and
 * run nlohmann's parser over invalid text for its message.
 */
#include "engine/data/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/CompatCharconv.h"

namespace engine {

namespace {

using nlohmann::json;

// Keeps two pointers into the caller's text, so that text must outlive the reader. One reader
// serves one Document call, because the cursor, the limit flag and the trail are not reset.
class Reader {
public:
    explicit Reader(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything left after the value refuses the text: in `1 2` the 1 is read, but the cursor
        // stops at the 2.
        return _p == _end;
    }

    // Whether the text was refused for a limit rather than for being invalid JSON.
    bool LimitBroken() const { return _limitBroken; }
    const std::string& Message() const { return _message; }
    // The JSON pointer of the value that broke the limit.
    std::string Pointer() const {
        // Tokens were pushed from the inside out, so they are joined backwards. For element 3 of
        // the array under key a, the trail holds 3, then a, and the result is /a/3. An empty trail
        // means the outermost value and gives an empty pointer.
        std::string out;
        for (auto it = _trail.rbegin(); it != _trail.rend(); ++it) {
            out += '/';
            out += *it;
        }
        return out;
    }

private:
    static constexpr int MAX_DEPTH = JsonReader::MAX_DEPTH;

    // Returns false so that a caller can return it directly. The flag must be set before the calls
    // unwind, because both Fail overloads add to the trail only once it is set.
    bool Limit(std::string message) {
        _limitBroken = true;
        _message = std::move(message);
        return false;
    }

    // Collects the pointer on the way out of a refused value, so a sound text pays nothing for it.
    bool Fail(const std::string& key) {
        if (_limitBroken) {
            std::string token;
            // Escapes character by character in one pass, so the ~ of an inserted escape is not
            // escaped again: a/b~ becomes a~1b~0.
            for (char c : key) {
                if (c == '~')
                    token += "~0";
                else if (c == '/')
                    token += "~1";
                else
                    token += c;
            }
            _trail.push_back(std::move(token));
        }
        return false;
    }
    bool Fail(std::size_t index) {
        if (_limitBroken) _trail.push_back(std::to_string(index));
        return false;
    }

    void SkipSpace() {
        while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    bool Literal(const char* word, std::size_t n) {
        // The length is checked first, so the comparison stays inside the text. What follows the
        // word is left to the caller: `truex` reads as true and is then refused at the x.
        if (static_cast<std::size_t>(_end - _p) < n || std::memcmp(_p, word, n) != 0) return false;
        _p += n;
        return true;
    }

    // `depth` counts the arrays and objects around this value.
    bool Value(json& out, int depth) {
        if (_p >= _end) return false;
        // Checked before recursing, which bounds the stack. The outermost array has depth 0, so
        // 256 nested levels pass with depths 0 to 255 and the 257th is refused. Strings, numbers
        // and literals inside the deepest level are still accepted.
        if ((*_p == '{' || *_p == '[') && depth >= MAX_DEPTH)
            return Limit("arrays and objects nest deeper than " + std::to_string(MAX_DEPTH) + " levels");
        switch (*_p) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
                // The json becomes an empty string first, and the characters are then read
                // straight into its own storage, without a temporary.
                out = json::value_t::string;
                return String(out.get_ref<std::string&>());
            }
            case 't':
                out = true;
                return Literal("true", 4);
            case 'f':
                out = false;
                return Literal("false", 5);
            case 'n':
                out = nullptr;
                return Literal("null", 4);
            default: return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        ++_p;
        out = json::value_t::object;
        auto& obj = out.get_ref<json::object_t&>();
        SkipSpace();
        if (_p < _end && *_p == '}') {
            ++_p;
            return true;
        }
        std::string key;
        for (;;) {
            // Also reached after a comma, so `{"a":1,}` is refused here: a closing brace is not
            // the quote of another key.
            if (_p >= _end || *_p != '"') return false;
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (_p >= _end || *_p != ':') return false;
            ++_p;
            SkipSpace();
            // A repeated key keeps its last value, as nlohmann's parser does.
            auto [it, inserted] = obj.try_emplace(key);
            if (!inserted) it->second = json();
            // The key was copied into the map rather than moved, because Fail still needs it for
            // the pointer. Syntax errors in the object itself return plain false, as only limits
            // are reported with a pointer.
            if (!Value(it->second, depth + 1)) return Fail(key);
            SkipSpace();
            if (_p >= _end) return false;
            if (*_p == ',') {
                ++_p;
                SkipSpace();
                continue;
            }
            if (*_p != '}') return false;
            ++_p;
            return true;
        }
    }

    bool Array(json& out, int depth) {
        ++_p;
        out = json::value_t::array;
        auto& arr = out.get_ref<json::array_t&>();
        SkipSpace();
        if (_p < _end && *_p == ']') {
            ++_p;
            return true;
        }
        for (;;) {
            // The element is added before it is read so that it is built in place, and its index
            // is then size() - 1. After a trailing comma, as in `[1,]`, Value meets the bracket
            // and refuses it.
            arr.emplace_back();
            if (!Value(arr.back(), depth + 1)) return Fail(arr.size() - 1);
            SkipSpace();
            if (_p >= _end) return false;
            if (*_p == ',') {
                ++_p;
                SkipSpace();
                continue;
            }
            if (*_p != ']') return false;
            ++_p;
            return true;
        }
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Hex4(std::uint32_t& out) {
        // The cursor moves only after four valid digits. For 00e9 the running value is 0, 0, 14
        // and then 14 * 16 + 9 = 233.
        if (_end - _p < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(_p[i]);
            if (h < 0) return false;
            out = out * 16 + static_cast<std::uint32_t>(h);
        }
        _p += 4;
        return true;
    }

    // Expects a code point up to U+10FFFF that is not a surrogate; String makes sure of both.
    // U+20AC takes the three-byte branch and gives E2 82 AC.
    static void Utf8(std::uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // One UTF-8 sequence that starts with a byte of 0x80 or more: well-formed (no overlong forms,
    // no surrogates, nothing past U+10FFFF), as nlohmann requires.
    bool Utf8Sequence() {
        auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(_p[i]); };
        unsigned char lead = byte(0);
        int count = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 2;
            // Only the second byte needs a narrower range. After E0, anything below A0 would
            // encode a value under 0x800, which has a shorter form; after ED, anything above 9F
            // would be a surrogate. F0 and F4 bound the four-byte range in the same way.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // Covers stray continuation bytes, C0 and C1, which could only start overlong forms,
            // and F5 upwards, which lie past U+10FFFF.
            return false;
        }
        // The lead and `count` more bytes must remain before any of them is read. E2 82 at the end
        // of the text leaves 2 bytes with a count of 2, so it is refused.
        if (_end - _p <= count) return false;
        if (byte(1) < low || byte(1) > high) return false;
        for (int i = 2; i <= count; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        _p += count + 1;
        return true;
    }

    // Runs without escapes are copied whole.
    bool String(std::string& out) {
        // Steps over the opening quote, which the caller has already seen. Characters are appended
        // to `out`, so it must arrive empty.
        ++_p;
        for (;;) {
            const char* start = _p;
            while (_p < _end) {
                unsigned char c = static_cast<unsigned char>(*_p);
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c >= 0x80) {
                    if (!Utf8Sequence()) return false;
                    // Utf8Sequence has already moved the cursor past the whole sequence, so the
                    // single step below must be skipped.
                    continue;
                }
                ++_p;
            }
            // The run is stored before asking what ended it: the end of the text, a quote, a
            // backslash or a control character.
            out.append(start, static_cast<std::size_t>(_p - start));
            if (_p >= _end) return false;
            char c = *_p;
            if (c == '"') {
                ++_p;
                return true;
            }
            // Only a raw control character gets this far without being a backslash. Tabs and line
            // breaks inside a string must be written as escapes.
            if (c != '\\') return false;
            if (++_p >= _end) return false;
            switch (*_p++) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
                        _p += 2;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    Utf8(cp, out);
                    break;
                }
                default: return false;
            }
        }
    }

    // A number too large for a double is refused; one too small becomes zero (or the nearest
    // subnormal), as strtod gives it.
    bool Double(const char* start, json& out) {
        double d = 0;
        auto r = compat::FromChars(start, _p, d);
        // The conversion must use exactly the characters that Number accepted, no fewer.
        if (r.ptr != _p) return false;
        // This code stands for both too large and too small, so strtod decides: 1e400 gives
        // infinity and is refused, while 1e-400 gives zero and is kept. The copy is needed because
        // strtod wants a terminated string and the text is only a view.
        if (r.ec == std::errc::result_out_of_range) {
            std::string copy(start, _p);
            d = std::strtod(copy.c_str(), nullptr);
            if (d == HUGE_VAL || d == -HUGE_VAL) {
                constexpr std::size_t SHOWN = 40;
                std::string shown = copy.size() > SHOWN ? copy.substr(0, SHOWN) + "..." : copy;
                return Limit("number " + shown + " is too large (beyond the range of a double)");
            }
        } else if (r.ec != std::errc()) {
            return false;
        }
        out = d;
        return true;
    }

    // Non-negative integers are unsigned and negative ones signed, as nlohmann stores them; an
    // integer too large for 64 bits becomes a double, as nlohmann makes it.
    bool Number(json& out) {
        // Remembers the place before any minus sign, so the conversions below see the sign too.
        const char* start = _p;
        bool negative = false;
        if (_p < _end && *_p == '-') {
            negative = true;
            ++_p;
        }
        if (_p >= _end) return false;
        // A leading zero stands alone. In `01` the number ends after the 0, and the 1 is left for
        // the caller to refuse.
        if (*_p == '0') {
            ++_p;
        } else if (*_p >= '1' && *_p <= '9') {
            while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
        } else {
            return false;
        }
        bool isFloat = false;
        if (_p < _end && *_p == '.') {
            isFloat = true;
            ++_p;
            if (_p >= _end || *_p < '0' || *_p > '9') return false;
            while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
        }
        if (_p < _end && (*_p == 'e' || *_p == 'E')) {
            isFloat = true;
            ++_p;
            if (_p < _end && (*_p == '+' || *_p == '-')) ++_p;
            if (_p >= _end || *_p < '0' || *_p > '9') return false;
            while (_p < _end && *_p >= '0' && *_p <= '9') ++_p;
        }
        // A fraction or an exponent makes a double even when the value is whole, as in 1.0 or 1e2.
        if (isFloat) return Double(start, out);
        if (negative) {
            std::int64_t v = 0;
            auto r = std::from_chars(start, _p, v);
            if (r.ec == std::errc::result_out_of_range) return Double(start, out);
            if (r.ec != std::errc() || r.ptr != _p) return false;
            out = v;
            return true;
        }
        std::uint64_t v = 0;
        auto r = std::from_chars(start, _p, v);
        // 18446744073709551615 still fits; one more is out of range and is read again as a double
        // from the same characters.
        if (r.ec == std::errc::result_out_of_range) return Double(start, out);
        if (r.ec != std::errc() || r.ptr != _p) return false;
        out = v;
        return true;
    }

    // The next character to read. It never passes _end, and each read through it is preceded by a
    // check that enough text remains.
    const char* _p;
    const char* _end;
    bool _limitBroken = false;
    std::string _message;
    std::vector<std::string> _trail;  // pointer tokens, innermost first
};

// nlohmann's parser explains invalid text. It stops where the reader stopped, never deeper than
// the limit; the callback makes sure of that should the two ever disagree.
json ParseExplained(std::string_view text) {
    // Throws instead of returning false, because a false from the callback only makes nlohmann
    // drop that value and carry on.
    json::parser_callback_t guard = [](int depth, json::parse_event_t, json&) {
        if (depth > JsonReader::MAX_DEPTH)
            throw json::out_of_range::create(
                406, "arrays and objects nest deeper than " + std::to_string(JsonReader::MAX_DEPTH) + " levels",
                nullptr);
        return true;
    };
    return json::parse(text.begin(), text.end(), guard);
}

// nlohmann's message without its "[json.exception.parse_error.101] " prefix.
std::string WithoutId(const json::exception& e) {
    std::string what = e.what();
    auto bracket = what.find("] ");
    // Skips the bracket and the space after it; a message without such a prefix is returned whole.
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

// Invalid text costs no second parse here, and the caller cannot tell a broken limit from bad
// syntax.
bool JsonReader::TryParse(std::string_view text, nlohmann::json& out) {
    Reader reader(text);
    return reader.Document(out);
}

bool JsonReader::Parse(std::string_view text, nlohmann::json& out, Problem& problem) {
    Reader reader(text);
    if (reader.Document(out)) return true;
    // Must be asked before the second parse: nlohmann does not share the number limit's wording or
    // pointer, so a broken limit is reported from the reader alone.
    if (reader.LimitBroken()) {
        problem = {reader.Pointer(), reader.Message()};
        return false;
    }
    try {
        // Normally throws, since the reader has already refused the text. Should nlohmann accept
        // it after all, its result replaces whatever the reader left in `out`.
        out = ParseExplained(text);
        return true;
    } catch (const json::exception& e) {
        problem = {"", "invalid JSON: " + WithoutId(e)};
        return false;
    }
}

nlohmann::json JsonReader::Parse(std::string_view text) {
    json out;
    Reader reader(text);
    if (reader.Document(out)) return out;
    if (reader.LimitBroken()) {
        std::string pointer = reader.Pointer();
        // The pointer goes in front only when there is one, as in `/a/3: number ...`.
        throw json::out_of_range::create(406, (pointer.empty() ? "" : pointer + ": ") + reader.Message(), nullptr);
    }
    return ParseExplained(text);
}

}  // namespace engine
