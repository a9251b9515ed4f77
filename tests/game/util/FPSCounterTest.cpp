// The frame-rate label on an injected real-time clock: period ends, independence from the time scale,
// and the catch-up after a long stall.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/util/FPSCounter.h"

namespace {

using BRELLIX::FPSCounter;

// Frames 16.7 ms apart, so the 30th frame is the first strictly past a half-second period end.
constexpr double FRAME = 0.0167;

class FPSCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetRealtimeClock([this] { return _now; });
        _engine = std::make_unique<engine::Engine>();
        engine::GameObject* go = engine::GameObject::Create("FPS");
        _label = go->AddComponent<engine::Text>();
        _label->SetText("scene text");
        _counter = go->AddComponent<FPSCounter>();
    }
    void TearDown() override {
        _engine.reset();
        engine::Time::SetRealtimeClock(nullptr);
    }
    // Advances the real clock by `seconds`, then runs one frame.
    void FrameAfter(double seconds) {
        _now += seconds;
        _engine->Frame(1.f / 60.f);
    }
    void Frames(int count, double spacing = FRAME) {
        for (int i = 0; i < count; ++i) FrameAfter(spacing);
    }
    std::string Label() const { return _label->GetText(); }

    double _now = 100.0;  // any origin: the counter reads time since start-up
    std::unique_ptr<engine::Engine> _engine;
    engine::Text* _label = nullptr;
    FPSCounter* _counter = nullptr;
};

TEST_F(FPSCounterTest, ThirtyFramesInAPeriodShowSixty) {
    Frames(29);
    EXPECT_EQ(Label(), "scene text") << "the label keeps its scene text until the first period ends";
    Frames(1);
    EXPECT_EQ(Label(), "60 FPS");
    Frames(29);
    EXPECT_EQ(Label(), "60 FPS");
    EXPECT_EQ(_counter->CurrentFps(), 60);
}

TEST_F(FPSCounterTest, ReadsRealTimeWhateverTheTimeScale) {
    engine::Time::SetTimeScale(0.f);
    Frames(15, 0.034);  // 15 frames, the 15th at 0.51 s
    EXPECT_EQ(Label(), "30 FPS");
    engine::Time::SetTimeScale(4.f);
    Frames(15, 0.034);
    EXPECT_EQ(Label(), "30 FPS");
}

TEST_F(FPSCounterTest, AShortOverrunKeepsThePeriodGrid) {
    Frames(10);               // to 0.167 s
    FrameAfter(0.8 - 0.167);  // a hitch: the period ends 0.3 s late
    EXPECT_EQ(Label(), "22 FPS") << "11 frames over the nominal half second";
    // The next period still ends at 1.0 s, not half a second after the hitch.
    Frames(11);  // to 0.9837 s
    EXPECT_EQ(Label(), "22 FPS");
    Frames(1);  // 1.0004 s
    EXPECT_EQ(Label(), "24 FPS");
}

TEST_F(FPSCounterTest, AfterALongStallItMeasuresTheStallOnceAndThenResumesNormalPeriods) {
    Frames(12);       // 0.2 s of play
    FrameAfter(2.0);  // nothing runs for two seconds
    EXPECT_EQ(Label(), "5 FPS") << "13 frames over the 2.2 s the period really lasted";
    // Stepping the period end by half a second per frame would show "2 FPS" on each of the next
    // frames until it caught up with the present, then a short period reading "30 FPS"; the next
    // period starts at the stall instead.
    for (int i = 0; i < 29; ++i) {
        FrameAfter(FRAME);
        ASSERT_EQ(Label(), "5 FPS") << "frame " << i + 1 << " after the stall";
    }
    Frames(1);
    EXPECT_EQ(Label(), "60 FPS");
}

TEST(FPSCounterAlone, CountsWithoutALabel) {
    double now = 0.0;
    engine::Time::SetRealtimeClock([&now] { return now; });
    {
        engine::Engine e;
        auto* counter = engine::GameObject::Create("bare")->AddComponent<FPSCounter>();
        for (int i = 0; i < 30; ++i) {
            now += FRAME;
            e.Frame(1.f / 60.f);
        }
        EXPECT_EQ(counter->CurrentFps(), 60);
    }
    engine::Time::SetRealtimeClock(nullptr);
}

}  // namespace
