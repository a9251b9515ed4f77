// The device's voice pool: free voices first, then the least important sounding voice gives way,
// the oldest among equals; a newcomer less important than all of them is refused; stale ids
// never reach a reused voice.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/openal/VoiceAllocator.h"

using engine::VoiceId;
using engine::al::VoiceAllocator;

TEST(VoiceAllocator, FillsFreeVoicesBeforeTakingAny) {
    VoiceAllocator pool(32);
    std::vector<int> slots;
    for (int i = 0; i < 32; ++i) {
        auto g = pool.Acquire(128);
        ASSERT_GE(g.slot, 0);
        EXPECT_EQ(g.stolen, 0u);
        slots.push_back(g.slot);
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(std::unique(slots.begin(), slots.end()), slots.end());
    EXPECT_EQ(pool.InUse(), 32);
}

TEST(VoiceAllocator, StealsTheLeastImportantThenTheOldest) {
    struct Case {
        const char* what;
        std::vector<int> sounding;  // priorities, in start order
        int newcomer;
        int expectedVictim;  // index into `sounding`, -1 for refused
    };
    const Case cases[] = {
        {"lowest priority goes first", {128, 200, 64, 200}, 128, 1},
        {"among equals the oldest", {100, 100, 100}, 100, 0},
        {"a more important newcomer takes the least important", {0, 10, 256}, 0, 2},
        {"a less important newcomer is refused", {10, 20, 30}, 31, -1},
        {"equal to the least important wins the tie", {10, 20, 30}, 30, 2},
    };
    for (const Case& c : cases) {
        VoiceAllocator pool(static_cast<int>(c.sounding.size()));
        std::vector<VoiceId> ids;
        for (int p : c.sounding) ids.push_back(pool.Acquire(p).id);
        auto g = pool.Acquire(c.newcomer);
        if (c.expectedVictim < 0) {
            EXPECT_EQ(g.slot, -1) << c.what;
            EXPECT_EQ(pool.InUse(), static_cast<int>(c.sounding.size())) << c.what;
            continue;
        }
        ASSERT_GE(g.slot, 0) << c.what;
        EXPECT_EQ(g.stolen, ids[static_cast<size_t>(c.expectedVictim)]) << c.what;
        EXPECT_EQ(pool.SlotOf(g.stolen), -1) << c.what << ": the stolen id no longer names a voice";
        EXPECT_EQ(pool.SlotOf(g.id), g.slot) << c.what;
    }
}

TEST(VoiceAllocator, AReleasedVoiceIsReusedAndItsOldIdStaysDead) {
    VoiceAllocator pool(2);
    VoiceId a = pool.Acquire(128).id;
    VoiceId b = pool.Acquire(128).id;
    int slotA = pool.SlotOf(a);
    pool.Release(a);
    EXPECT_EQ(pool.InUse(), 1);
    auto c = pool.Acquire(128);
    EXPECT_EQ(c.slot, slotA);
    EXPECT_EQ(c.stolen, 0u);
    EXPECT_NE(c.id, a);
    EXPECT_EQ(pool.SlotOf(a), -1);
    pool.Release(a);  // stale: must not free c's voice
    EXPECT_EQ(pool.SlotOf(c.id), slotA);
    EXPECT_EQ(pool.SlotOf(b), 1 - slotA);
    EXPECT_EQ(pool.SlotOf(0), -1);
}
