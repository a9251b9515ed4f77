// Haptics: each pulse is traced and sent to the rumble hook while the switch is on, nothing at all
// while it is off.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/platform/Haptics.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Fires haptic pulses and compares two records of them: the captured trace lines and the pulses
// handed to the rumble hook, which SetUp points at a vector. FireAll sends the four kinds from
// weakest to strongest, an order the first test relies on.
class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::CaptureTo(&trace);
        Haptics::SetRumbleHook([this](const HapticPulse& p) { pulses.push_back(p); });
    }
    // The trace vector dies before _engine does, so the capture is detached first.
    void TearDown() override { Trace::CaptureTo(nullptr); }
    void FireAll() {
        Haptics::Selection();
        Haptics::LightImpact();
        Haptics::MediumImpact();
        Haptics::HeavyImpact();
    }
    Engine _engine;
    std::vector<std::string> trace;
    std::vector<HapticPulse> pulses;
};

TEST_F(HapticsTest, OnByDefaultEachPulseTracedAndRumbled) {
    EXPECT_TRUE(Haptics::Enabled());
    FireAll();
    const char* types[] = {"selection", "light", "medium", "heavy"};
    ASSERT_EQ(trace.size(), 4u);
    ASSERT_EQ(pulses.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        auto j = nlohmann::json::parse(trace[i]);
        EXPECT_EQ(j["kind"], "haptic");
        EXPECT_EQ(j["type"], types[i]);
    }
    EXPECT_EQ(pulses[3].type, HapticType::HeavyImpact);
    // Starts at 1 to compare each pulse with the one before; equal strengths would fail too.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_GT(pulses[i].strength, pulses[i - 1].strength) << "heavier is stronger";
}

TEST_F(HapticsTest, SwitchedOffNothingIsRecordedOrRumbled) {
    Haptics::SetEnabled(false);
    FireAll();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(pulses.empty());
    // Pulses fired while off are dropped, not held back: after switching on again, one call gives
    // a count of one, not five.
    Haptics::SetEnabled(true);
    Haptics::HeavyImpact();
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(HapticsTest, WithoutAHookOnlyTheTrace) {
    // A null hook is allowed and replaces the one from SetUp, so the pulse is traced and goes
    // nowhere else.
    Haptics::SetRumbleHook(nullptr);
    Haptics::Selection();
    EXPECT_EQ(trace.size(), 1u);
    EXPECT_TRUE(pulses.empty());
}

}  // namespace
}  // namespace engine
