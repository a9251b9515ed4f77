// A fast reader from JSON text into nlohmann::json for data files: scene loads spend most of their
// time parsing, and nlohmann's own parser keeps per-character bookkeeping for its error messages.
// It accepts exactly the JSON that nlohmann accepts, within two limits that keep a hostile file
// from exhausting the stack or producing infinities: at most MAX_DEPTH nested arrays and objects,
// and no number beyond the range of a double. A limit broken is reported with the JSON pointer of
// the value; invalid text is handed to nlohmann's parser to explain, so those messages are its own.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonReader {
public:
    // Arrays and objects nested deeper than this are refused.
    static constexpr int MAX_DEPTH = 256;

    // Why a text was refused: the JSON pointer of the value that broke a limit ("" for the whole
    // text, or when the text is not valid JSON) and what is wrong ("invalid JSON: parse error at
    // line 1, column 4: ..." for invalid text).
    struct Problem {
        std::string pointer;
        std::string message;
    };

    // Parses all of `text` (one value, surrounding whitespace allowed); false with `problem` set
    // when the text is not valid JSON or breaks a limit.
    static bool Parse(std::string_view text, nlohmann::json& out, Problem& problem);
    // The same, throwing: nlohmann's parse_error for invalid text, its out_of_range for a limit.
    static nlohmann::json Parse(std::string_view text);
    // The fast path alone: false when it did not accept the text (`out` is then unspecified).
    static bool TryParse(std::string_view text, nlohmann::json& out);
};

}  // namespace engine
