/*
 * Runs parsed input scripts through an engine frame by frame and checks when each step takes
 * effect, what components then read from the input state, and what the trace reports. A test hands
 * its script to Play, runs fixed 1/60 s frames and then reads the values its own component or
 * handlers stored, or the captured trace lines. Script times turn into frame numbers, so the
 * frames a test runs must reach its last step.
 */
#include "app/script/InputScriptPlayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace {

using app::InputScript;
using app::InputScriptPlayer;
using nlohmann::json;

constexpr float FRAME = 1.f / 60.f;

// An engine, a script player and the trace lines it writes, parsed.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Trace::CaptureTo(&_lines); }
    // The trace was given a pointer to _lines through a static call, so it must let go here:
    // googletest runs TearDown before the fixture's members are destroyed.
    void TearDown() override { engine::Trace::CaptureTo(nullptr); }

    void Play(const std::string& script) {
        std::istringstream in(script);
        InputScript parsed = InputScript::Parse(in);
        // The message is streamed only when the assertion fails, so front() is not called on the
        // empty error list of a good script.
        ASSERT_TRUE(parsed.Ok()) << parsed.Errors().front();
        _player = std::make_unique<InputScriptPlayer>(parsed.Steps());
        _player->Attach();
    }
    std::vector<json> InputLines() const {
        std::vector<json> out;
        for (const std::string& l : _lines) {
            json j = json::parse(l);
            // On a non-const json, [] adds a null for an absent key, so a line without a kind
            // compares unequal and is passed over.
            if (j["kind"] == "input") out.push_back(j);
        }
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine.Frame(FRAME);
    }

    engine::Engine _engine;
    std::vector<std::string> _lines;
    std::unique_ptr<InputScriptPlayer> _player;
};

TEST_F(PlayerFixture, AStepAppliesInTheFirstFrameWhoseUnscaledTimeReachesIt) {
    struct Case {
        const char* t;
        std::uint64_t frame;
    };
    // Frame n runs at n/60 s of unscaled time (1/60 = 0.016666...).
    const Case cases[] = {
        {"0", 1},    {"0.01", 1},   {"0.0166", 1}, {"0.0167", 2}, {"0.05", 3},
        {"0.5", 30}, {"0.999", 60}, {"1", 60},     {"1.001", 61},
    };
    // The times rise down the table, so the trace lines come back in table order and share its
    // index. A time between two frames waits for the later one: 0.0167 is just over 1/60 and lands
    // in frame 2. 0.05 equals 3/60 and must not slip to frame 4 by rounding.
    std::string script;
    for (const Case& c : cases) script += std::string(c.t) + " axis Horizontal 0.5\n";
    Play(script);
    Frames(70);
    auto lines = InputLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].t);
        EXPECT_EQ(lines[i]["frame"].get<std::uint64_t>(), cases[i].frame);
        // The trace keeps the time the script gave, not that of the frame: 0.999 is applied in
        // frame 60, at 1 s, and still reports 0.999.
        EXPECT_DOUBLE_EQ(lines[i]["at"].get<double>(), std::stod(cases[i].t));
    }
}

TEST_F(PlayerFixture, StepsOfOneFrameApplyInScriptOrderBeforeUpdate) {
    // A component that reads the axis in Update must see the value set in the same frame.
    struct Reader : engine::Behaviour {
        // One entry per frame, so seen[i] belongs to frame i + 1.
        std::vector<std::pair<std::uint64_t, float>> seen;
        void Update() override {
            seen.emplace_back(engine::Time::FrameCount(), engine::Input::GetAxis("Horizontal"));
        }
    };
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<Reader>();
    Play("0.05 axis Horizontal 1\n0.05 axis Horizontal -0.25\n0.1 axis Horizontal 0\n");
    Frames(7);
    ASSERT_EQ(reader->seen.size(), 7u);
    EXPECT_EQ(reader->seen[1].second, 0.f);     // frame 2
    EXPECT_EQ(reader->seen[2].second, -0.25f);  // frame 3: both steps, the later one wins
    EXPECT_EQ(reader->seen[4].second, -0.25f);  // held until changed
    EXPECT_EQ(reader->seen[5].second, 0.f);     // frame 6 = 0.1 s
    EXPECT_TRUE(_player->Finished());
}

TEST_F(PlayerFixture, AKeyTapIsDownForExactlyOneFrame) {
    struct Reader : engine::Behaviour {
        std::vector<std::tuple<bool, bool, bool>> seen;  // held, down edge, up edge
        void Update() override {
            seen.emplace_back(engine::Input::GetKey("left"), engine::Input::GetKeyDown("left"),
                              engine::Input::GetKeyUp("left"));
        }
    };
    auto* reader = engine::GameObject::Create("Reader")->AddComponent<Reader>();
    // 0.02 s lies between frame 1 (0.0167) and frame 2 (0.0333), so the tap starts in frame 2,
    // which is seen[1]. The key goes up by itself in frame 3, where only the up edge is set.
    Play("0.02 key Left tap\n0.05 key Right down\n");
    Frames(4);
    ASSERT_EQ(reader->seen.size(), 4u);
    EXPECT_EQ(reader->seen[0], std::make_tuple(false, false, false));
    EXPECT_EQ(reader->seen[1], std::make_tuple(true, true, false));
    EXPECT_EQ(reader->seen[2], std::make_tuple(false, false, true));
    EXPECT_EQ(reader->seen[3], std::make_tuple(false, false, false));
    // A down step has no release of its own: Right, pressed in frame 3, is still held after frame
    // 4.
    EXPECT_TRUE(engine::Input::GetKey("right"));
    EXPECT_TRUE(_player->Finished());
}

TEST_F(PlayerFixture, PointerStepsGoThroughTheEventSystemAndReportWhatTheyMet) {
    // A canvas with a button, a second button covered by a panel, a hidden one and a plain object.
    engine::GameObject* canvas = engine::UiBuilder::CreateCanvas("Canvas");
    engine::UiBuilder::FindOrCreateEventSystem();
    engine::GameObject* hud = engine::UiBuilder::CreateUiObject("HUD", canvas->transform(), {1080.f, 1920.f});
    auto makeButton = [&](const char* name, engine::Vector2 at, int& clicks) {
        engine::GameObject* go = engine::UiBuilder::CreateUiObject(name, hud->transform(), {200.f, 100.f});
        go->GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
        go->AddComponent<engine::Image>();
        // The handler keeps a reference to the caller's counter, so the counter must live as long
        // as frames can still click the button.
        go->AddComponent<engine::Button>()->Clicked.Subscribe([&clicks] { ++clicks; });
        return go;
    };
    int startClicks = 0, coveredClicks = 0, hiddenClicks = 0;
    makeButton("StartButton", {0.f, -300.f}, startClicks);
    makeButton("Covered", {0.f, 300.f}, coveredClicks);
    // The panel comes after Covered under the same parent, at the same anchored position, and its
    // 600 by 400 is larger than the button's 200 by 100, so a click meant for Covered meets the
    // panel instead.
    engine::GameObject* panel = engine::UiBuilder::CreateUiObject("Panel", hud->transform(), {600.f, 400.f});
    panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.f, 300.f});
    panel->AddComponent<engine::Image>();
    makeButton("Hidden", {300.f, 0.f}, hiddenClicks)->SetActive(false);
    engine::GameObject::Create("NotUi");

    Play(
        "0 click Canvas/HUD/StartButton\n"
        "0.1 click StartButton\n"
        "0.2 click Covered\n"
        "0.2 click Canvas/HUD/Hidden\n"
        "0.2 click Nowhere\n"
        "0.2 click Canvas/Nowhere/StartButton\n"
        "0.2 press NotUi\n");
    Frames(20);
    std::vector<std::string> statuses;
    for (auto& l : InputLines()) statuses.push_back(l["status"]);
    // One status for each script line, in script order. Canvas/Nowhere/StartButton is missing
    // although a StartButton exists, because the whole path has to match, while the bare name
    // StartButton is enough by itself.
    EXPECT_EQ(statuses, (std::vector<std::string>{"applied", "applied", "blocked", "inactive", "missing",
                                                  "missing", "missing"}));
    EXPECT_EQ(startClicks, 2);
    EXPECT_EQ(coveredClicks, 0);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(InputLines()[0]["target"], "Canvas/HUD/StartButton");
}

TEST_F(PlayerFixture, TraceLinesKeepTheirTypes) {
    Play("0.5 axis Horizontal -0.75\n0.5 key Space tap\n0.5 quit\n");
    Frames(30);
    auto lines = InputLines();
    ASSERT_EQ(lines.size(), 3u);
    const json& axis = lines[0];
    EXPECT_EQ(axis["kind"], "input");
    EXPECT_TRUE(axis["t"].is_number_float());
    EXPECT_TRUE(axis["frame"].is_number_integer());
    EXPECT_EQ(axis["frame"], 30);
    EXPECT_TRUE(axis["line"].is_number_integer());
    EXPECT_EQ(axis["line"], 1);
    EXPECT_TRUE(axis["at"].is_number());
    EXPECT_DOUBLE_EQ(axis["at"].get<double>(), 0.5);
    EXPECT_EQ(axis["verb"], "axis");
    EXPECT_EQ(axis["axis"], "Horizontal");
    EXPECT_TRUE(axis["value"].is_number_float());
    EXPECT_DOUBLE_EQ(axis["value"].get<double>(), -0.75);
    EXPECT_EQ(axis["status"], "applied");
    EXPECT_EQ(lines[1]["key"], "Space");
    EXPECT_EQ(lines[1]["action"], "tap");
    EXPECT_EQ(lines[2]["verb"], "quit");
    EXPECT_TRUE(_engine.QuitRequested());
    // The raw line starts with the common fields in a fixed order.
    std::string raw;
    for (auto& l : _lines)
        if (l.find("\"kind\":\"input\"") != std::string::npos) raw = l;
    EXPECT_EQ(raw.rfind("{\"t\":0.500,\"frame\":30,\"kind\":\"input\",\"line\":3,", 0), 0u) << raw;
}

}  // namespace
