// A throwaway cipher key for the tests; the game's own key comes from the build and is never in the sources.
#pragma once

#include <string_view>

namespace utiltest {

inline constexpr std::string_view TEST_KEY = "test-only:Qw7!rT2#pL9$zX4&mN6*vB";

}  // namespace utiltest
