// The names of an enumeration's values, for code that stores an enumeration by name. Specialise
// EnumNames<E> with `static constexpr std::array<std::pair<E, std::string_view>, N> VALUES`.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace BRELLIX {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::VALUES;
};

template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::VALUES)
        if (v == value) return name;
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::VALUES)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace BRELLIX
