// The canvas scale by window shape with the game's canvas scaler (Expand over 1080 x 1920) and its
// orientation-aware reference: a landscape window gets the UI as large as a portrait one of the same
// short side, and the scale follows the window when it turns.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/OrientationScaler.h"
#include "tests/game/ui/UiWorld.h"

namespace {

class OrientationScalerOnCanvas : public uitest::UiWorld {};

TEST_F(OrientationScalerOnCanvas, ALandscapeWindowScalesLikeThePortraitOneOfItsShortSide) {
    SetFields(*canvas->GetComponent<engine::CanvasScaler>(), R"({"screenMatchMode": "Expand"})");
    Add<BRELLIX::OrientationScaler>(canvas);
    Wake();
    const struct {
        int width, height;
        float scale;
    } windows[] = {
        {540, 960, 0.5f},    {960, 540, 0.5f},   {1080, 1920, 1.f}, {1920, 1080, 1.f},
        {1080, 2400, 1.f},   {2400, 1080, 1.f},  {480, 1040, 480.f / 1080.f},
        {1280, 720, 720.f / 1080.f}, {540, 960, 0.5f},  // and back to portrait
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        SetScreen(w.width, w.height);
        Frame();
        EXPECT_NEAR(canvas->GetComponent<engine::Canvas>()->ScaleFactor(), w.scale, 1e-4f);
    }
}

}  // namespace
