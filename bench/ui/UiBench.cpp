// A screen like the game's busiest one: a word row of 10 slots, a grid of 40 tiles in a scroll
// list, 4 panels of 20 labelled buttons each (inactive but two), a slider and an animated overlay.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Every widget gets an Image on top of its RectTransform, so each one gives the UI system a
// graphic to handle. The object is returned so that callers can chain further components onto it.
GameObject* Widget(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* go = UiBuilder::CreateUiObject(name, parent->transform(), size);
    go->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
    go->AddComponent<Image>();
    return go;
}

// The engine member is constructed before the constructor body runs, so an engine exists by the
// time the body creates its first object. Each benchmark builds its own screen and drops it on
// return, and fetches UiSystem only after building it.
struct BusyScreen {
    Engine engine;
    BusyScreen() {
        Screen::SetSize(540, 960);
        GameObject* canvas = UiBuilder::CreateCanvas();
        UiBuilder::FindOrCreateEventSystem();
        GameObject* row = Widget("WordArea", canvas, {0, 800}, {1000, 150});
        row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(10);
        for (int i = 0; i < 10; ++i) Widget("Slot", row, {}, {80, 80})->AddComponent<Text>();
        GameObject* list = Widget("List", canvas, {0, 0}, {900, 600});
        auto* scroll = list->AddComponent<ScrollRect>();
        GameObject* content = Widget("Content", list, {0, 0}, {900, 2000});
        scroll->SetContent(content->GetComponent<RectTransform>());
        content->AddComponent<GridLayoutGroup>()->SetCellSize({200, 200});
        for (int i = 0; i < 40; ++i) {
            GameObject* tile = Widget("Tile", content, {}, {200, 200});
            tile->AddComponent<Button>();
            Widget("Label", tile, {}, {180, 40})->AddComponent<Text>()->SetText("SHAPE");
        }
        for (int p = 0; p < 4; ++p) {
            GameObject* panel = Widget("Panel", canvas, {0, 0}, {1000, 1600});
            panel->AddComponent<CanvasGroup>();
            for (int i = 0; i < 20; ++i) {
                // Buttons stand 70 apart and are 60 high, which leaves gaps of 10: i = 0 sits at y
                // = -700 and i = 19 at 630.
                GameObject* b = Widget("Button", panel, {0, -700.f + 70.f * static_cast<float>(i)}, {600, 60});
                b->AddComponent<Button>();
                Widget("Label", b, {}, {500, 50})->AddComponent<Text>()->SetText("OK");
            }
            // Panels 2 and 3 go inactive only once their children are built, leaving 40 of the 80
            // buttons active.
            if (p >= 2) panel->SetActive(false);
        }
        GameObject* bar = Widget("Meter", canvas, {0, -800}, {800, 60});
        auto* slider = bar->AddComponent<Slider>();
        slider->SetFillRect(Widget("Fill", bar, {}, {0, 0})->GetComponent<RectTransform>());
        GameObject* overlay = Widget("Overlay", canvas, {}, {1080, 1920});
        overlay->AddComponent<CanvasGroup>();
        auto clip = std::make_shared<AnimationClip>("Open");
        // Looping keeps the alpha curve running after its last key at 1, so later frames still
        // have animation to work on.
        clip->SetLoop(true);
        clip->AddCurve("", "alpha", {{0, 0}, {1, 1}});
        overlay->AddComponent<Animator>()->AddState("Open", clip);
        // The overlay is the last and largest widget, so its image opts out of raycasts to leave
        // the hits to the widgets under it.
        overlay->GetComponent<Image>()->SetRaycastTarget(false);
        // One frame runs here, outside the timed loops, to take the first frame's one-off work.
        engine.Frame(1.f / 60.f);
    }
};

// Nothing changes between iterations, so this times repeated passes over an unchanged tree.
void BM_LayoutPass(benchmark::State& state) {
    BusyScreen s;
    UiSystem& ui = UiSystem::Get();
    for (auto _ : state) ui.ResolveLayout();
}
BENCHMARK(BM_LayoutPass);

void BM_Raycast(benchmark::State& state) {
    BusyScreen s;
    UiSystem& ui = UiSystem::Get();
    float x = 0;
    for (auto _ : state) {
        // Sweeps the ray across the screen at mid height in steps of 7: 7, 14 and so on up to 546,
        // the first value past 540, then back to 0.
        x = x > 540 ? 0 : x + 7;
        benchmark::DoNotOptimize(ui.Raycast({x, 480}));
    }
}
BENCHMARK(BM_Raycast);

void BM_FrameWithATap(benchmark::State& state) {
    BusyScreen s;
    for (auto _ : state) {
        // Press and release both come before the one Frame call, so a single frame has the whole
        // tap to deal with.
        Input::PointerDown(0, {270, 500});
        Input::PointerUp(0, {270, 500});
        s.engine.Frame(1.f / 60.f);
    }
}
BENCHMARK(BM_FrameWithATap);

}  // namespace

BENCHMARK_MAIN();
