// UI objects built from scene data: registered names and property-named fields, the anchored
// position applied once the file is complete, a button's bindings and an animator with a clip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/AssetRoot.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Register.h"
#include "engine/ui/ScriptPointer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiWorld.h"
#include "tests/support/ScratchDir.h"

using namespace engine;
using uitest::Journal;

namespace {

// Fixture that writes scene JSON into a scratch asset root and loads it with the real loader. The
// asset root is shared state outside the fixture, so the one in force before is kept in previous
// and put back at the end.
struct SceneData : ::testing::Test {
    std::filesystem::path root;
    std::filesystem::path previous;
    // Held by pointer so that the engine starts only after the scratch asset root is set, and can
    // be destroyed before the folder is removed.
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        root = testsupport::MakeScratchDir("ui");
        // With an empty root the next line would create a scenes folder relative to the working
        // directory.
        ASSERT_FALSE(root.empty());
        std::filesystem::create_directories(root / "scenes");
        previous = AssetRoot();
        SetAssetRoot(root);
        engine = std::make_unique<Engine>();
        Screen::SetSize(540, 960);
        SceneLoader::Install();
        RegisterUiTypes();
        Registry::Add<uitest::Probe>("UiTest.Probe");
        // The journal is a function-local static that outlives a test, so old entries would spoil
        // the exact comparisons below.
        Journal().clear();
    }
    void TearDown() override {
        // The engine goes first, while the asset root and the files it loaded from still exist.
        engine.reset();
        SetAssetRoot(previous);
        std::filesystem::remove_all(root);
    }
    SceneLoader::Result Load(const std::string& json) {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the loader opens it. A second call overwrites the same
        // Ui.json.
        std::ofstream(root / "scenes/Ui.json") << json;
        return SceneLoader::Load(root / "scenes/Ui.json");
    }
};

TEST_F(SceneData, MenuFromJsonLaysOutAndTakesClicks) {
    // The button's binding points to the probe by the id "controller", not by the object's name.
    // The meter's value of 250 lies outside its range on purpose, and the label turns
    // raycastTarget off so that a pointer passes through it to the button's image.
    auto result = Load(R"({"objects": [
      {"id": "controller", "name": "gameController", "components": [{"type": "UiTest.Probe"}]},
      {"id": "canvas", "name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": 2}},
        {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster"}],
       "children": [
        {"name": "Start", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                               "anchoredPosition": [0, 300], "sizeDelta": [400, 160]}},
          {"type": "Image", "fields": {"color": "#FFCC00"}},
          {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "controller"}, "component": "UiTest.Probe", "method": "Hit"}]}}],
         "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "TAP TO PLAY", "fontSize": 48, "alignment": "MiddleCenter",
                                        "raycastTarget": false}}]}]},
        {"name": "Meter", "components": [
          {"type": "RectTransform"},
          {"type": "Slider", "fields": {"minValue": -100, "maxValue": 100, "value": 250, "interactable": false,
                                        "transition": "None", "navigation": {"mode": "None"},
                                        "direction": "BottomToTop"}}]}]},
      {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]}
    ]})");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    engine->Frame(uitest::kDt);
    GameObject* start = GameObject::Find("Canvas/Start");
    ASSERT_NE(start, nullptr);
    // The 540 × 960 screen is half the 1080 × 1920 reference on both axes, so the scale is 0.5
    // whatever matchWidthOrHeight weighs. The anchor is the middle of the bottom edge: x is 540 /
    // 2 = 270, and the width is 400 × 0.5 = 200.
    Rect r = start->GetComponent<RectTransform>()->ScreenRect();
    // 300 units above the bottom edge at half scale.
    EXPECT_NEAR(r.Center().x, 270, 1e-3f);
    EXPECT_NEAR(r.Center().y, 150, 1e-3f);
    EXPECT_NEAR(r.width, 200, 1e-3f);
    EXPECT_EQ(GameObject::Find("Canvas/Start/Label")->GetComponent<Text>()->DumpSummary(), "TAP TO PLAY");
    auto* meter = GameObject::Find("Canvas/Meter")->GetComponent<Slider>();
    // 250 against a range of -100 to 100 ends at the upper bound.
    EXPECT_FLOAT_EQ(meter->Value(), 100) << "data values are clamped on read";
    EXPECT_EQ(meter->GetNavigation().mode, NavigationMode::None);

    // The label stretches over the whole button, so its centre is also a point on the button,
    // whose image takes the press.
    EXPECT_EQ(ui::ScriptPointer("Canvas/Start/Label", "click"), ui::PointerStatus::Applied);
    // The press goes out in the first frame, the release and click in the second. The probe sits
    // on the controller and not on the button, so the journal holds the bound Hit call alone,
    // without down or up entries.
    engine->Frame(uitest::kDt);
    engine->Frame(uitest::kDt);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"gameController:Hit"}));
}

TEST_F(SceneData, AnimatorWithAClipAssetCallsItsEvent) {
    // A clip is named in the scene by its path below resources without the extension:
    // "Animations/Fire" is resources/Animations/Fire.json. It is written before the scene that
    // refers to it is loaded.
    std::filesystem::create_directories(root / "resources/Animations");
    std::ofstream(root / "resources/Animations/Fire.json") << R"({"type": "AnimationClip", "fields": {
        "length": 0.5,
        "curves": [{"property": "position.y", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}],
        "events": [{"time": 0.25, "function": "HitWith", "intParameter": 3}]}})";
    auto result = Load(R"({"objects": [
      {"name": "Cannon", "components": [
        {"type": "UiTest.Probe"},
        {"type": "Animator", "fields": {
          "states": [{"name": "Idle"}, {"name": "Fire", "clip": "Animations/Fire", "next": "Idle"}],
          "transitions": [{"trigger": "Fire", "to": "Fire"}]}}]}
    ]})");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    auto* animator = GameObject::Find("Cannon")->GetComponent<Animator>();
    animator->SetTrigger("Fire");
    // 60 frames of 1/60 s make one second, twice the clip's 0.5 s, so the event at 0.25 s is
    // passed and the state has time to move on through "next".
    for (int i = 0; i < 60; ++i) engine->Frame(uitest::kDt);
    // HitWith appends its argument to "Hit", so the 3 shows that intParameter arrived, and the
    // single entry shows that the event fired once.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Cannon:Hit3"}));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Idle has no clip that would move the object, so the curve's last key, 1, stays in place
    // after Fire ends.
    EXPECT_NEAR(GameObject::Find("Cannon")->transform()->LocalPosition().y, 1.f, 1e-5f);
}

}  // namespace
