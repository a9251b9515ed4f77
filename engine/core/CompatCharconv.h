// Reading a double from text the way std::from_chars does, also where the standard library has
// from_chars for integers only (the browser build's).
#pragma once

#include <charconv>
#include <version>

namespace engine::compat {

// std::from_chars for a double in its general format: an optional minus (never a plus or white
// space), decimal digits with an optional point and exponent, or inf, infinity, nan and nan(...) in
// any letter case. A value beyond a double gives result_out_of_range and leaves `value` untouched.
// Always built on strtod in the C locale, so it can be checked against the standard one.
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value);

inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return FromCharsByStrtod(first, last, value);
#endif
}

}  // namespace engine::compat
