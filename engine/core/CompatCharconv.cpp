#include "engine/core/CompatCharconv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::compat {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when [p, last) starts with `word` in any letter case.
bool StartsWithWord(const char* p, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - p) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(p[i]) != word[i]) return false;
    return true;
}

// The end of the longest prefix of [p, last) that reads as a decimal number, or `p` when none does.
const char* DecimalEnd(const char* p, const char* last) {
    const char* q = p;
    bool digits = false;
    while (q < last && IsDigit(*q)) ++q, digits = true;
    if (q < last && *q == '.') {
        ++q;
        while (q < last && IsDigit(*q)) ++q, digits = true;
    }
    if (!digits) return p;
    if (q < last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        if (e < last && IsDigit(*e)) {
            while (e < last && IsDigit(*e)) ++e;
            q = e;
        }
    }
    return q;
}

}  // namespace

std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    if (StartsWithWord(p, last, "inf")) {
        p += StartsWithWord(p, last, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc()};
    }
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        // nan(chars) takes the brackets only when they close around letters, digits and underscores.
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
            if (q < last && *q == ')') p = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc()};
    }
    const char* end = DecimalEnd(p, last);
    if (end == p) return {first, std::errc::invalid_argument};
    // strtod needs a terminated copy, and must not see what follows (a hex prefix, say).
    const std::string text(first, end);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    // strtod flags subnormal results too; from_chars refuses only what a double cannot hold at all
    // (beyond its largest value, or so small that nothing but zero is left).
    if (errno == ERANGE && (parsed == 0.0 || std::isinf(parsed)))
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace engine::compat
