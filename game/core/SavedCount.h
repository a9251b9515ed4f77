// Reads and advances the whole-number saved values (the win count, the coin balance, an item's
// progress) without ever wrapping: an entry that is not an integer and a sum past the int range are
// cut to the nearest int and reported as warnings.
#pragma once

#include <string_view>

namespace BRELLIX {

class SavedCount {
public:
    // The integer stored under `key`, 0 when absent. A number stored as text or as a fraction is
    // taken by value (cut to the int range), anything else is 0; both are logged.
    static int Read(std::string_view key);
    // `value + amount` kept inside the int range; a cut is logged as a warning naming `key`.
    static int Add(std::string_view key, int value, int amount);
};

}  // namespace BRELLIX
