// A HUD piece that stands elsewhere on a wide screen: the place it is given there, and the place it
// was made with back on a tall screen, as the window turns either way.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LandscapePlace.h"
#include "tests/game/ui/UiWorld.h"

namespace {

class LandscapePlaceOnCanvas : public uitest::UiWorld {};

TEST_F(LandscapePlaceOnCanvas, WideScreensPutThePieceInItsLandscapePlaceAndTallOnesBack) {
    engine::GameObject* meter = Make("Meter");
    auto* rect = meter->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.f});
    rect->SetAnchorMax({0.5f, 0.f});
    rect->SetPivot({0.5f, 0.f});
    rect->SetAnchoredPosition({0.f, 40.f});
    rect->SetSizeDelta({760.f, 700.f});
    Add<BRELLIX::LandscapePlace>(meter,
                                 R"({"_anchor": [1, 0], "_pivot": [1, 0], "_position": [-40, 40], "_scale": 0.8})");
    Wake();
    const struct {
        int width, height;
        bool wide;
    } windows[] = {{540, 960, false}, {1920, 1080, true}, {960, 540, true}, {1080, 2400, false}, {1280, 720, true}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        SetScreen(w.width, w.height);
        Frame();
        Frame();
        const engine::Vector2 anchor = w.wide ? engine::Vector2{1.f, 0.f} : engine::Vector2{0.5f, 0.f};
        EXPECT_EQ(rect->AnchorMin(), anchor);
        EXPECT_EQ(rect->AnchorMax(), anchor);
        EXPECT_EQ(rect->Pivot(), anchor);
        EXPECT_EQ(rect->AnchoredPosition(), (w.wide ? engine::Vector2{-40.f, 40.f} : engine::Vector2{0.f, 40.f}));
        EXPECT_FLOAT_EQ(meter->transform()->LocalScale().x, w.wide ? 0.8f : 1.f);
        // Wherever it stands, all of it is on the screen.
        const engine::Rect screen = canvas->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect r = rect->ScreenRect();
        EXPECT_GE(r.x, screen.x - 0.5f);
        EXPECT_LE(r.x + r.width, screen.x + screen.width + 0.5f);
    }
}

}  // namespace
