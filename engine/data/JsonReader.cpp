#include "engine/data/JsonReader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine {

namespace {

using nlohmann::json;

class Reader {
public:
    explicit Reader(std::string_view text) : _p(text.data()), _end(text.data() + text.size()) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return _p == _end;
    }

private:
    static constexpr int MAX_DEPTH = 256;

    void SkipSpace() {
        while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }

    bool Literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(_end - _p) < n || std::memcmp(_p, word, n) != 0) return false;
        _p += n;
        return true;
    }

    bool Value(json& out, int depth) {
        if (_p >= _end || depth > MAX_DEPTH) return false;
        switch (*_p) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': {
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
            if (!Value(it->second, depth + 1)) return false;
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
            arr.emplace_back();
            if (!Value(arr.back(), depth + 1)) return false;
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

    // Plain ASCII runs are copied whole; anything unusual (escapes aside) goes to nlohmann, which
    // also checks UTF-8.
    bool String(std::string& out) {
        ++_p;
        for (;;) {
            const char* start = _p;
            while (_p < _end) {
                unsigned char c = static_cast<unsigned char>(*_p);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++_p;
            }
            out.append(start, static_cast<std::size_t>(_p - start));
            if (_p >= _end) return false;
            char c = *_p;
            if (c == '"') {
                ++_p;
                return true;
            }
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

    // Non-negative integers are unsigned and negative ones signed, as nlohmann stores them; an
    // integer too large for 64 bits is left to nlohmann.
    bool Number(json& out) {
        const char* start = _p;
        bool negative = false;
        if (_p < _end && *_p == '-') {
            negative = true;
            ++_p;
        }
        if (_p >= _end) return false;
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
        if (isFloat) {
            double d = 0;
            auto r = std::from_chars(start, _p, d);
            if (r.ec != std::errc() || r.ptr != _p) return false;
            out = d;
            return true;
        }
        if (negative) {
            std::int64_t v = 0;
            auto r = std::from_chars(start, _p, v);
            if (r.ec != std::errc() || r.ptr != _p) return false;
            out = v;
            return true;
        }
        std::uint64_t v = 0;
        auto r = std::from_chars(start, _p, v);
        if (r.ec != std::errc() || r.ptr != _p) return false;
        out = v;
        return true;
    }

    const char* _p;
    const char* _end;
};

}  // namespace

bool JsonReader::TryParse(std::string_view text, nlohmann::json& out) {
    Reader reader(text);
    return reader.Document(out);
}

nlohmann::json JsonReader::Parse(std::string_view text) {
    json out;
    if (TryParse(text, out)) return out;
    return json::parse(text.begin(), text.end());
}

}  // namespace engine
