// Who gets the pointer: the top-most raycast target, sibling order, canvas sort order, inactive
// objects, non-targets, canvas groups that let rays through; clicks need press and release on the
// same control; a covered button gets nothing; a drag that starts on a button belongs to the list.
#include <gtest/gtest.h>

#include "engine/data/CallbackList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::Journal;
using uitest::UiWorld;

namespace {

// Canvas units map to screen pixels as x = 270 + u / 2, y = 480 + v / 2.
struct RoutingScene : UiWorld {
    // The boxes overlap on purpose, so that each point tapped has a losing candidate underneath.
    // Those made without the last argument write what they receive to the journal; passing false
    // leaves a box without a handler.
    RoutingScene() {
        Box("back", nullptr, {0, 0}, {800, 800});     // screen 70..470 x 280..680
        Box("front", nullptr, {200, 0}, {400, 400});  // screen 270..470 x 380..580, drawn later
        // Centred at screen (370, 405), inside front and drawn above it. It can be hit but has no
        // handler, so the press has to climb to its parent.
        GameObject* label = Box("label", Find("front"), {0, -150}, {100, 50}, false);
        (void)label;
        GameObject* ghost = Box("ghost", nullptr, {-200, 0}, {200, 200});
        ghost->GetComponent<Image>()->SetRaycastTarget(false);
        // The group's setting must reach its child: inside would otherwise take presses at (170,
        // 630), where back lies below it.
        GameObject* group = Box("group", nullptr, {-200, 300}, {200, 200}, false);
        group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        Box("inside", group, {0, 0}, {100, 100});
        // Made last on this canvas and as large as the canvas, so once active it lies above all
        // its siblings.
        GameObject* popup = Box("popup", nullptr, {0, 0}, {1080, 1920});
        Box("ok", popup, {0, 0}, {400, 200});
        popup->SetActive(false);

        // Two further canvases, above and below the main one. Both of their boxes overlap back, so
        // the sort order alone decides who wins there.
        GameObject* top = UiBuilder::CreateCanvas("Top");
        top->GetComponent<Canvas>()->SetSortingOrder(1);
        Box("toast", top, {-300, -300}, {40, 40});  // screen (120, 330)
        GameObject* bottom = UiBuilder::CreateCanvas("Bottom");
        bottom->GetComponent<Canvas>()->SetSortingOrder(-1);
        Box("under", bottom, {380, -360}, {40, 40});  // screen (460, 300), below "back"
        // One frame before any tap, so the scene has been through an update when the first pointer
        // arrives.
        Frames();
    }
    // Searches below "Canvas"; the boxes on the Top and Bottom canvases are not within its reach.
    GameObject* Find(const char* name) { return GameObject::Find(std::string("Canvas/") + name); }
};

TEST(PointerRouting, TopMostTargetTakesPressReleaseAndClick) {
    struct Case {
        const char* what;
        Vector2 at;
        const char* expected;  // nullptr: nobody
    };
    const Case cases[] = {
        {"later sibling is on top", {370, 480}, "front"},
        {"only the earlier sibling there", {150, 480}, "back"},
        {"a graphic that is no raycast target lets the press through", {170, 480}, "back"},
        {"a group that does not block raycasts lets the press through", {170, 630}, "back"},
        {"a child without a handler hands the press to its parent", {370, 405}, "front"},
        {"a canvas with a higher sort order is on top", {120, 330}, "toast"},
        {"a canvas with a lower sort order is below", {460, 300}, "back"},
        {"nothing there", {10, 10}, nullptr},
    };
    RoutingScene w;
    for (const Case& c : cases) {
        // The journal is shared by all scenes, so it is emptied before each tap to hold that tap's
        // events.
        Journal().clear();
        w.Tap(c.at);
        // Stays empty when nobody is expected, which then requires that not a single handler heard
        // the tap.
        std::vector<std::string> expected;
        if (c.expected)
            expected = {std::string(c.expected) + ":down", std::string(c.expected) + ":up",
                        std::string(c.expected) + ":click"};
        EXPECT_EQ(Journal(), expected) << c.what;
    }
}

TEST(PointerRouting, InactiveObjectsAreNeverHitAndActivationChangesThat) {
    RoutingScene w;
    // The popup is still switched off here, so it is reached through the parent of an active
    // sibling.
    GameObject* popup = GameObject::Find("Canvas/back")->transform()->Parent()->Find("popup")->gameObject();
    popup->SetActive(true);
    w.Frames();
    Journal().clear();
    // The ok box covers 170..370 x 430..530 on screen, so it wins over the popup behind it. The
    // next tap at (100, 300) falls outside it and reaches the popup itself.
    w.Tap({270, 480});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ok:down", "ok:up", "ok:click"}));
    Journal().clear();
    w.Tap({100, 300});  // the popup covers the screen
    EXPECT_EQ(Journal(), (std::vector<std::string>{"popup:down", "popup:up", "popup:click"}));
    // An inactive parent hides the whole subtree.
    popup->SetActive(false);
    w.Frames();
    Journal().clear();
    // With x = 270 the tap lies exactly on front's left edge, so this also fixes that the edge
    // belongs to the box.
    w.Tap({270, 480});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"front:down", "front:up", "front:click"}));
}

// The same point goes to back while the group lets rays through. No frame is run between the
// setting and the tap, so it must not wait for one.
TEST(PointerRouting, GroupThatBlocksAgainIsHitAgain) {
    RoutingScene w;
    auto* group = GameObject::Find("Canvas/group")->GetComponent<CanvasGroup>();
    group->SetBlocksRaycasts(true);
    Journal().clear();
    w.Tap({170, 630});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"inside:down", "inside:up", "inside:click"}));
}

TEST(PointerRouting, ReleaseElsewhereIsNoClick) {
    RoutingScene w;
    Journal().clear();
    // Press, move and release all arrive before a single frame, so the system has to work through
    // them in order and not just look at the last position.
    Input::PointerDown(0, {370, 480});
    Input::PointerMove(0, {150, 480});
    Input::PointerUp(0, {150, 480});
    w.Frames();
    // The release goes to whoever took the press; neither object is clicked.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"front:down", "front:up"}));
}

TEST(PointerRouting, PressAndReleaseInSeparateFramesClick) {
    RoutingScene w;
    Journal().clear();
    // Pointer ids need not start at 0. The id ties the release to its press across the frames in
    // between.
    Input::PointerDown(5, {150, 480});
    w.Frames();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"back:down"}));
    w.Frames(10);
    // One pixel of drift still counts as a click, and the ten frames of holding add no events of
    // their own.
    Input::PointerUp(5, {151, 481});
    w.Frames();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

// The button reports a click in two ways: calls stored as receiver, component name, method name
// and argument, and subscribers of Clicked. The receiver writes to the journal and the subscriber
// counts, so the tests can check both.
struct ButtonScene : UiWorld {
    Button* button = nullptr;
    GameObject* cover = nullptr;
    GameObject* receiver = nullptr;
    int clicks = 0;
    ButtonScene() {
        receiver = GameObject::Create("gameController");
        receiver->AddComponent<uitest::Probe>();
        GameObject* b = Box("Start", nullptr, {0, 0}, {300, 120}, false);
        button = b->AddComponent<Button>();
        button->OnClick().calls.push_back({receiver, "UiTest.Probe", "Hit", {}});
        button->OnClick().calls.push_back({receiver, "UiTest.Probe", "HitWith", 7});
        // The lambda holds this, so the scene must stay where it was built and not be copied or
        // moved.
        button->Clicked.Subscribe([this] { ++clicks; });
        // Made after the button and as large as the canvas, so it lies on top and takes the
        // pointer although it has no handler.
        cover = Box("Cover", nullptr, {0, 0}, {1080, 1920}, false);
        Frames();
    }
};

TEST(Button, CoveredButtonDoesNotGetTheClick) {
    ButtonScene w;
    w.Tap({270, 480});
    EXPECT_EQ(w.clicks, 0);
    // The journal isn't cleared in this test, so a new scene has to start with an empty one.
    EXPECT_TRUE(Journal().empty());
    w.cover->SetActive(false);
    w.Frames();
    w.Tap({270, 480});
    EXPECT_EQ(w.clicks, 1);
    // Stored calls run in the order they were added, and the argument 7 reaches the method:
    // "Hit7".
    EXPECT_EQ(Journal(), (std::vector<std::string>{"gameController:Hit", "gameController:Hit7"}));
}

// The button's own flag and that of a group above it are each turned off in turn. The final count
// of 1 also shows that the two refused taps were dropped and not kept for later.
TEST(Button, NotInteractableOrUnderANonInteractableGroupDoesNothing) {
    ButtonScene w;
    w.cover->SetActive(false);
    w.button->SetInteractable(false);
    w.Frames();
    w.Tap({270, 480});
    EXPECT_EQ(w.clicks, 0);
    w.button->SetInteractable(true);
    w.canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    w.Tap({270, 480});
    EXPECT_EQ(w.clicks, 0);
    w.canvas->GetComponent<CanvasGroup>()->SetInteractable(true);
    w.Tap({270, 480});
    EXPECT_EQ(w.clicks, 1);
}

TEST(Button, DragStartedOnAButtonInAScrollListScrollsInsteadOfClicking) {
    UiWorld w;
    GameObject* list = w.Box("List", nullptr, {0, 0}, {600, 300}, false);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    GameObject* content = w.Box("Content", list, {0, 0}, {1200, 300}, false);
    auto* contentRect = content->GetComponent<RectTransform>();
    // Anchored and pivoted at the left edge, the content shows its start at position 0 and moves
    // to negative x as it scrolls. Of its 1200 units the 600-unit list hides 600.
    contentRect->SetAnchorMin({0, 0.5f});
    contentRect->SetAnchorMax({0, 0.5f});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetAnchoredPosition({0, 0});
    scroll->SetContent(contentRect);
    GameObject* tile = w.Box("Tile", content, {-400, 0}, {200, 200}, false);
    int clicks = 0;
    tile->AddComponent<Button>()->Clicked.Subscribe([&clicks] { ++clicks; });
    w.Frames();
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.f);
    Vector2 at = tile->GetComponent<RectTransform>()->ScreenCenter();
    Input::PointerDown(0, at);
    // The full 80 pixels from the press must count as scrolling, including the stretch in which
    // the drag was recognised.
    Input::PointerMove(0, at + Vector2{-40, 0});
    Input::PointerMove(0, at + Vector2{-80, 0});
    Input::PointerUp(0, at + Vector2{-80, 0});
    w.Frames();
    // The tile moves along with the pointer, so the release is still above it. The drag, and not
    // the place of release, is what cancels the click.
    EXPECT_EQ(clicks, 0);
    // 80 screen pixels are 160 canvas units of the 600 hidden ones.
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 160.f / 600.f, 1e-4f);
    // Dragging far past the end stops at the end.
    Input::PointerDown(0, at);
    // 1000 pixels are 2000 units, while just 440 are left to scroll after the first drag. The
    // press point is unchanged and now lies to the right of the tile, on the content itself.
    Input::PointerMove(0, at + Vector2{-1000, 0});
    Input::PointerUp(0, at + Vector2{-1000, 0});
    w.Frames();
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.f, 1e-4f);
    // Both axes are set together, so the current vertical value is passed back in. The content has
    // to move at once, since no frame runs before the check.
    scroll->SetNormalizedPosition({0.f, scroll->VerticalNormalizedPosition()});
    EXPECT_NEAR(contentRect->AnchoredPosition().x, 0.f, 1e-3f);
    // A plain tap still clicks.
    w.Tap(tile->GetComponent<RectTransform>()->ScreenCenter());
    EXPECT_EQ(clicks, 1);
}

// The box spans -500..-300 units vertically and the viewport ends at -200. The tap at 280 px is at
// -400 units, the middle of the box, so it would be hit if the list did not clip its content.
TEST(ScrollRect, ContentOutsideTheViewportIsNotHit) {
    UiWorld w;
    GameObject* list = w.Box("List", nullptr, {0, 0}, {400, 400}, false);
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = w.Box("Content", list, {0, 0}, {400, 1200}, false);
    scroll->SetContent(content->GetComponent<RectTransform>());
    w.Box("below", content, {0, -400}, {200, 200});  // outside the 400-unit viewport
    w.Frames();
    Journal().clear();
    w.Tap({270, 480 - 200});
    EXPECT_TRUE(Journal().empty());
}

}  // namespace
