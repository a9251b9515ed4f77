// The input script's pointer verbs: statuses for visible, covered, inactive and missing targets,
// a click spread over two frames, holds, and typing into a field.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScriptPointer.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using engine::ui::PointerStatus;
using engine::ui::ScriptPointer;
using uitest::Journal;
using uitest::UiWorld;

namespace {

// One menu shared by the tests, each of which builds its own. Only Start and Secret carry a probe,
// so other boxes add nothing to the journal. Positions are canvas units from the parent's centre.
struct MenuScene : UiWorld {
    GameObject* panel = nullptr;
    GameObject* start = nullptr;
    GameObject* cover = nullptr;
    GameObject* hidden = nullptr;
    InputField* field = nullptr;
    MenuScene() {
        panel = Box("Panel", nullptr, {0, 0}, {1000, 1800}, false);
        start = Box("Start", panel, {0, -400}, {300, 120});
        Box("Label", start, {0, 0}, {200, 80}, false);  // a child drawn over its button
        GameObject* settings = Box("Settings", panel, {0, 400}, {300, 120});
        // Same centre as Settings but larger, 400 × 200 over 300 × 120, and created after it, so
        // it lies on top and takes a pointer aimed at the middle of Settings.
        cover = Box("Cover", panel, {0, 400}, {400, 200}, false);  // covers Settings
        (void)settings;
        hidden = Box("Secret", panel, {300, 0}, {100, 100});
        // An inactive object must still be found by name, or its status would be Missing instead
        // of Inactive.
        hidden->SetActive(false);
        GameObject* f = Box("Level", panel, {0, 0}, {400, 100}, false);
        field = f->AddComponent<InputField>();
        Frames();
    }
};

TEST(ScriptPointer, StatusSaysWhatAFingerWouldMeet) {
    struct Case {
        const char* target;
        PointerStatus expected;
    };
    const Case cases[] = {
        {"Start", PointerStatus::Applied},
        {"Canvas/Panel/Start", PointerStatus::Applied},
        {"Label", PointerStatus::Applied},  // it hands the press to its button
        {"Settings", PointerStatus::Blocked},
        {"Secret", PointerStatus::Inactive},
        {"Canvas/Panel/Secret", PointerStatus::Inactive},
        {"Nope", PointerStatus::Missing},
        {"Canvas/Nope/Start", PointerStatus::Missing},
    };
    for (const Case& c : cases) {
        // Each case gets a new world, so a press left pending by one target can't change the
        // status of the next.
        MenuScene w;
        EXPECT_EQ(ScriptPointer(c.target, "click"), c.expected) << c.target;
        // No frame runs between the two calls, so the status is worked out at the call and not on
        // delivery. Comparing through ToString makes a failure print the status by name.
        EXPECT_STREQ(ToString(ScriptPointer(c.target, "press")), ToString(c.expected)) << c.target;
    }
}

TEST(ScriptPointer, ClickPressesInOneFrameAndReleasesInTheNext) {
    MenuScene w;
    ASSERT_EQ(ScriptPointer("Start", "click"), PointerStatus::Applied);
    EXPECT_TRUE(Journal().empty()) << "delivered by the next input phase";
    w.Frames();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Start:down"}));
    w.Frames();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Start:down", "Start:up", "Start:click"}));
    // Idle frames after the click must not deliver it again.
    w.Frames(3);
    EXPECT_EQ(Journal().size(), 3u);
}

TEST(ScriptPointer, CoveredTargetLeavesItsButtonUnclicked) {
    MenuScene w;
    GameObject* settings = GameObject::Find("Canvas/Panel/Settings");
    int clicks = 0;
    settings->AddComponent<Button>()->Clicked.Subscribe([&clicks] { ++clicks; });
    EXPECT_EQ(ScriptPointer("Settings", "click"), PointerStatus::Blocked);
    // More frames than a click needs, to show that a blocked request queued nothing that arrives
    // late.
    w.Frames(3);
    EXPECT_EQ(clicks, 0);
    w.cover->SetActive(false);
    w.Frames();
    EXPECT_EQ(ScriptPointer("Settings", "click"), PointerStatus::Applied);
    // One frame for the press and one for the release, which is when the button counts the click.
    w.Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST(ScriptPointer, PressHoldsUntilRelease) {
    MenuScene w;
    EXPECT_EQ(ScriptPointer("Start", "press"), PointerStatus::Applied);
    // A held press gives one down entry however many frames pass; it is not repeated per frame.
    w.Frames(100);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Start:down"}));
    // The release comes over the object that took the press, so a click follows the up in the same
    // frame.
    EXPECT_EQ(ScriptPointer("Start", "release"), PointerStatus::Applied);
    w.Frames();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Start:down", "Start:up", "Start:click"}));
}

TEST(ScriptPointer, TypeSetsTheFieldAndEndsTheEdit) {
    MenuScene w;
    std::vector<std::string> ended;
    w.field->OnEndEdit.Subscribe([&ended](const std::string& t) { ended.push_back(t); });
    // Typing takes effect within the call: the text, the end-of-edit event and the lost focus are
    // checked without running a frame.
    EXPECT_EQ(ScriptPointer("Level", "type", "2"), PointerStatus::Applied);
    EXPECT_EQ(w.field->Text(), "2");
    EXPECT_EQ(ended, (std::vector<std::string>{"2"}));
    EXPECT_FALSE(w.field->IsFocused());
    w.field->SetInteractable(false);
    // A field that isn't interactable is found but refuses the text, so the old "2" must survive.
    EXPECT_EQ(ScriptPointer("Level", "type", "3"), PointerStatus::Blocked);
    EXPECT_EQ(w.field->Text(), "2");
    EXPECT_EQ(ScriptPointer("Start", "type", "3"), PointerStatus::Missing) << "no field there";
}

TEST(ScriptPointer, NoEventSystemMeansBlocked) {
    MenuScene w;
    Object::Destroy(GameObject::Find("EventSystem"));
    w.Frames();
    // Start is visible and uncovered here, so the missing event system is the only thing that can
    // block it.
    EXPECT_EQ(ScriptPointer("Start", "click"), PointerStatus::Blocked);
}

}  // namespace
