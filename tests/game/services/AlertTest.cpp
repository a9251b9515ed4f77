// The toast queue: separate toasts for overlapping requests, reuse of the oldest one once it has
// ended, and a reused toast starting over from its place at full opacity.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/game/services/AdWorld.h"

namespace adtest {
namespace {

// Drives the toast queue through simulated time and checks which toasts are active, where they
// stand and how opaque they are. Each test loads the scene, asks the manager for a toast, lets
// seconds pass and reads the result from the toast's transform and canvas group. The expected
// times follow one schedule: a hold of 0.5 s, then 1 s of rising and fading. Order matters, since
// a toast is reused only after it has ended or been disabled.
class Alerts : public AdWorld {
protected:
    BRELLIX::AlertManager& Manager() { return *BRELLIX::AlertManager::Instance(); }
    BRELLIX::Alert* At(std::size_t i) { return Manager().Alerts().at(i).Get(); }
    static float Alpha(BRELLIX::Alert* toast) { return toast->GetComponent<engine::CanvasGroup>()->Alpha(); }
};

TEST_F(Alerts, OverlappingRequestsGetTheirOwnToastsAndAnEndedOneIsReused) {
    Fields("ads", "BRELLIX.AdManager")["_disableAds"] = true;
    Load();
    Manager().Alert("first");
    BRELLIX::Alert* first = At(0);
    Seconds(0.2f);
    Manager().Alert("second");
    BRELLIX::Alert* second = At(1);
    EXPECT_NE(first, second);
    EXPECT_EQ(ActiveToasts(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first->transform()->Parent()->gameObject()->Name(), "AlertSpawn");

    // The first toast is now 2.2 s old and the second 2.0 s, both past the 1.5 s a showing lasts.
    Seconds(2.f);
    EXPECT_TRUE(ActiveToasts().empty()) << "0.5 s hold and 1 s of rising and fading";
    Manager().Alert("third");
    ASSERT_EQ(Manager().Alerts().size(), 2u) << "no new toast while an ended one waits";
    EXPECT_EQ(At(1), first) << "the oldest toast is reused and goes to the back";
    EXPECT_EQ(At(0), second);
    EXPECT_EQ(ActiveToasts(), (std::vector<std::string>{"third"}));
}

TEST_F(Alerts, AToastRisesAndFadesAfterItsHold) {
    Load();
    Manager().Alert("hello");
    BRELLIX::Alert* toast = At(0);
    const float startY = toast->transform()->Position().y;
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(toast), 1.f);
    EXPECT_FLOAT_EQ(toast->transform()->Position().y, startY);
    Seconds(0.6f);  // halfway through the fade
    EXPECT_NEAR(Alpha(toast), 0.5f, 0.05f);
    EXPECT_NEAR(toast->transform()->Position().y, startY + 50.f, 5.f);
    // 1.6 s in all, just past the 1.5 s end, when the toast deactivates itself.
    Seconds(0.6f);
    EXPECT_FALSE(toast->gameObject()->ActiveSelf());
}

TEST_F(Alerts, AReusedToastStartsOverFromItsPlaceAtFullOpacity) {
    Load();
    Manager().Alert("one");
    BRELLIX::Alert* toast = At(0);
    const engine::Vector3 start = toast->transform()->LocalPosition();
    // 0.6 s into the fade, so position and opacity have both left their starting values and the
    // reset can be seen.
    Seconds(1.1f);
    ASSERT_LT(Alpha(toast), 0.9f);
    toast->Disable();  // hidden halfway up and half faded
    Manager().Alert("two");
    ASSERT_EQ(At(0), toast);
    EXPECT_FLOAT_EQ(Alpha(toast), 1.f);
    EXPECT_FLOAT_EQ(toast->transform()->LocalPosition().y, start.y);
    EXPECT_TRUE(toast->gameObject()->ActiveSelf());
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(toast->transform()->LocalPosition().y, start.y) << "the new showing holds first";
}

}  // namespace
}  // namespace adtest
