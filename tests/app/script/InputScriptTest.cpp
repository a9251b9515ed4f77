/*
 * Feeds single lines and whole scripts to the input script parser and checks the steps and error
 * messages that come out. ParseLine has three outcomes: true with a filled step, false with an
 * error, and false with an empty error for a line that holds nothing to run. Parse gathers such
 * lines into steps ordered by time and a list of errors, and Load reports an unreadable file
 * through the same list.
 */
#include "app/script/InputScript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using app::InputScript;
using app::InputStep;
using app::InputVerb;
using app::KeyAction;

// Fields a verb does not use are compared too, except action: text has to stay empty and value 0.
// Rows of verbs other than Key give Tap only to complete the row.
struct GoodLine {
    const char* line;
    double time;
    InputVerb verb;
    const char* target;
    const char* text;
    double value;
    KeyAction action;
};

TEST(InputScriptParse, GoodLinesGiveTheirStep) {
    // A # inside a word belongs to the word, so "a#1 # a comment" gives the text a#1. The text
    // loses the spaces around it but keeps those inside, and a trailing carriage return is
    // dropped.
    const GoodLine cases[] = {
        {"0 click StartButton", 0.0, InputVerb::Click, "StartButton", "", 0, KeyAction::Tap},
        {"1.5 press Canvas/HUD/FireButton", 1.5, InputVerb::Press, "Canvas/HUD/FireButton", "", 0,
         KeyAction::Tap},
        {"  2\trelease   Fire  ", 2.0, InputVerb::Release, "Fire", "", 0, KeyAction::Tap},
        {"3 type Canvas/Dev/Password  open  sesame ", 3.0, InputVerb::Type, "Canvas/Dev/Password",
         "open  sesame", 0, KeyAction::Tap},
        {"3 type Field a#1 # a comment", 3.0, InputVerb::Type, "Field", "a#1", 0, KeyAction::Tap},
        {"4 type Field Item#2", 4.0, InputVerb::Type, "Field", "Item#2", 0, KeyAction::Tap},
        {"0.25 axis Horizontal -1", 0.25, InputVerb::Axis, "Horizontal", "", -1.0, KeyAction::Tap},
        {"+7 axis Horizontal 0.3 # steer a little", 7.0, InputVerb::Axis, "Horizontal", "", 0.3,
         KeyAction::Tap},
        {"5 key Left down", 5.0, InputVerb::Key, "Left", "", 0, KeyAction::Down},
        {"5 key Space up", 5.0, InputVerb::Key, "Space", "", 0, KeyAction::Up},
        {"6e0 key Escape tap", 6.0, InputVerb::Key, "Escape", "", 0, KeyAction::Tap},
        {"10 quit", 10.0, InputVerb::Quit, "", "", 0, KeyAction::Tap},
        {"10 quit\r", 10.0, InputVerb::Quit, "", "", 0, KeyAction::Tap},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        InputStep step;
        std::string error;
        ASSERT_TRUE(InputScript::ParseLine(c.line, 7, step, error)) << error;
        EXPECT_EQ(step.line, 7);
        EXPECT_DOUBLE_EQ(step.time, c.time);
        EXPECT_EQ(step.verb, c.verb);
        EXPECT_EQ(step.target, c.target);
        EXPECT_EQ(step.text, c.text);
        EXPECT_DOUBLE_EQ(step.value, c.value);
        if (c.verb == InputVerb::Key) {
            EXPECT_EQ(step.action, c.action);
        }
    }
}

TEST(InputScriptParse, BadLinesSayWhatIsWrong) {
    struct BadLine {
        const char* line;
        const char* problem;
    };
    // nan and inf are refused although parsers such as strtod accept them, and 1,5 shows that the
    // whole word must be a number, not just its start. Verbs match by exact case. A comment is cut
    // off before the arguments are checked, so it cannot serve as the text of a type step.
    const BadLine cases[] = {
        {"soon click Start", "not a time"},
        {"-1 click Start", "not a time"},
        {"nan click Start", "not a time"},
        {"inf quit", "not a time"},
        {"1,5 click Start", "not a time"},
        {"1.5", "a verb is needed"},
        {"1 tap Start", "unknown verb 'tap'"},
        {"1 Click Start", "unknown verb 'Click'"},
        {"1 click", "click takes one target"},
        {"1 click Start Now", "click takes one target"},
        {"1 press", "press takes one target"},
        {"1 release a b", "release takes one target"},
        {"1 type Field", "type takes a target and the text"},
        {"1 type", "type takes a target and the text"},
        {"1 type Field   # only a comment", "type takes a target and the text"},
        {"1 axis Horizontal", "axis takes an axis name and a value"},
        {"1 axis Horizontal left", "is not a number from -1 to 1"},
        {"1 axis Horizontal 1.5", "is not a number from -1 to 1"},
        {"1 axis Horizontal 0.5 0.5", "axis takes an axis name and a value"},
        {"1 key Left", "key takes a key name and down, up or tap"},
        {"1 key Left hold", "key action 'hold'"},
        {"1 key Left down now", "key takes a key name"},
        {"1 quit now", "quit takes nothing"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        InputStep step;
        std::string error;
        EXPECT_FALSE(InputScript::ParseLine(c.line, 1, step, error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << "error was: " << error;
    }
}

TEST(InputScriptParse, ABadWordIsShownQuotedWithoutControlBytesAndCut) {
    struct Case {
        const char* name;
        std::string line;
        std::string shown;  // what the message must contain
    };
    // 1 << 20 is 1048576, the byte count the messages must give after showing the first 40 bytes.
    const std::string huge(1 << 20, 'z');
    // A backslash in the input is itself shown as \x5c, so a typed \x1b comes out as \x5cx1b and
    // differs from a real escape byte. In a new row, follow a \x escape with a character that is
    // not a hex digit, because C++ takes every hex digit behind it into the one value.
    const Case cases[] = {
        {"a terminal escape as the time", "\x1b[2J\x1b[31m click Start", "'\\x1b[2J\\x1b[31m' is not a time"},
        {"a title-setting escape as the verb", "1 \x1b]0;owned\x07 Start",
         "unknown verb '\\x1b]0;owned\\x07'"},
        {"an 8-bit control as the axis value", "1 axis Horizontal 1\xc2\x9b", "axis value '1\\xc2\\x9b'"},
        {"a backslash cannot fake an escape", "1 key Left \\x1b", "key action '\\x5cx1b'"},
        {"a 1 MB key action", "1 key Left " + huge,
         "key action '" + std::string(40, 'z') + "'... (1048576 bytes)"},
        {"a 1 MB time", huge + " click Start",
         "'" + std::string(40, 'z') + "'... (1048576 bytes) is not a time"},
        {"an escape in a click target", "1 click Start\x1b[2J",
         "the name 'Start\\x1b[2J' has a control character"},
        {"a 1 MB key name", "1 key " + huge + " tap",
         "the name '" + std::string(40, 'z') + "'... (1048576 bytes) is longer than 256 bytes"},
        {"a bell in a type target", "1 type Field\x07 hello",
         "the name 'Field\\x07' has a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputStep step;
        std::string error;
        EXPECT_FALSE(InputScript::ParseLine(c.line, 1, step, error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << "error was: " << error;
        EXPECT_LT(error.size(), 200u);
        for (char ch : error) {
            // Plain char may be signed, which would make a byte such as 0x9b negative and print a
            // misleading number. The range is printable ASCII, so a line break in a message fails
            // as well.
            const auto byte = static_cast<unsigned char>(ch);
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "raw byte " << int(byte) << " in the message";
        }
    }
}

TEST(InputScriptParse, BlankAndCommentLinesAreNeitherStepsNorErrors) {
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented comment", "#1 click Start"}) {
        SCOPED_TRACE(line);
        InputStep step;
        // Starts non-empty to show that ParseLine clears the error itself, since the empty string
        // is what tells a blank line from a bad one.
        std::string error = "unchanged";
        EXPECT_FALSE(InputScript::ParseLine(line, 1, step, error));
        EXPECT_TRUE(error.empty()) << error;
    }
}

TEST(InputScriptParse, AScriptIsSortedByTimeAndReportsEveryBadLineWithItsNumber) {
    std::istringstream in(
        "# steering test\n"
        "2 axis Horizontal 1\n"
        "1 click Start\n"
        "\n"
        "bad line\n"
        "1 key Left tap\n"
        "3 fly away\n"
        "0.5 axis Horizontal 0\n");
    // The name only labels the messages, as the text comes from the stream. Blank and comment
    // lines count in the numbering, which puts the first bad line at 5.
    InputScript script = InputScript::Parse(in, "steer.txt");
    ASSERT_EQ(script.Errors().size(), 2u);
    EXPECT_EQ(script.Errors()[0].rfind("steer.txt:5: ", 0), 0u) << script.Errors()[0];
    EXPECT_EQ(script.Errors()[1].rfind("steer.txt:7: ", 0), 0u) << script.Errors()[1];
    // Errors do not discard the good lines: 8 lines less a comment, a blank and 2 bad ones leave 4
    // steps.
    ASSERT_EQ(script.Steps().size(), 4u);
    std::vector<int> lines;
    for (const InputStep& s : script.Steps()) lines.push_back(s.line);
    // Equal times keep file order.
    EXPECT_EQ(lines, (std::vector<int>{8, 3, 6, 2}));
}

TEST(InputScriptParse, AMissingFileIsAnError) {
    InputScript script = InputScript::Load("/nonexistent/script.txt");
    EXPECT_FALSE(script.Ok());
    // at() throws on an empty list, which matters because EXPECT_FALSE lets the test go on after
    // it fails.
    EXPECT_NE(script.Errors().at(0).find("cannot be read"), std::string::npos);
}

}  // namespace
