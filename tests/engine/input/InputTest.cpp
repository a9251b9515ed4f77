// Axes from keys, sticks, on-screen controls and scripts; key edges per frame; the pointer queue.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {
// Input is fed in through static calls and read back as axis values, key states and queued pointer
// events. Each test makes its own Engine, so nothing held or scripted carries over. Axis values,
// held keys and pointer state answer at once, while key edges show only after a call to Frame,
// which the tests advance by this step.
constexpr float kDt = 1.f / 60.f;

TEST(InputAxes, HorizontalCombinesItsFeedsStrongestFirst) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
        float stick;
        float control;
        float expected;
    };
    // The feed with the largest magnitude wins and feeds are not summed: stick 0.3 with control
    // -0.6 gives -0.6, not -0.3. Keys of one direction count once, and opposite ones cancel to 0.
    const Case cases[] = {
        {"nothing", {}, 0.f, 0.f, 0.f},
        {"right arrow", {"Right"}, 0.f, 0.f, 1.f},
        {"A key", {"a"}, 0.f, 0.f, -1.f},
        {"left and right cancel", {"left", "right"}, 0.f, 0.f, 0.f},
        {"left arrow and A do not add past -1", {"left", "a"}, 0.f, 0.f, -1.f},
        {"stick inside its dead zone", {}, 0.1f, 0.f, 0.f},
        {"stick half left", {}, -0.5f, 0.f, -0.5f},
        {"joystick beats a weaker stick", {}, 0.3f, -0.6f, -0.6f},
        {"key beats a half joystick", {"d"}, 0.f, -0.5f, 1.f},
    };
    for (const Case& c : cases) {
        // A new engine for each case drops the keys held by the one before.
        Engine e;
        for (const char* k : c.keys) Input::SetKey(k, true);
        Input::SetGamepadAxis("LeftStickX", c.stick);
        // A zero is not sent, so those cases run with no on-screen control at all.
        if (c.control != 0.f) Input::SetControlAxis("Horizontal", 7, c.control);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.expected) << c.what;
    }
}

TEST(InputAxes, ScriptedValueHoldsUntilChangedAndControlsClearOnRelease) {
    Engine e;
    Input::SetScriptedAxis("Horizontal", 0.25f);
    // Nothing sets the value again during these ten frames, so it must not expire with a frame.
    for (int i = 0; i < 10; ++i) e.Frame(kDt);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    Input::SetScriptedAxis("Horizontal", -1.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    // The scripted -1 goes first, so that the 0.4 read below can only come from the control.
    Input::ClearScriptedAxis("Horizontal");
    Input::SetControlAxis("Horizontal", 1, 0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
    // The id has to match the one the value was set with.
    Input::ClearControlAxis("Horizontal", 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST(InputAxes, UndefinedAxisReadsZeroAndWarnsOnce) {
    Engine e;
    LogCapture log;
    EXPECT_FALSE(Input::HasAxis("Jump"));
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.f);
    // HasAxis and two reads came before, yet there is one warning: repeated reads do not flood the
    // log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Jump"));
}

TEST(InputKeys, EdgesBelongToTheFrameAfterTheChange) {
    Engine e;
    Input::SetKey("Space", true);
    EXPECT_TRUE(Input::GetKey("space")) << "held state is immediate";
    EXPECT_FALSE(Input::GetKeyDown("space")) << "the edge waits for the next frame";
    e.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKeyUp("space"));
    e.Frame(kDt);
    EXPECT_FALSE(Input::GetKeyDown("space")) << "an edge lasts one frame";
    EXPECT_TRUE(Input::GetKey("space"));
    // A tap shorter than a frame still shows both edges in the next frame.
    Input::SetKey("space", false);
    // Escape is up at both frame boundaries, so comparing held states there would miss the tap;
    // the changes themselves have to be remembered.
    Input::SetKey("escape", true);
    Input::SetKey("escape", false);
    e.Frame(kDt);
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
}

TEST(InputPointers, QueueKeepsOrderAndStateTracksFingers) {
    Engine e;
    Input::PointerDown(0, {10, 20});
    Input::PointerDown(3, {100, 200});
    Input::PointerMove(0, {15, 25});
    Input::PointerUp(3, {101, 201});
    EXPECT_TRUE(Input::IsPointerDown(0));
    EXPECT_FALSE(Input::IsPointerDown(3));
    EXPECT_EQ(Input::PointerCount(), 1);
    // Taking the events also empties the queue, so a second take finds nothing. The two pointers
    // stay interleaved as sent: down 0, down 3, move 0, up 3.
    auto events = Engine::Get().Service<InputState>().TakePointerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, PointerEventType::Down);
    EXPECT_EQ(events[2].type, PointerEventType::Move);
    EXPECT_EQ(events[2].position, (Vector2{15, 25}));
    EXPECT_EQ(events[3].pointerId, 3);
    EXPECT_TRUE(Engine::Get().Service<InputState>().TakePointerEvents().empty());
}

}  // namespace
