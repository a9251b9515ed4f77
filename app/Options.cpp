/*
 * Turns the command line into an Options value with CLI11, then checks by hand what the library's
 * validators do not cover: the window size, the screenshot arguments, the autoplay count and an
 * empty scene name. ParseCommandLine returns an exit code when the process should end, be it for
 * help, the version or an error, and nullopt when the run should go on. The two checking helpers
 * report failure through their return value and leave printing to the caller.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <map>
#include <ostream>

#ifndef SPELL_VERSION
#define SPELL_VERSION "0.0.0"
#endif

namespace app {

// Splits at the first x, so "540x960" gives 540 and 960, while "1x2x3" fails because "2x3" is not
// all digits. Both numbers are parsed into locals first, so width and height keep their values on
// failure.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto number = [](const std::string& s, int& out) {
        // At most five digits and nothing else, so std::stoi can neither throw nor overflow; signs
        // and spaces are refused too.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return out >= 16 && out <= 16384;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool CheckScreenshotArgument(const std::string& shot, std::string& problem) {
    size_t at = shot.rfind('@');
    if (at == std::string::npos || at == 0) {
        problem = shot;
        problem.insert(0, 1, '\'').append("' is not FILE@SECONDS");
        return false;
    }
    std::string time = shot.substr(at + 1);
    char* end = nullptr;
    double t = time.empty() ? -1.0 : std::strtod(time.c_str(), &end);
    // The empty case is tested first because end is still null then. *end catches trailing text
    // such as "2s", and !(t >= 0.0) also refuses NaN, which strtod accepts and t < 0.0 would let
    // through.
    if (time.empty() || *end != '\0' || !(t >= 0.0) || t > 1e9) {
        problem = shot;
        problem.insert(0, 1, '\'').append("' needs a time in seconds from 0");
        return false;
    }
    return true;
}

const char* VersionString() {
    return SPELL_VERSION;
}

// Help and the version go to out, error messages to err. CLI11 writes through references into
// options while parsing, so after an exit code is returned options may be partly filled.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, Options& options, std::ostream& out,
                                    std::ostream& err) {
    CLI::App cli{"Spell Runner: roll the ball down the track and spell the word.", "spellrunner"};
    cli.add_flag("--headless", options.headless,
                 "No window and no sound device; the clock advances exactly 1/60 s per frame");
    cli.add_option("--scene", options.scene, "Scene to start: a registered name or a scene file")
        ->capture_default_str();
    cli.add_option(
        "--save-dir", options.saveDir,
        "Directory of the save store (default $XDG_DATA_HOME/spellrunner or ~/.local/share/spellrunner)");
    // CLI11 would wrap "-1" into a huge unsigned seed; a seed is a whole number from 0.
    cli.add_option("--seed", options.seed, "Seed of the random source (default 0 when headless)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", options.seconds,
                   "Stop after this many seconds of unscaled game time (headless default 10)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--input", options.inputFile, "Input script to replay")->check(CLI::ExistingFile);
    cli.add_option("--trace", options.traceFile,
                   "Write the event trace as JSON lines to FILE ('-' is stdout)");
    cli.add_flag("--dump-scene", options.dumpScene, "Print the loaded hierarchy as JSON at the end");
    cli.add_flag("--validate", options.validate,
                 "Check every asset file, print the problems, exit 3 when any");
    // Bound by reference like the other targets, so it must live until the parse is done. It stays
    // text here, and empty means the option was not given.
    std::string window;
    cli.add_option("--window", window, "Window (and headless screen) size in pixels, WxH (default 540x960)");
    cli.add_option("--screenshot", options.screenshots,
                   "Render the frame at T seconds of game time to the PNG FILE (FILE@T; repeatable; works "
                   "with --headless and no display)");
    cli.add_option("--bench-frames", options.benchFrames,
                   "Stop after N frames and print the median CPU time of update plus render (headless: of "
                   "the update)")
        ->check(CLI::PositiveNumber);
    std::string autoplay;
    // The value is optional, so it is read as text, and the option's count later tells a bare
    // --autoplay from none at all.
    CLI::Option* autoplayOption =
        cli.add_option("--autoplay", autoplay,
                       "A bot plays N levels (default 1) and ends the run at the Nth result")
            ->expected(0, 1);
    const std::map<std::string, AdsChoice> adsChoices = {
        {"watch", AdsChoice::Watch}, {"close", AdsChoice::Close}, {"nofill", AdsChoice::NoFill}};
    cli.add_option("--ads", options.ads,
                   "The simulated ads: watch (the viewer watches to the end; default), close (closes "
                   "early) or nofill (no ad ever loads); in a window the player closes the ads")
        ->transform(CLI::CheckedTransformer(adsChoices, CLI::ignore_case));
    bool version = false;
    cli.add_flag("--version", version, "Print the version and exit");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a "parse error" with exit code 0 in CLI11; every real error becomes our code 2.
        int code = cli.exit(e, out, err);
        return code == 0 ? EXIT_OK : EXIT_BAD_COMMAND_LINE;
    }
    // Checked before the manual checks, so --version still answers when, say, the window size is
    // malformed.
    if (version) {
        out << "spellrunner " << VersionString() << '\n';
        return EXIT_OK;
    }
    // Without --window the sizes already in options stand.
    if (!window.empty() && !ParseWindowSize(window, options.windowWidth, options.windowHeight)) {
        err << "--window: '" << window << "' is not WIDTHxHEIGHT with sizes from 16 to 16384\n";
        return EXIT_BAD_COMMAND_LINE;
    }
    for (const std::string& shot : options.screenshots) {
        std::string problem;
        if (!CheckScreenshotArgument(shot, problem)) {
            err << "--screenshot: " << problem << '\n';
            return EXIT_BAD_COMMAND_LINE;
        }
    }
    if (autoplayOption->count() > 0) {
        int levels = 1;
        // The order matters: std::stoi runs only on one to six digits, so it cannot throw. "0"
        // passes the digit test and is refused by the comparison with 1, while an empty value
        // keeps the default of one level.
        if (!autoplay.empty() &&
            (autoplay.size() > 6 || autoplay.find_first_not_of("0123456789") != std::string::npos ||
             (levels = std::stoi(autoplay)) < 1)) {
            err << "--autoplay: '" << autoplay << "' is not a number of levels from 1\n";
            return EXIT_BAD_COMMAND_LINE;
        }
        options.autoplay = levels;
    }
    if (options.scene.empty()) {
        err << "--scene: a scene name or file is needed\n";
        return EXIT_BAD_COMMAND_LINE;
    }
    return std::nullopt;
}

}  // namespace app
