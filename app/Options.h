// The command line of spellrunner: what a run should do, parsed with CLI11.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Exit codes of the program.
enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_BAD_COMMAND_LINE = 2,
    EXIT_INVALID_DATA = 3,
    EXIT_LEVEL_LOST = 4,  // --autoplay lost a level (or ran out of time before its last result)
};

// What the simulated ad network's viewer does with a shown ad when headless (a window's player decides
// for themself): watch it to the end, close it early, or no ad ever loads.
enum class AdsChoice { Watch, Close, NoFill };

struct Options {
    static constexpr const char* DEFAULT_SCENE = "Game";
    static constexpr double HEADLESS_SECONDS = 10.0;
    static constexpr double AUTOPLAY_SECONDS_PER_LEVEL = 300.0;

    bool headless = false;
    std::string scene = DEFAULT_SCENE;
    std::string saveDir;                // empty: the default save directory
    std::optional<std::uint64_t> seed;  // unset: 0 headless, random with a window
    std::optional<double> seconds;      // unset: 10 headless, until closed with a window
    std::string inputFile;
    std::string traceFile;  // "-" is standard output
    bool dumpScene = false;
    bool validate = false;
    std::optional<int> autoplay;  // levels for the bot to play; unset: no bot
    // The window's size, and the headless screen's.
    int windowWidth = 540;
    int windowHeight = 960;
    std::vector<std::string> screenshots;  // "FILE@T", checked when parsed
    int benchFrames = 0;                   // above 0: stop after that many frames and print their costs
    AdsChoice ads = AdsChoice::Watch;
};

// Fills `options`, or returns the exit code when the run should stop here: 0 after --help or
// --version (printed to `out`), EXIT_BAD_COMMAND_LINE after a message on `err`.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                                    std::ostream& err);

const char* VersionString();
// "540x960" into width and height (16 to 16384 each); false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);
// FILE@T with a file and a time in seconds from 0.
bool CheckScreenshotArgument(const std::string& shot, std::string& problem);

}  // namespace app
