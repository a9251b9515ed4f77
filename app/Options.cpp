#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <ostream>

#ifndef SPELL_VERSION
#define SPELL_VERSION "0.0.0"
#endif

namespace app {

const char* VersionString() {
    return SPELL_VERSION;
}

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
    bool version = false;
    cli.add_flag("--version", version, "Print the version and exit");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a "parse error" with exit code 0 in CLI11; every real error becomes our code 2.
        int code = cli.exit(e, out, err);
        return code == 0 ? EXIT_OK : EXIT_BAD_COMMAND_LINE;
    }
    if (version) {
        out << "spellrunner " << VersionString() << '\n';
        return EXIT_OK;
    }
    if (options.scene.empty()) {
        err << "--scene: a scene name or file is needed\n";
        return EXIT_BAD_COMMAND_LINE;
    }
    return std::nullopt;
}

}  // namespace app
