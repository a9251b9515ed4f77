// A parsed input script: one step per line, "<t> <verb> <args>", t in seconds of unscaled game time
// since the start, '#' starting a comment. Steps are kept in time order (file order for equal times).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class InputVerb { Click, Press, Release, Type, Axis, Key, Quit };
enum class KeyAction { Down, Up, Tap };

const char* ToString(InputVerb verb);
const char* ToString(KeyAction action);

struct InputStep {
    int line = 0;
    double time = 0.0;
    InputVerb verb = InputVerb::Quit;
    std::string target;  // click/press/release/type: object name or path; axis: axis name; key: key name
    std::string text;    // type: the text, as written after the target
    double value = 0.0;  // axis
    KeyAction action = KeyAction::Tap;
};

class InputScript {
public:
    // One line: true with `step` filled, or false with `error` set, or false with `error` empty
    // for a blank or comment-only line.
    static bool ParseLine(std::string_view line, int lineNumber, InputStep& step, std::string& error);

    // A whole script; every bad line gives one message "<source>:<line>: <problem>".
    static InputScript Parse(std::istream& in, const std::string& source = "input");
    static InputScript Load(const std::string& path);

    const std::vector<InputStep>& Steps() const { return _steps; }
    const std::vector<std::string>& Errors() const { return _errors; }
    bool Ok() const { return _errors.empty(); }

private:
    std::vector<InputStep> _steps;
    std::vector<std::string> _errors;
};

}  // namespace app
