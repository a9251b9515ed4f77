// UI made by code for scenes that lack it: which canvas is found or built, the built canvas's
// parts, the event system made once, and a plain UI object centred in its parent.
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace {

// Counts objects of this name in all loaded scenes. The argument true takes in inactive objects as
// well, so a hidden duplicate is counted too. The search must include the root itself, since the
// canvases counted below are roots.
int CountNamed(const char* name) {
    int n = 0;
    for (Scene* scene : Lifecycle::Get().LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            for (Transform* t : root->GetComponentsInChildren<Transform>(true))
                if (t->gameObject()->Name() == name) ++n;
    return n;
}

TEST(UiBuilder, TheNamedCanvasWinsThenTheFirstCanvasElseOneIsBuilt) {
    struct Case {
        const char* name;
        bool plainNamedCanvas;  // an object called "Canvas" without a canvas component
        bool otherCanvas;       // a canvas on an object of another name
        const char* expected;   // name of the object returned; "new" for a built one
    };
    // The rows are the four combinations of the two flags. In the second and fourth, the object
    // named "Canvas" is returned although it has no canvas component: the name alone decides.
    const Case cases[] = {
        {"nothing there", false, false, "new"},
        {"an object named Canvas", true, false, "Canvas"},
        {"a canvas of another name", false, true, "HUD"},
        {"both: the name wins", true, true, "Canvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so objects made for one row can't be found in the next.
        Engine engine;
        GameObject* named = c.plainNamedCanvas ? GameObject::Create("Canvas") : nullptr;
        GameObject* hud = nullptr;
        if (c.otherCanvas) {
            hud = GameObject::Create("HUD");
            hud->AddComponent<RectTransform>();
            hud->AddComponent<Canvas>();
        }
        GameObject* got = UiBuilder::FindOrCreateCanvas();
        ASSERT_NE(got, nullptr);
        // The built canvas must carry the whole set of parts: rectangle, overlay canvas, scaler
        // and raycaster. The fatal asserts guard the pointers that the lines after them
        // dereference.
        if (std::string(c.expected) == "new") {
            EXPECT_EQ(got->Name(), "Canvas");
            EXPECT_NE(got->GetComponent<RectTransform>(), nullptr);
            ASSERT_NE(got->GetComponent<Canvas>(), nullptr);
            EXPECT_EQ(got->GetComponent<Canvas>()->GetRenderMode(), RenderMode::ScreenSpaceOverlay);
            auto* scaler = got->GetComponent<CanvasScaler>();
            ASSERT_NE(scaler, nullptr);
            EXPECT_EQ(scaler->UiScaleMode(), ScaleMode::ScaleWithScreenSize);
            EXPECT_EQ(scaler->ReferenceResolution(), (Vector2{1080.f, 1920.f}));
            EXPECT_NE(got->GetComponent<GraphicRaycaster>(), nullptr);
        } else {
            // Compares the object itself and not its name, so a new canvas that happened to have
            // the right name would fail.
            EXPECT_EQ(got, std::string(c.expected) == "HUD" ? hud : named);
        }
        // In the "new" row this works because the canvas just built is itself named "Canvas", so
        // the next search finds it by name.
        EXPECT_EQ(UiBuilder::FindOrCreateCanvas(), got) << "a second call finds the same canvas";
        // The conditional applies to the whole "or": one object if a plain one was made or a
        // canvas was built, otherwise none. The HUD row therefore expects 0, which shows that no
        // extra canvas was built beside the one in use.
        EXPECT_EQ(CountNamed("Canvas"), c.plainNamedCanvas || std::string(c.expected) == "new" ? 1 : 0);
    }
}

TEST(UiBuilder, TheEventSystemIsMadeOnlyWhenNoneIsNamedSo) {
    Engine engine;
    GameObject* made = UiBuilder::FindOrCreateEventSystem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "EventSystem");
    EXPECT_NE(made->GetComponent<EventSystem>(), nullptr);
    EXPECT_NE(made->GetComponent<StandaloneInputModule>(), nullptr);
    // A repeated call must return the first object; the count below also rules out a second one
    // left in the scene.
    EXPECT_EQ(UiBuilder::FindOrCreateEventSystem(), made);
    EXPECT_EQ(CountNamed("EventSystem"), 1);
}

TEST(UiBuilder, AUiObjectSitsAtItsParentsCentreWithItsSize) {
    Engine engine;
    GameObject* canvas = UiBuilder::CreateCanvas();
    // The panel's size differs from the item's, so a size taken from the parent by mistake would
    // show up in the checks.
    GameObject* panel = UiBuilder::CreateUiObject("Panel", canvas->transform(), {300.f, 200.f});
    GameObject* item = UiBuilder::CreateUiObject("Item", panel->transform(), {64.f, 32.f});
    // The link is checked from both ends, child to parent and parent to child by name.
    EXPECT_EQ(item->transform()->Parent(), panel->transform());
    EXPECT_EQ(panel->transform()->Find("Item"), item->transform());
    auto* rect = item->GetComponent<RectTransform>();
    EXPECT_EQ(rect->SizeDelta(), (Vector2{64.f, 32.f}));
    // Both anchors at (0.5, 0.5) with no offset put the item at the panel's centre. As the anchors
    // coincide, the size delta is the full size: 64 × 32, whatever the panel measures.
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0.f, 0.f}));
    EXPECT_EQ(rect->AnchorMin(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->AnchorMax(), (Vector2{0.5f, 0.5f}));
}

}  // namespace
