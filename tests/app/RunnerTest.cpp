/*
 * Drives the program inside the test process and judges it from outside: by exit code, by what it
 * wrote to its two streams, by the JSON lines of its trace, by the scene dump and by the save
 * store. Most tests build their arguments with Headless, run them through Main and then read the
 * results back with Trace or json::parse. A rolling ball moving 6 m/s at 60 frames a second makes
 * distances and frame numbers predictable. The save directory lasts for one test, so two runs in
 * the same test share their saves unless the test deletes them in between.
 */
#include "app/Runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "game/content/ContentRegistry.h"
#include "tests/app/RollingBall.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A scratch directory for save stores, traces and scripts; runs go through app::Main as from a shell.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene file names this component type, so it has to be registered before a run loads
        // the scene.
        apptest::RollingBall::Register();
        _dir = testsupport::MakeScratchDir("app");
        ASSERT_FALSE(_dir.empty());
    }
    void TearDown() override { fs::remove_all(_dir); }

    int Main(const std::vector<std::string>& args) {
        // Both streams are emptied first, so the checks after a run see that run's output alone.
        _out.str("");
        _err.str("");
        return testsupport::RunMain(args, _out, _err);
    }
    std::string Write(const std::string& name, const std::string& text) {
        fs::path p = _dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    // Reads one JSON document per line. A line that is not valid JSON throws and fails the test,
    // while a file that cannot be opened gives an empty list, so tests that need content check for
    // it.
    std::vector<json> Trace(const std::string& name = "trace.jsonl") const {
        std::ifstream in(_dir / name);
        std::vector<json> out;
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    std::string TracePath(const std::string& name = "trace.jsonl") const { return (_dir / name).string(); }
    std::string SaveDir() const { return (_dir / "saves").string(); }
    // The small rolling-ball scene: a ball, a start button and a hidden helper object.
    static std::string RollScene() { return SPELL_SOURCE_DIR "/tests/app/scenes/Roll.json"; }
    // A headless run with a private save store and a trace file.
    std::vector<std::string> Headless(std::vector<std::string> extra, const std::string& trace = "trace.jsonl") {
        // The fixed options come first and the caller's own last. A caller that passes "--scene"
        // suppresses the default one, so the option is never given twice.
        std::vector<std::string> args = {"--headless", "--save-dir", SaveDir(), "--trace", TracePath(trace)};
        // The default scene is the game's; these runs are about the rolling ball unless they name a scene.
        if (std::find(extra.begin(), extra.end(), "--scene") == extra.end())
            args.insert(args.end(), {"--scene", RollScene()});
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // The dump entry of the component of that type on an object.
    static const json* FindComponent(const json& object, const std::string& type) {
        for (const json& c : object["components"])
            if (c["type"] == type) return &c;
        return nullptr;
    }
    static const json* FindObject(const json& objects, const std::string& name) {
        return testsupport::ProgramRun::Find(objects, name);
    }

    fs::path _dir;
    std::ostringstream _out, _err;
};

// Exit code 2 covers unknown options, values that are malformed or absent, and files or scenes
// named on the command line that cannot be found or opened. Each case must also say something on
// stderr.
TEST_F(RunnerTest, BadCommandLinesExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"},
        {"--seed", "abc"},
        {"--seed", "-1"},
        {"--seconds", "-1"},
        {"--seconds", "ten"},
        {"--input", "/nonexistent/script.txt"},
        {"stray-argument"},
        {"--scene"},
        {"--headless", "--scene", "NoSuchScene", "--seconds", "0"},
        {"--headless", "--trace", "/nonexistent/dir/trace.jsonl", "--seconds", "0"},
        {"--ads", "sometimes"},
        {"--ads"},
    };
    // Taken by copy because the loop appends to it and the table is const.
    for (auto args : cases) {
        std::string shown;
        for (auto& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        // The cases that begin with "--headless" are well formed, so they can get further than the
        // parser; they are given the scratch save directory to keep their saves inside it.
        if (args[0] == "--headless") args.insert(args.end(), {"--save-dir", SaveDir()});
        EXPECT_EQ(Main(args), 2);
        EXPECT_FALSE(_err.str().empty());
    }
}

TEST_F(RunnerTest, TheAdsOptionChoosesTheHeadlessViewer) {
    const std::vector<std::pair<std::vector<const char*>, app::AdsChoice>> cases = {
        {{"spellrunner"}, app::AdsChoice::Watch},
        {{"spellrunner", "--ads", "watch"}, app::AdsChoice::Watch},
        {{"spellrunner", "--ads", "close"}, app::AdsChoice::Close},
        {{"spellrunner", "--ads", "nofill"}, app::AdsChoice::NoFill},
        {{"spellrunner", "--ads", "NoFill"}, app::AdsChoice::NoFill},
    };
    for (const auto& [argv, expected] : cases) {
        app::Options options;
        // Starting from Close means that a Watch or NoFill result after an option was written by
        // the parser. The case with no option starts from a fresh Options instead, so it shows the
        // default, Watch. The last two cases show that the value is matched without regard to
        // capitals.
        options.ads = app::AdsChoice::Close;
        if (argv.size() == 1) options = app::Options{};
        EXPECT_EQ(app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, _out, _err),
                  std::nullopt);
        EXPECT_EQ(options.ads, expected) << (argv.size() > 2 ? argv[2] : "default");
    }
}

TEST_F(RunnerTest, HelpAndVersionExitWithZero) {
    EXPECT_EQ(Main({"--help"}), 0);
    for (const char* option : {"--headless", "--scene", "--save-dir", "--seed", "--seconds", "--input",
                               "--trace", "--dump-scene", "--validate", "--version"})
        EXPECT_NE(_out.str().find(option), std::string::npos) << option;
    EXPECT_EQ(Main({"--version"}), 0);
    // A reverse search limited to position 0 succeeds only when the text begins with the prefix,
    // so this checks the start of the output and leaves the version itself open.
    EXPECT_EQ(_out.str().rfind("spellrunner ", 0), 0u);
}

TEST_F(RunnerTest, ABadInputScriptIsInvalidDataAndNamesTheLine) {
    // The first line is valid and the second is not, so the expected message has to carry line
    // number 2. A script that exists but has bad content ends with 3, unlike the missing script in
    // the command line cases, which ends with 2.
    std::string script = Write("bad.txt", "0 axis Horizontal 1\n1 jump\n");
    EXPECT_EQ(Main(Headless({"--input", script})), 3);
    EXPECT_NE(_err.str().find("bad.txt:2: unknown verb 'jump'"), std::string::npos) << _err.str();
}

TEST_F(RunnerTest, AHeadlessRunEndsWellAndTracesTheScene) {
    ASSERT_EQ(Main(Headless({"--seconds", "2"})), 0) << _err.str();
    std::vector<json> trace = Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["kind"], "scene");
    EXPECT_EQ(trace.front()["event"], "loaded");
    EXPECT_EQ(trace.front()["name"], "Roll");
    // The save store is written and traced with the stored type; the log is copied in.
    bool sawPrefs = false, sawLog = false;
    for (const json& line : trace) {
        // The kind is tested before the key because operator[] on a const json needs the key to be
        // present, and lines of other kinds need not have one. The value is 1 because the scratch
        // store starts empty and RollingBall::Start adds one to the default of 0.
        if (line["kind"] == "prefs" && line["key"] == "RollRuns") {
            sawPrefs = true;
            EXPECT_TRUE(line["value"].is_number_integer());
            EXPECT_EQ(line["value"], 1);
        }
        if (line["kind"] == "log" && line["level"] == "info" &&
            line["text"].get<std::string>().find("starts rolling") != std::string::npos)
            sawLog = true;
        // Two seconds at 60 frames a second is 120 frames, so no line may carry a later frame.
        EXPECT_LE(line["frame"].get<int>(), 120);
    }
    EXPECT_TRUE(sawPrefs);
    EXPECT_TRUE(sawLog);
    EXPECT_TRUE(fs::exists(fs::path(SaveDir()) / "prefs.sqlite3"));

    // Saves outlive the run.
    ASSERT_EQ(Main(Headless({"--seconds", "0.5"}, "second.jsonl")), 0) << _err.str();
    // The second run uses the same save directory, so Start reads the stored 1 and writes 2. The
    // flag takes the outcome of the last matching line, and it stays false if there is none.
    bool sawSecondRun = false;
    for (const json& line : Trace("second.jsonl"))
        if (line["kind"] == "prefs" && line["key"] == "RollRuns") sawSecondRun = line["value"] == 2;
    EXPECT_TRUE(sawSecondRun);
}

using testsupport::ScopedEnv;

TEST_F(RunnerTest, OnlyTheHeadlessRunItselfIsSilent) {
    // A headless run registers the music without rendering it; an engine the process starts after
    // the run, outside any run, gets the rendered music.
    ASSERT_EQ(Main(Headless({"--seconds", "0.1"})), 0) << _err.str();
    // Built directly, not through Main, so it stands outside any run. The earlier headless run is
    // needed first: the point is that its silence does not carry over to this engine.
    engine::Engine e;
    BRELLIX::Content::ContentRegistry::RegisterAll();
    auto clip = engine::Resources::Load<engine::AudioClip>("Music/MusicRunner");
    ASSERT_TRUE(clip);
    const std::vector<float>& data = clip->Data();
    // One sample other than zero is enough. A silent clip fails, and so does an empty one, since
    // any_of is false on an empty range.
    EXPECT_TRUE(std::any_of(data.begin(), data.end(), [](float v) { return v != 0.f; }));
}

// What a window run drops after a load: the next load of a scene file parses it afresh (a kept
// document would be the very same object), and it is parsed the same.
TEST_F(RunnerTest, ReleasingLoadingMemoryDropsTheParsedFiles) {
    std::string problem;
    const fs::path scene = RollScene();
    auto first = engine::SceneLoader::Document(scene, problem);
    ASSERT_TRUE(first) << problem;
    // Shows that the loader does keep the document; without this, a different object after the
    // release would prove nothing.
    ASSERT_EQ(engine::SceneLoader::Document(scene, problem), first);
    app::ReleaseLoadingMemory();
    auto again = engine::SceneLoader::Document(scene, problem);
    ASSERT_TRUE(again) << problem;
    // The old document is still held in first and read below, so a new one cannot sit at the same
    // address. Different pointers therefore mean a fresh parse, and the comparison of contents
    // shows that it gave the same result.
    EXPECT_NE(again, first);
    EXPECT_EQ(*again, *first);
}

TEST_F(RunnerTest, AWindowRunWithoutADisplaySaysSoAndExitsWithOne) {
    struct Case {
        const char* name;
        const char* display;  // DISPLAY, or nullptr for unset
        const char* said;
    };
    const Case cases[] = {
        {"no display named", nullptr, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a display that is not there", ":9999", "no display: SDL found nothing to open a window on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL_VIDEODRIVER is cleared as well because a value from the calling shell, such as
        // "dummy", could let SDL open a window without a display. The three objects live for one
        // pass of the loop, so each case sets up its own environment.
        ScopedEnv x11("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr),
            driver("SDL_VIDEODRIVER", nullptr);
        // Capped, so a run that opened no window and went on anyway ends with 0 instead of hanging.
        const int code = Main({"--save-dir", SaveDir(), "--scene", RollScene(), "--seconds", "1"});
        // Whether the build has a window backend is known only from the run's message, so the skip
        // comes after the run and before the exit code is judged.
        if (_err.str().find("this build has no window backend") != std::string::npos)
            GTEST_SKIP() << "a build without the window backend runs headless by design";
        EXPECT_EQ(code, 1) << _err.str();
        EXPECT_NE(_err.str().find(c.said), std::string::npos) << _err.str();
        // Whatever the cause, the message has to point the user to the option that works without a
        // display.
        EXPECT_NE(_err.str().find("--headless"), std::string::npos) << _err.str();
    }
}

TEST_F(RunnerTest, AHeadlessBenchRunsItsFramesAndReportsTheUpdateTime) {
    // 700 frames is past the 10 s a headless run stops at by default: the bench decides the end.
    for (int frames : {30, 700}) {
        SCOPED_TRACE(frames);
        ASSERT_EQ(Main(Headless({"--bench-frames", std::to_string(frames)})), 0) << _err.str();
        const std::string report =
            "bench: " + std::to_string(frames) + " frames headless, update CPU median ";
        EXPECT_NE(_err.str().find(report), std::string::npos) << _err.str();
        // The last trace line must carry the bench's own count. For 700 frames this shows that the
        // run went past the 600 frames that 10 seconds would allow.
        EXPECT_EQ(Trace().back()["frame"], frames);
    }
}

TEST_F(RunnerTest, WhatTheSceneSavesAsItIsTornDownIsKept) {
    ASSERT_EQ(Main(Headless({"--seconds", "3"})), 0) << _err.str();
    // One second gives only 6 m, which is below the stored 18, so OnDestroy must leave the best
    // distance as it was.
    ASSERT_EQ(Main(Headless({"--seconds", "1"}, "second.jsonl")), 0) << _err.str();
    engine::PlayerPrefs::Open(SaveDir());
    // The first run's 18 m, saved in OnDestroy after the last frame; the shorter run keeps it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RollBestDistance"), 18);
    // The check above is an EXPECT, so this is reached even when the value is wrong and the store
    // does not stay open for later tests in the process.
    engine::PlayerPrefs::Close();
}

TEST_F(RunnerTest, TheRunStopsAfterTheGivenSecondsOrAtQuit) {
    std::string script = Write("quit.txt", "0.5 quit\n");
    ASSERT_EQ(Main(Headless({"--seconds", "3", "--dump-scene"})), 0);
    // Stdout must hold the dump and nothing else, since parse throws on extra text.
    json dump = json::parse(_out.str());
    const json* ball = FindObject(dump["scenes"][0]["objects"], "Ball");
    ASSERT_NE(ball, nullptr);
    // 180 frames at 6 m/s: 18 m down the track.
    EXPECT_NEAR((*ball)["position"][2].get<double>(), 18.0, 1e-3);

    ASSERT_EQ(Main(Headless({"--seconds", "3", "--input", script, "--dump-scene"})), 0);
    dump = json::parse(_out.str());
    // Assigning to dump replaced the whole tree, so the pointer found in the first one is no
    // longer valid and the ball has to be looked up again.
    ball = FindObject(dump["scenes"][0]["objects"], "Ball");
    ASSERT_NE(ball, nullptr);
    // Quit at 0.5 s comes at frame 30, and 30 frames of 0.1 m make 3 m although the run was
    // allowed 3 seconds.
    EXPECT_NEAR((*ball)["position"][2].get<double>(), 3.0, 1e-3);
    EXPECT_EQ(Trace().back()["frame"], 30);
}

TEST_F(RunnerTest, TheDumpShowsTheHierarchyAndAScriptedAxisSteersTheBall) {
    ASSERT_EQ(Main(Headless({"--seconds", "10", "--dump-scene"})), 0) << _err.str();
    json dump = json::parse(_out.str());
    ASSERT_EQ(dump["scenes"].size(), 1u);
    EXPECT_EQ(dump["scenes"][0]["name"], "Roll");
    const json& objects = dump["scenes"][0]["objects"];
    const json* ball = FindObject(objects, "Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ((*ball)["active"], true);
    EXPECT_EQ((*ball)["tag"], "Player");
    // The Transform is left out; a component's summary is its own.
    ASSERT_EQ((*ball)["components"].size(), 1u);
    EXPECT_EQ((*ball)["components"][0]["type"], "Test.RollingBall");
    // No axis was set, so x is still where the scene put the ball, and 10 seconds at 6 m/s give
    // z=60.0.
    EXPECT_EQ((*ball)["components"][0]["summary"], "x=0.75 z=60.0");
    const json* start = FindObject(objects, "StartButton");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ((*start)["components"].size(), 3u);  // rectangle, image, button
    EXPECT_TRUE((*start)["children"].empty());
    EXPECT_EQ(FindObject(objects, "Helper"), nullptr) << "hidden objects stay out of the dump";

    // A lane to the left, then half a lane more: each step lands in its own frame.
    std::string steer = Write("steer.txt",
                              "# one lane left, then half a lane\n"
                              "6.0 axis Horizontal -1\n"
                              "6.25 axis Horizontal 0\n"
                              "7.0 axis Horizontal -0.5\n"
                              "7.25 axis Horizontal 0\n");
    ASSERT_EQ(Main(Headless({"--seconds", "10", "--dump-scene", "--input", steer})), 0) << _err.str();
    dump = json::parse(_out.str());
    ball = FindObject(dump["scenes"][0]["objects"], "Ball");
    ASSERT_NE(ball, nullptr);
    // Full steer for 0.25 s is 15 frames of 0.1, or 1.5 to the left; half steer for as long adds
    // 0.75. From 0.75 that ends at -1.5, inside the 2.25 limit, so the clamp plays no part in the
    // result.
    EXPECT_NEAR((*ball)["position"][0].get<double>(), -1.5, 1e-3);
    int applied = 0;
    for (const json& line : Trace())
        if (line["kind"] == "input") applied += line["status"] == "applied";
    // The script has four commands; its comment line is not counted.
    EXPECT_EQ(applied, 4);

    // The button takes a scripted click through the event system; a target that is not there is told.
    std::string click =
        Write("click.txt", "1 click Canvas/HUD/StartButton\n1.5 click Canvas/HUD/NoSuchButton\n");
    // The second click names an object that does not exist, yet the run must still end with 0: a
    // missing target is reported in the trace and does not stop the run.
    ASSERT_EQ(Main(Headless({"--seconds", "2", "--input", click}, "click.jsonl")), 0) << _err.str();
    std::vector<std::string> statuses;
    bool clicked = false;
    for (const json& line : Trace("click.jsonl")) {
        if (line["kind"] == "input") statuses.push_back(line["status"]);
        if (line["kind"] == "log" && line["text"] == "Roll: start button clicked") clicked = true;
    }
    // Statuses are collected in trace order, so this also checks that the two clicks were handled
    // in the order of the script.
    EXPECT_EQ(statuses, (std::vector<std::string>{"applied", "missing"}));
    EXPECT_TRUE(clicked);
}

TEST_F(RunnerTest, TheSameSeedAndScriptGiveTheSameTrace) {
    std::string steer =
        Write("steer.txt", "1 axis Horizontal -1\n2 axis Horizontal 0.5\n3 click StartButton\n");
    ASSERT_EQ(Main(Headless({"--seconds", "4", "--seed", "7", "--input", steer}, "a.jsonl")), 0);
    // The saves are an input too. If they were kept, the second run would write 2 to RollRuns
    // where the first wrote 1, and the traces would differ.
    fs::remove_all(SaveDir());
    ASSERT_EQ(Main(Headless({"--seconds", "4", "--seed", "7", "--input", steer}, "b.jsonl")), 0);
    EXPECT_EQ(Trace("a.jsonl"), Trace("b.jsonl"));
    // Two empty traces would also be equal, so a minimum length keeps the comparison from passing
    // on nothing.
    EXPECT_GT(Trace("a.jsonl").size(), 5u);
}

// Runs against a private asset folder, restoring the real one afterwards.
class AssetRunnerTest : public RunnerTest {
protected:
    void SetUp() override {
        // The base class creates the scratch directory that the private asset folder goes into.
        // The folders are made before Write is called, because Write does not create them.
        RunnerTest::SetUp();
        // The asset root is shared by the whole process, so the old one is remembered before it is
        // replaced.
        _oldRoot = engine::AssetRoot();
        fs::create_directories(_dir / "assets" / "scenes");
        engine::SetAssetRoot(_dir / "assets");
        Write("assets/scenes/Good.json",
              R"({"objects": [{"name": "Hello", "children": [{"name": "World"}]}]})");
    }
    void TearDown() override {
        // The real root is put back before the base class deletes the folder, so the root never
        // points at a directory that is gone.
        engine::SetAssetRoot(_oldRoot);
        RunnerTest::TearDown();
    }
    fs::path _oldRoot;
};

TEST_F(AssetRunnerTest, ValidateExitsWithThreeAndNamesEveryBadFile) {
    // The folder is valid to begin with, so the exit code of 3 below comes from the two files
    // added next: one with a misspelt key and one cut off in the middle.
    EXPECT_EQ(Main({"--validate"}), 0) << _out.str();
    Write("assets/scenes/Typo.json", R"({"objects": [{"name": "B", "compnents": []}]})");
    Write("assets/scenes/Broken.json", R"({"objects": [)");
    EXPECT_EQ(Main({"--validate"}), 3);
    EXPECT_NE(_out.str().find("assets/scenes/Typo.json: /objects/0/compnents"), std::string::npos)
        << _out.str();
    EXPECT_NE(_out.str().find("assets/scenes/Broken.json"), std::string::npos) << _out.str();
    // A file without problems must not appear in the report.
    EXPECT_EQ(_out.str().find("Good.json"), std::string::npos) << _out.str();
}

TEST_F(AssetRunnerTest, ASceneIsStartedByFileOrByNameAndABadOneIsInvalidData) {
    for (const std::string& scene : {(_dir / "assets/scenes/Good.json").string(), std::string("Good")}) {
        SCOPED_TRACE(scene);
        ASSERT_EQ(Main(Headless({"--seconds", "0.1", "--scene", scene, "--dump-scene"})), 0) << _err.str();
        EXPECT_EQ(Trace().front()["event"], "loaded");
        EXPECT_EQ(Trace().front()["name"], "Good");
        json dump = json::parse(_out.str());
        // World is a child of Hello, so finding it shows that the dump includes nested objects.
        ASSERT_NE(FindObject(dump["scenes"][0]["objects"], "World"), nullptr);
    }
    std::string typo = Write("assets/scenes/Typo.json", R"({"objects": [{"name": "B", "compnents": []}]})");
    EXPECT_EQ(Main(Headless({"--seconds", "0.1", "--scene", typo})), 3);
    EXPECT_NE(_err.str().find("compnents"), std::string::npos) << _err.str();
    bool sawFailed = false;
    for (const json& line : Trace())
        if (line["kind"] == "scene") sawFailed = line["event"] == "failed" && line["name"] == typo;
    EXPECT_TRUE(sawFailed);
    // A scene file that does not exist counts as a bad command line and gives 2; one that exists
    // but holds bad data gives 3.
    EXPECT_EQ(Main(Headless({"--seconds", "0.1", "--scene", (_dir / "NoSuch.json").string()})), 2);
}

TEST_F(AssetRunnerTest, ABadScenesErrorIsPrintedOnce) {
    std::string typo = Write("assets/scenes/Typo.json", R"({"objects": [{"name": "B", "compnents": []}]})");
    // The message could reach the process's own stderr as well as the stream handed to Main, so
    // both are gathered and counted together. Looking at one alone would miss a second copy in the
    // other.
    testing::internal::CaptureStderr();
    const int code = Main(Headless({"--seconds", "0.1", "--scene", typo}));
    const std::string printed = testing::internal::GetCapturedStderr() + _err.str();
    EXPECT_EQ(code, 3);
    std::size_t times = 0;
    const std::string message = "unknown key 'compnents'";
    // Each search starts one character past the last match, so the loop moves on and ends once no
    // further match is found.
    for (std::size_t at = printed.find(message); at != std::string::npos; at = printed.find(message, at + 1))
        ++times;
    EXPECT_EQ(times, 1u) << printed;
}

}  // namespace
