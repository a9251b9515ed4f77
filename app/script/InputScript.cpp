/*
 * Turns script text into a time-ordered list of steps and a list of error messages. Load opens a
 * file and hands the stream to Parse, which sends each line through ParseLine and then sorts what
 * was accepted. ParseLine works on one shrinking view of the line: comment and trailing space go
 * first, then NextWord takes time, verb and arguments off the front in turn. Bad lines are
 * reported and left out while good ones are kept, so a caller has to look at Ok() before relying
 * on the steps being complete.
 */
#include "app/script/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <istream>
#include <string>

#include "engine/core/CompatCharconv.h"

namespace app {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Cuts a comment: '#' at the start of the line or after white space. A '#' inside a word ("Item#2")
// is part of it.
std::string_view StripComment(std::string_view s) {
    // In `1 type Name a#b #c` the first '#' follows a letter and stays, the second follows a space
    // and cuts. This runs before the verb is known, so the text of `type` cannot hold a '#' after
    // white space either.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || IsSpace(s[i - 1]))) return s.substr(0, i);
    return s;
}

// Takes the next white-space separated word off the front of `s`.
std::string_view NextWord(std::string_view& s) {
    s = TrimLeft(s);
    std::size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    // The word is a view into the caller's line, and `s` is left at the white space behind it,
    // which is why callers trim `rest` again before testing it for leftovers. At the end of the
    // line the word comes out empty, and callers read that as a missing argument.
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

bool ParseNumber(std::string_view word, double& out) {
    if (word.empty()) return false;
    const char* first = word.data();
    // std::from_chars accepts no leading plus, so it is stepped over here and `+0.5` reads as 0.5.
    if (*first == '+') ++first;
    auto [ptr, ec] = engine::compat::FromChars(first, word.data() + word.size(), out);
    // The whole word has to be used up: `1.5s` stops at the 's' and is refused. NaN must not get
    // through, because every comparison with it is false and it would slip past the callers' range
    // tests.
    return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

// Joins message parts. (g++ 12 at -O2 warns falsely, -Wrestrict, on "literal" + std::string&&.)
std::string Message(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

// A word from the script as a message shows it: in quotes, control and non-ASCII bytes written as
// \xNN so nothing in a script can drive the terminal, and a long word cut with its full length.
std::string Quoted(std::string_view word) {
    constexpr std::size_t SHOWN = 40;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "'";
    for (std::size_t i = 0; i < word.size() && i < SHOWN; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        // The backslash is escaped too, so a shown `\x1b` can only stand for the byte 0x1b and not
        // for those four characters typed in the script.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '\'';
    // The count is of bytes in the script, not of the escaped output: a 50-byte word shows its
    // first 40 and then `... (50 bytes)`.
    if (word.size() > SHOWN) out += Message({"... (", std::to_string(word.size()), " bytes)"});
    return out;
}

// Names a step acts on end up in messages and log lines as they are; refuse the ones that could
// not name anything in a scene anyway: with control bytes, or longer than any sane path.
bool NameIsUsable(std::string_view name, std::string& error) {
    constexpr std::size_t LONGEST = 256;
    const bool control = std::any_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes of 0x80 and above pass, which lets UTF-8 names through; without the cast they
        // would compare as negative where char is signed.
        return c < 0x20 || c == 0x7f;
    });
    if (control)
        error = Message({"the name ", Quoted(name), " has a control character"});
    else if (name.size() > LONGEST)
        error = Message({"the name ", Quoted(name), " is longer than ", std::to_string(LONGEST), " bytes"});
    // The verdict is read from `error`, so it must be empty on entry. ParseLine clears it at the
    // start and calls this only after its other checks have passed.
    return error.empty();
}

// Matches exactly, case included, and leaves `verb` untouched when nothing fits.
bool VerbOf(std::string_view word, InputVerb& verb) {
    static constexpr std::pair<std::string_view, InputVerb> VERBS[] = {
        {"click", InputVerb::Click}, {"press", InputVerb::Press}, {"release", InputVerb::Release},
        {"type", InputVerb::Type},   {"axis", InputVerb::Axis},   {"key", InputVerb::Key},
        {"quit", InputVerb::Quit},
    };
    for (auto& [name, v] : VERBS) {
        if (name == word) {
            verb = v;
            return true;
        }
    }
    return false;
}

}  // namespace

// Gives the verb as the script spells it. InputScriptPlayer also passes this word to ScriptPointer
// as the action, so changing one here affects more than messages.
const char* ToString(InputVerb verb) {
    switch (verb) {
        case InputVerb::Click:
            return "click";
        case InputVerb::Press:
            return "press";
        case InputVerb::Release:
            return "release";
        case InputVerb::Type:
            return "type";
        case InputVerb::Axis:
            return "axis";
        case InputVerb::Key:
            return "key";
        case InputVerb::Quit:
            return "quit";
    }
    return "quit";
}

const char* ToString(KeyAction action) {
    switch (action) {
        case KeyAction::Down:
            return "down";
        case KeyAction::Up:
            return "up";
        case KeyAction::Tap:
            return "tap";
    }
    return "tap";
}

bool InputScript::ParseLine(std::string_view line, int lineNumber, InputStep& step, std::string& error) {
    error.clear();
    // Trimming the end also drops the '\r' that getline can leave on files with CRLF line ends.
    std::string_view rest = TrimRight(StripComment(line));
    std::string_view timeWord = NextWord(rest);
    if (timeWord.empty()) return false;

    // Parse hands in the same step for each line. Without this reset, the text or value of an
    // earlier line would carry over into a verb that does not set it.
    step = InputStep{};
    step.line = lineNumber;
    if (!ParseNumber(timeWord, step.time) || step.time < 0.0) {
        error = Message({Quoted(timeWord), " is not a time in seconds (a number, 0 or more)"});
        return false;
    }
    std::string_view verbWord = NextWord(rest);
    if (verbWord.empty()) {
        error = "a verb is needed after the time (click, press, release, type, axis, key or quit)";
        return false;
    }
    if (!VerbOf(verbWord, step.verb)) {
        error =
            Message({"unknown verb ", Quoted(verbWord), " (click, press, release, type, axis, key or quit)"});
        return false;
    }
    const std::string verb(verbWord);
    switch (step.verb) {
        case InputVerb::Click:
        case InputVerb::Press:
        case InputVerb::Release: {
            step.target = NextWord(rest);
            // A target ends at the first white space, so `2 click Start Button` is refused for its
            // leftover word rather than clicking `Start`.
            if (step.target.empty() || !TrimLeft(rest).empty()) {
                error = verb + " takes one target: an object name or a path such as Canvas/HUD/StartButton";
                return false;
            }
            return NameIsUsable(step.target, error);
        }
        // Leftover words are the text here, not an error: `3 type Field  a  b` gives the target
        // `Field` and the text `a  b`, with both inner spaces.
        case InputVerb::Type: {
            step.target = NextWord(rest);
            // The text is everything after the target, inner spacing kept.
            std::string_view text = TrimLeft(rest);
            if (step.target.empty() || text.empty()) {
                error = "type takes a target and the text to type";
                return false;
            }
            step.text = text;
            return NameIsUsable(step.target, error);
        }
        case InputVerb::Axis: {
            step.target = NextWord(rest);
            std::string_view valueWord = NextWord(rest);
            double value = 0.0;
            if (step.target.empty() || valueWord.empty() || !TrimLeft(rest).empty()) {
                error = "axis takes an axis name and a value";
                return false;
            }
            if (!ParseNumber(valueWord, value) || value < -1.0 || value > 1.0) {
                error = Message({"axis value ", Quoted(valueWord), " is not a number from -1 to 1"});
                return false;
            }
            step.value = value;
            return NameIsUsable(step.target, error);
        }
        case InputVerb::Key: {
            step.target = NextWord(rest);
            std::string_view actionWord = NextWord(rest);
            if (step.target.empty() || actionWord.empty() || !TrimLeft(rest).empty()) {
                error = "key takes a key name and down, up or tap";
                return false;
            }
            if (actionWord == "down")
                step.action = KeyAction::Down;
            else if (actionWord == "up")
                step.action = KeyAction::Up;
            else if (actionWord == "tap")
                step.action = KeyAction::Tap;
            else {
                error = Message({"key action ", Quoted(actionWord), " is not down, up or tap"});
                return false;
            }
            return NameIsUsable(step.target, error);
        }
        case InputVerb::Quit:
            if (!TrimLeft(rest).empty()) {
                error = "quit takes nothing after it";
                return false;
            }
            return true;
    }
    return false;
}

InputScript InputScript::Parse(std::istream& in, const std::string& source) {
    InputScript script;
    std::string line;
    InputStep step;
    std::string error;
    for (int number = 1; std::getline(in, line); ++number) {
        if (ParseLine(line, number, step, error))
            script._steps.push_back(step);
        else if (!error.empty())
            script._errors.push_back(source + ":" + std::to_string(number) + ": " + error);
    }
    std::stable_sort(script._steps.begin(), script._steps.end(),
                     [](const InputStep& a, const InputStep& b) { return a.time < b.time; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    // An unreadable file gives one message without a line number and no steps, so Ok() is false;
    // an empty file also has no steps, but Ok() is true.
    if (!in) {
        InputScript script;
        script._errors.push_back(path + ": cannot be read");
        return script;
    }
    return Parse(in, path);
}

}  // namespace app
