// scripts/run: without a display it makes the run headless with the bot, yet passes the player's own
// arguments through unchanged and never repeats an option they already gave.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

class RunScript : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("run");
        ASSERT_FALSE(_dir.empty());
        // A stand-in game that prints the arguments it got, one per line.
        _game = _dir / "game";
        std::ofstream(_game) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done\n";
        fs::permissions(_game, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The arguments the game was started with, or "exit N" when the script failed.
    std::string Run(const std::string& args, const std::string& display) const {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + display +
                                    " SPELL_GAME=" + _game.string() + " " SPELL_SOURCE_DIR "/scripts/run " +
                                    args + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return "no shell";
        std::string out;
        std::array<char, 256> buf{};
        while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
        const int status = pclose(pipe);
        if (status != 0) return "exit " + std::to_string(WEXITSTATUS(status));
        return out;
    }

    fs::path _dir, _game;
};

TEST_F(RunScript, WithoutADisplayTheArgumentsPassThroughWithoutAClash) {
    struct Case {
        const char* args;
        const char* display;  // "" for none
        const char* started;
    };
    const Case cases[] = {
        {"", "", "[--headless]\n[--autoplay]\n"},
        {"--autoplay 3", "", "[--headless]\n[--autoplay]\n[3]\n"},
        {"--autoplay=2 --seed 7", "", "[--headless]\n[--autoplay=2]\n[--seed]\n[7]\n"},
        {"--headless --seconds 5", "", "[--autoplay]\n[--headless]\n[--seconds]\n[5]\n"},
        {"--headless --autoplay 1", "", "[--headless]\n[--autoplay]\n[1]\n"},
        {"--scene 'My Level.json'", "", "[--headless]\n[--autoplay]\n[--scene]\n[My Level.json]\n"},
        {"--autoplay 3", "DISPLAY=:0", "[--autoplay]\n[3]\n"},
        {"", "WAYLAND_DISPLAY=wayland-0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " / " + c.display);
        EXPECT_EQ(Run(c.args, c.display), c.started);
    }
}

}  // namespace
