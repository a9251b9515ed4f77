// Unlock progress: three wins of 33 fill an item and raise the unlock event once, the fourth moves
// on to the next item; the bar restyled from scene data or built at run time; the log texts; the
// percentage label; completion only on a full bar; the new-item popup opening and closing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/game/economy/EconomyWorld.h"

namespace economytest {
namespace {

using BRELLIX::Item;
using BRELLIX::ItemManager;
using BRELLIX::ItemToUnlock;
using engine::GameObject;
using engine::PlayerPrefs;

// The order matters: the first entry whose progress is not full is the one that gets unlocked.
// Each name serves both as the save key and, after "Items/", as the sprite path.
const char* const ITEMS[] = {"Cube", "Heart", "SoccerBall", "Hexagone"};

// Uses one string as both id and name, so a `Ref` in the scene data and a later `Find` in a test
// reach the same object.
json Box(const std::string& id, json components, json children = json::array(), bool active = true) {
    return {{"id", id}, {"name", id}, {"active", active}, {"components", std::move(components)}, {"children", std::move(children)}};
}

// `SetUp` only prepares scene data; nothing is loaded until `LoadItems`. In between, a test may
// change `manager`, `canvasChildren` or `objects`, and changes made after the load no longer reach
// the scene.
class Unlock : public EconomyWorld {
protected:
    // The base runs first because it assigns `canvasChildren` afresh with the two coin labels; the
    // children pushed here would otherwise be lost.
    void SetUp() override {
        EconomyWorld::SetUp();
        // Width and height differ on purpose of the checks: a widget sized 128 by 96 cannot pass
        // with the two swapped.
        for (const char* name : ITEMS) sprites.emplace_back(std::string("Items/") + name, 128, 96);
        json fill = Box("Fill", {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
                                 {{"type", "Image"}}});
        // The bar starts inactive, so a test can see that `UnlockItem` shows it. Its maximum of 99
        // is exactly three steps of 33, which is what makes the third win fill it.
        json bar = Box("ItemBar",
                       {Rect({300, 300}, {0, 300}),
                        {{"type", "Slider"},
                         {"fields",
                          {{"maxValue", 99}, {"direction", "BottomToTop"}, {"fillRect", Ref("Fill", "RectTransform")}}}}},
                       {Box("Background", {Rect({300, 300}), {{"type", "Image"}}}),
                        Box("FillArea", {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}}},
                            {fill})},
                       false);
        // After the two labels from the base, the bar lands at index 2, and a later test edits its
        // maximum through that index. Insert new children after it.
        canvasChildren.push_back(bar);
        canvasChildren.push_back(Label("Progress", "", {0, 100}));
        // `Label` has no parameter for the active state, so it is set on the entry just pushed.
        canvasChildren.back()["active"] = false;
        canvasChildren.push_back(Box("Particles", {Rect()}, json::array(), false));
        // Both buttons are inactive in their own right. Opening the panel does not show them; each
        // has to be activated separately, which lets the popup test time them.
        canvasChildren.push_back(Box("UnlockPanel", {Rect({800, 800})},
                                     {Box("PanelFrame", {Rect({800, 800}), {{"type", "Image"}}}),
                                      Box("ClaimButton", {Rect({200, 80}, {0, -300})}, json::array(), false),
                                      Box("CloseButton", {Rect({80, 80}, {350, 350})}, json::array(), false)},
                                     false));
        // Being the last child of the canvas matters to the popup test, which expects the picture
        // to return to the last sibling index on closing.
        canvasChildren.push_back(Box("NewItemPicture",
                                     {Rect({200, 200}, {150, -500}),
                                      {{"type", "Image"}},
                                      {{"type", "BRELLIX.ItemToUnlock"},
                                       {"fields",
                                        {{"_unlockItemPanel", Ref("UnlockPanel")},
                                         {"_claimButton", Ref("ClaimButton")},
                                         {"_closeButton", Ref("CloseButton")}}}}}));
        json items = json::array();
        for (const char* name : ITEMS) items.push_back({{"_name", name}, {"_itemImage", std::string("Items/") + name}});
        manager = {{"_items", items},
                   {"_itemSlider", Ref("ItemBar", "Slider")},
                   {"_progressText", Ref("Progress", "Text")},
                   {"_backgroundParticles", Ref("Particles")}};
        // The event is static and so outlasts any scene or engine. The handler also reads the
        // saved value at the moment of the raise, which lets a test prove that the event precedes
        // the store.
        _token = ItemManager::OnItemUnlocked.Subscribe([this](Item i) {
            raised.push_back(i._name);
            storedAtRaise.push_back(PlayerPrefs::GetInt(i._name, 0));
        });
    }
    // The handler captures `this` and reads the save store, so it is removed before the base tears
    // the engine down and closes that store.
    void TearDown() override {
        ItemManager::OnItemUnlocked.Unsubscribe(_token);
        EconomyWorld::TearDown();
    }
    void LoadItems(const std::vector<std::pair<std::string, int>>& prefs = {}, bool withCanvas = true) {
        objects.push_back({{"id", "items"},
                           {"name", "ItemManager"},
                           {"components", {{{"type", "BRELLIX.ItemManager"}, {"fields", manager}}, {{"type", "AudioSource"}}}}});
        objects.push_back({{"id", "screen"},
                           {"name", "LevelComplete"},
                           {"components", {{{"type", "BRELLIX.LevelComplete"}}, {{"type", "AudioSource"}}}}});
        Load(prefs, withCanvas);
        Frames(1);
    }
    // Looks the instance up on each call, so it follows the manager of the newly loaded scene
    // after a `Reload`. Valid only once a scene with a manager is loaded.
    ItemManager& M() { return *ItemManager::Instance(); }
    // A missing object counts as inactive, and so does an active one below an inactive parent.
    bool Active(const std::string& name) {
        GameObject* go = Find(name);
        return go && go->ActiveInHierarchy();
    }
    // The picture hangs on the canvas, so this must not be called in a scene loaded without one.
    ItemToUnlock* Popup() { return Find("NewItemPicture")->GetComponent<ItemToUnlock>(); }

    json manager;
    std::vector<std::string> raised;
    // Filled in step with `raised`, but not cleared with it in the four-win test, which is why
    // that test reads only the last entry.
    std::vector<int> storedAtRaise;
    int _token = 0;
};

// Progress passes from win to win through the save store alone: `Reload` builds the scene again
// but leaves the store open.
TEST_F(Unlock, ThreeWinsUnlockTheFirstItemAndTheFourthStartsTheNext) {
    LoadItems();
    struct Win {
        const char* item;
        int stored;
        bool raises;
    };
    // Cube goes 0, 33, 66, 99 and is then full, so the fourth step falls to Heart and leaves Cube
    // at 99.
    const Win wins[] = {{"Cube", 33, false}, {"Cube", 66, false}, {"Cube", 99, true}, {"Heart", 33, false}};
    for (int w = 0; w < 4; ++w) {
        SCOPED_TRACE("win " + std::to_string(w + 1));
        if (w > 0) Reload();
        raised.clear();
        EXPECT_TRUE(M().IsItemUnlockAvailable());
        EXPECT_TRUE(M().UnlockItem(ItemManager::WIN_PROGRESS));
        ASSERT_TRUE(M().UnlockedItem());
        EXPECT_EQ(M().UnlockedItem()->_name, wins[w].item);
        EXPECT_EQ(PlayerPrefs::GetInt(wins[w].item), wins[w].stored);
        // The event comes at once, before the bar has moved and before the new progress is stored.
        EXPECT_EQ(raised, wins[w].raises ? std::vector<std::string>{"Cube"} : std::vector<std::string>{});
        if (wins[w].raises) {
            EXPECT_EQ(storedAtRaise.back(), 66);
        }
        EXPECT_TRUE(Active("ItemBar"));
        // The bar takes one second to fill: 60 frames, plus two to spare for the end of the tween.
        Frames(FramesOf(1.f) + 2);
        EXPECT_FLOAT_EQ(M().ItemSlider()->Value(), static_cast<float>(wins[w].stored));
        EXPECT_EQ(TextOf("Progress"), "PROGRESS : " + std::to_string(wins[w].stored) + "%");
        EXPECT_EQ(Active("Progress"), !wins[w].raises) << "a full bar hides the percentage";
        EXPECT_EQ(Active("Particles"), wins[w].raises);
        Frames(2);
        EXPECT_EQ(Active("UnlockPanel"), wins[w].raises) << "the popup opens when the bar has filled";
        // The first check came right after the call; this one shows that the bar reaching its end
        // does not raise the event again.
        EXPECT_EQ(raised.size(), wins[w].raises ? 1u : 0u) << "raised once";
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Cube"), 99);
    // An item made from a bare name is enough, since its state comes from the saved progress under
    // that name. The extra parentheses keep the macro from splitting at the comma inside the
    // braces.
    EXPECT_TRUE((Item{"Cube", nullptr}.IsUnlocked()));
    EXPECT_FALSE((Item{"Heart", nullptr}.IsUnlocked()));
}

// Starting from 33, the first step reaches 66 and the second 99, so only the second completes the
// item.
TEST_F(Unlock, TheManagersSoundPlaysWithEveryStepAndTheScreensWhenAnItemCompletes) {
    LoadItems({{"Cube", 33}});
    std::vector<std::string> lines;
    engine::Trace::CaptureTo(&lines);
    // Counts over everything captured so far, so the manager's total after each win is `win + 1`.
    // Sources are told apart by object name.
    auto plays = [&](const std::string& source) {
        int n = 0;
        for (const std::string& l : lines) {
            auto j = json::parse(l);
            n += j["kind"] == "audio" && j["event"] == "play" && j["source"] == source;
        }
        return n;
    };
    for (int win = 0; win < 2; ++win) {
        if (win > 0) Reload();
        M().UnlockItem(33);
        EXPECT_EQ(plays("ItemManager"), win + 1);
        // Ninety frames outlast the one-second fill, so a sound tied to completion falls within
        // the capture.
        Frames(FramesOf(1.5f));
    }
    // Capture stops here because the trace holds a pointer to the local `lines`.
    engine::Trace::CaptureTo(nullptr);
    EXPECT_EQ(plays("LevelComplete"), 1) << "only the completing step plays the screen's sound";
}

TEST_F(Unlock, TheBarFromSceneDataBecomesABlackSilhouetteThatFillsWithThePictureFromTheBottom) {
    // With Cube already full the step goes to Heart, so the sprite checks prove that the picture
    // follows the chosen item and not the first in the list.
    LoadItems({{"Cube", 99}});
    M().UnlockItem(33);
    auto* background = Find("Background")->GetComponent<engine::Image>();
    auto* fill = Find("Fill")->GetComponent<engine::Image>();
    for (auto [image, color] : {std::pair{background, engine::Color(0, 0, 0, 1)}, std::pair{fill, engine::Color(1, 1, 1, 1)}}) {
        EXPECT_EQ(image->Color(), color);
        ASSERT_NE(image->Sprite(), nullptr);
        EXPECT_EQ(image->Sprite()->Name(), "Items/Heart");
        EXPECT_EQ(image->Type(), engine::ImageType::Filled);
        EXPECT_EQ(image->GetFillMethod(), engine::FillMethod::Vertical);
    }
    Frames(FramesOf(1.f) + 2);
    EXPECT_NEAR(fill->FillAmount(), 33.f / 99.f, 1e-4f);
    // Only the fill follows the value, here a third; the black background stays whole behind it.
    EXPECT_EQ(background->FillAmount(), 1.f);
}

TEST_F(Unlock, WithNothingLeftToUnlockItSaysSoAndShowsNothing) {
    struct Case {
        const char* name;
        int itemsKept;  // how many of the four items the list holds
        int progress;   // stored for every item
    };
    const Case cases[] = {{"every item unlocked", 4, 99}, {"an empty list", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objects = json::array();
        // Cuts the shared list in place, so the cases must run from more items kept to fewer: the
        // first removes nothing, the second all four.
        manager["_items"].erase(manager["_items"].begin() + c.itemsKept, manager["_items"].end());
        std::vector<std::pair<std::string, int>> prefs;
        for (const char* name : ITEMS) prefs.emplace_back(name, c.progress);
        LoadItems(prefs);
        engine::LogCapture log;
        EXPECT_FALSE(M().IsItemUnlockAvailable());
        EXPECT_FALSE(M().UnlockItem(33));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "All items are unlocked."));
        EXPECT_FALSE(M().UnlockedItem());
        Frames(FramesOf(1.5f));
        EXPECT_FALSE(Active("ItemBar"));
        EXPECT_FALSE(Active("Progress"));
        EXPECT_TRUE(raised.empty());
        // The default of -1 tells a missing key from a stored 0, which the second case needs.
        for (const char* name : ITEMS) EXPECT_EQ(PlayerPrefs::GetInt(name, -1), c.progress);
    }
}

TEST_F(Unlock, AnUnknownItemNameIsAnErrorThatStoresAndShowsNothing) {
    LoadItems({{"Cube", 33}});
    // A valid step first sets the unlocked item and shows the bar, so the checks below can tell
    // that a failed call clears the one and does not bring back the other.
    M().UnlockItem(33);
    ASSERT_TRUE(M().UnlockedItem());
    engine::LogCapture log;
    Find("ItemBar")->SetActive(false);
    // Differs from a real item only in case, so this pins names as case-sensitive; Cube keeps its
    // 33 + 33 = 66.
    M().UnlockItem("cube", 33);
    M().UnlockItem("Pyramid", 33);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No item of name cube found. Please check your item list."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No item of name Pyramid found. Please check your item list."));
    EXPECT_FALSE(M().UnlockedItem());
    EXPECT_FALSE(PlayerPrefs::HasKey("Pyramid"));
    EXPECT_EQ(PlayerPrefs::GetInt("Cube"), 66);
    EXPECT_FALSE(Active("ItemBar"));
}

TEST_F(Unlock, ThePercentageIsTheBarsValueTruncated) {
    LoadItems();
    M().UnlockItem(33);
    struct Case {
        float value;
        const char* text;
    };
    // Fractions are cut, not rounded: 98.99 gives 98. Values outside the bar's range end at its
    // limits, so 150 gives 99 and -4 gives 0.
    const Case cases[] = {{0.f, "PROGRESS : 0%"},   {33.f, "PROGRESS : 33%"}, {65.9f, "PROGRESS : 65%"},
                          {98.99f, "PROGRESS : 98%"}, {99.f, "PROGRESS : 99%"}, {150.f, "PROGRESS : 99%"},
                          {-4.f, "PROGRESS : 0%"}};
    for (const Case& c : cases) {
        M().UnlockProgress(c.value);
        EXPECT_EQ(TextOf("Progress"), c.text) << c.value;
    }
    EXPECT_EQ(ItemManager::ProgressLabel(66.f), "PROGRESS : 66%");
}

TEST_F(Unlock, ABarThatStopsShortOfItsMaximumCompletesNothing) {
    // Component 1 is the slider, after the rect. With 66 + 33 = 99 stored against a maximum of
    // 100, the bar stops one short.
    canvasChildren[2]["components"][1]["fields"]["maxValue"] = 100;
    LoadItems({{"Cube", 66}});
    M().UnlockItem(33);
    Frames(FramesOf(3.f));
    EXPECT_EQ(PlayerPrefs::GetInt("Cube"), 99);
    EXPECT_TRUE(raised.empty()) << "a maximum above the stored progress raises nothing";
    EXPECT_FALSE(Active("Particles"));
    EXPECT_FALSE(Active("UnlockPanel"));
    EXPECT_FALSE(Popup()->Enabled());
    EXPECT_TRUE(Active("Progress"));
}

TEST_F(Unlock, TheWidgetBuiltAtRunTimeHasItsPartsAndUnlocksOnTheThirdWin) {
    manager["_autoCreateItem"] = true;
    // These references point at children of the canvas, which this scene leaves out, so they go
    // too.
    manager.erase("_itemSlider");
    manager.erase("_progressText");
    manager.erase("_backgroundParticles");
    LoadItems({}, false);
    EXPECT_EQ(Find("Canvas"), nullptr);
    M().UnlockItem(33);

    GameObject* canvas = Find("Canvas");
    ASSERT_NE(canvas, nullptr) << "a canvas is built when the scene has none";
    EXPECT_NE(canvas->GetComponent<engine::Canvas>(), nullptr);
    ASSERT_NE(Find("EventSystem"), nullptr);
    EXPECT_NE(Find("EventSystem")->GetComponent<engine::EventSystem>(), nullptr);

    GameObject* item = Find("NewItem");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->Parent(), canvas->transform());
    EXPECT_EQ(item->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{128, 96}));
    auto* slider = item->GetComponent<engine::Slider>();
    ASSERT_EQ(M().ItemSlider(), slider);
    EXPECT_FALSE(slider->Interactable());
    EXPECT_EQ(slider->GetTransition(), engine::Transition::None);
    EXPECT_EQ(slider->GetNavigation().mode, engine::NavigationMode::None);
    EXPECT_EQ(slider->Direction(), engine::SliderDirection::BottomToTop);
    EXPECT_EQ(slider->MinValue(), 0.f);
    EXPECT_EQ(slider->MaxValue(), 99.f);

    GameObject* background = item->transform()->Find("Background")->gameObject();
    GameObject* fill = item->transform()->Find("FillImage")->gameObject();
    EXPECT_EQ(slider->FillRect(), fill->GetComponent<engine::RectTransform>());
    EXPECT_EQ(background->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{128, 96}));
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    EXPECT_EQ(fillRect->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(fillRect->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(fillRect->OffsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(fillRect->OffsetMax(), (engine::Vector2{0, 0}));
    for (auto [go, color] : {std::pair{background, engine::Color(0, 0, 0, 1)}, std::pair{fill, engine::Color(1, 1, 1, 1)}}) {
        auto* image = go->GetComponent<engine::Image>();
        EXPECT_EQ(image->Color(), color);
        EXPECT_EQ(image->Sprite()->Name(), "Items/Cube");
        EXPECT_EQ(image->Type(), engine::ImageType::Filled);
        EXPECT_EQ(image->GetFillMethod(), engine::FillMethod::Vertical);
    }

    struct LabelCase {
        const char* name;
        float y;
        const char* text;
    };
    // Labels sit 40 beyond the picture's edges: 96 / 2 + 40 = 88 above for the title, 88 below for
    // the progress. The title is the item name in capitals.
    for (const LabelCase& c : {LabelCase{"TitleText", 96 * 0.5f + 40, "CUBE"}, LabelCase{"ProgressText", -(96 * 0.5f + 40), ""}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = Find(c.name);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->transform()->Parent(), canvas->transform());
        auto* rect = go->GetComponent<engine::RectTransform>();
        EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{512, 80}));
        EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{0, c.y}));
        auto* text = go->GetComponent<engine::Text>();
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_EQ(text->Color(), engine::Color(0, 0, 0, 1));
        EXPECT_EQ(text->FontSize(), 40);
        EXPECT_EQ(text->Alignment(), engine::TextAnchor::MiddleCenter);
    }
    Frames(FramesOf(1.f) + 2);
    EXPECT_EQ(TextOf("ProgressText"), "PROGRESS : 33%");

    for (int win = 2; win <= 3; ++win) {
        Reload();
        M().UnlockItem(33);
        Frames(FramesOf(1.f) + 2);
    }
    // `raised` is never cleared here, so one entry covers all three wins.
    EXPECT_EQ(raised, std::vector<std::string>{"Cube"}) << "the built bar's maximum lets three wins unlock";
    EXPECT_EQ(PlayerPrefs::GetInt("Cube"), 99);
}

TEST_F(Unlock, TheBuiltWidgetUsesTheScenesCanvasAndEventSystemWhenThereAreSome) {
    manager["_autoCreateItem"] = true;
    // Has the name but no components, so the name alone must keep a second one from being built.
    objects.push_back(Box("EventSystem", json::array()));
    LoadItems();
    M().UnlockItem(33);
    int canvases = 0, eventSystems = 0;
    for (engine::Scene* scene : engine::Lifecycle::Get().LoadedScenes())
        for (GameObject* root : scene->RootObjects()) {
            canvases += root->Name() == "Canvas";
            eventSystems += root->Name() == "EventSystem";
        }
    EXPECT_EQ(canvases, 1);
    EXPECT_EQ(eventSystems, 1);
    EXPECT_EQ(Find("NewItem")->transform()->Parent(), Find("Canvas")->transform());
}

TEST_F(Unlock, TheNewItemPopupOpensInStepsAndClosesBackToWhereItWas) {
    LoadItems({{"Cube", 66}});
    ItemToUnlock* popup = Popup();
    EXPECT_FALSE(popup->Enabled()) << "the popup waits, disabled, for a full bar";
    GameObject* picture = Find("NewItemPicture");
    const engine::Vector3 start = picture->transform()->Position();
    EXPECT_EQ(popup->startPos, start);
    const engine::Vector3 barScale = Find("ItemBar")->transform()->LocalScale();

    M().UnlockItem(33);
    // Each holds the first frame at which its object was active; -1 means not yet, and would also
    // fail the timing checks.
    int opened = -1, claim = -1, close = -1;
    bool punched = false;
    for (int f = 1; f <= FramesOf(4.f); ++f) {
        Frames(1);
        if (opened < 0 && Active("UnlockPanel")) opened = f;
        if (claim < 0 && Active("ClaimButton")) claim = f;
        if (close < 0 && Active("CloseButton")) close = f;
        // Remembers any departure from the resting scale, since the punch is over by the time the
        // loop ends.
        punched = punched || Find("ItemBar")->transform()->LocalScale() != barScale;
        if (f == opened) {
            EXPECT_EQ(picture->transform()->Parent(), Find("UnlockPanel")->transform());
            EXPECT_EQ(picture->transform()->GetSiblingIndex(), 0) << "drawn behind the panel's other children";
            EXPECT_EQ(picture->transform()->LocalScale(), (engine::Vector3{2, 2, 2}));
        }
    }
    // Expected at frames 60, 150 and 210, that is 1, 2.5 and 3.5 seconds after the unlock; the
    // loop's 240 frames leave room after the last.
    EXPECT_NEAR(opened, FramesOf(1.f), 2);
    EXPECT_NEAR(claim, FramesOf(1.f + 0.5f + 1.f), 3);
    EXPECT_NEAR(close, FramesOf(1.f + 0.5f + 2.f), 3);
    EXPECT_TRUE(punched);
    EXPECT_EQ(Find("ItemBar")->transform()->LocalScale(), barScale);
    EXPECT_NEAR(picture->transform()->LocalPosition().y, 0.f, 1e-3f);

    popup->Close();
    EXPECT_FALSE(Active("UnlockPanel"));
    GameObject* canvas = Find("Canvas");
    EXPECT_EQ(picture->transform()->Parent(), canvas->transform());
    EXPECT_EQ(picture->transform()->GetSiblingIndex(), canvas->transform()->ChildCount() - 1);
    EXPECT_EQ(picture->transform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_LT((picture->transform()->Position() - start).Magnitude(), 1e-3f);
}

}  // namespace
}  // namespace economytest
