// A fast reader from JSON text into nlohmann::json for data files: scene loads spend most of their
// time parsing, and nlohmann's own parser keeps per-character bookkeeping for its error messages.
// Anything this reader does not accept is handed to nlohmann's parser, which then either reads it
// or explains the error, so the result and the messages are nlohmann's own.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    // Parses all of `text` (one value, surrounding whitespace allowed). Throws nlohmann's
    // parse_error for invalid text.
    static nlohmann::json Parse(std::string_view text);
    // The fast path alone: false when it did not accept the text (`out` is then unspecified).
    static bool TryParse(std::string_view text, nlohmann::json& out);
};

}  // namespace engine
