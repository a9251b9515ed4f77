// The result screens' frame fit: the scale that keeps a frame inside the canvas for each window
// shape, and a frame that follows the canvas when the window changes.
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "game/ui/PanelFit.h"
#include "tests/game/ui/UiWorld.h"

namespace {

using BRELLIX::PanelFit;

// Checks PanelFit's arithmetic by itself and then its effect on a live frame. The plain tests feed
// FitScale and KeptY tables of sizes. The canvas tests turn one window through several shapes with
// ShowAt, then compare the frame's scale, place or screen rectangle with what that shape calls
// for. The same frame lives through the whole loop, so coming back to an earlier shape also shows
// that nothing is left over from the one between.
TEST(PanelFitScale, FitsTheFrameInsideTheSpaceLessTheMarginAndNeverGrowsIt) {
    // The scale is the smaller of the two ratios, held between 0 and 1. For 966 x 2147 the width
    // gives 934 / 1040 = 0.898 and the height 2115 / 1760 = 1.2, so the width decides. At 1080 x
    // 1920 both ratios are above 1 and the cap applies. A 30-unit space less 32 of margin is
    // negative, and gives 0 rather than a mirrored frame.
    const struct {
        const char* window;
        engine::Vector2 space;
        float scale;
    } cases[] = {
        {"portrait reference", {1080.f, 1920.f}, 1.f},
        {"tall phone: the width decides", {966.f, 2147.f}, (966.f - 32.f) / 1040.f},
        {"landscape: the height decides", {1920.f, 1080.f}, (1080.f - 32.f) / 1760.f},
        {"roomy window", {3000.f, 3000.f}, 1.f},
        {"smaller than the margins", {30.f, 30.f}, 0.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_NEAR(PanelFit::FitScale({1040.f, 1760.f}, c.space, {16.f, 16.f}), c.scale, 1e-5f);
    }
    // A width of 0 has no ratio to take, so the expected answer is a plain 1 even though the
    // height is valid.
    EXPECT_EQ(PanelFit::FitScale({0.f, 100.f}, {500.f, 500.f}, {0.f, 0.f}), 1.f)
        << "a frame of no size is left alone";
}

// Adds the two steps the canvas tests share: bringing the window to a shape, and checking a frame
// against the reserved band. The check returns an AssertionResult so that a failure prints the
// edges that collided.
class PanelFitOnCanvas : public uitest::UiWorld {
protected:
    // The window at that shape, laid out: the fit follows the canvas a frame after it changed.
    void ShowAt(int width, int height) {
        SetScreen(width, height);
        Frame();
        Frame();
    }
    // The frame's rectangle lies under the canvas's top `band` (canvas units) and on screen.
    ::testing::AssertionResult ClearOfTheTopBand(const engine::RectTransform& frame, float band) const {
        const auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
        const engine::Rect space = canvasRect->ScreenRect();
        const engine::Rect r = frame.ScreenRect();
        // Screen units per canvas unit, needed because the band is given in canvas units and the
        // rectangles are in screen units. At 540 x 960 the canvas is 1920 units high, so a unit is
        // 0.5 and a band of 190 takes 95 off the top.
        const float unit = space.height / canvasRect->Size().y;
        const float bandEdge = space.y + space.height - band * unit;
        // Screen y grows upwards, so y + height is the top edge. Half a unit of slack absorbs
        // rounding.
        if (r.y + r.height > bandEdge + 0.5f)
            return ::testing::AssertionFailure()
                   << "the frame's top " << r.y + r.height << " reaches into the band from " << bandEdge;
        if (r.y < space.y - 0.5f)
            return ::testing::AssertionFailure() << "the frame's bottom " << r.y << " is below the screen's " << space.y;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PanelFitOnCanvas, TheFrameScalesWithTheWindowEveryFrame) {
    engine::GameObject* frame = Make("Frame");
    frame->GetComponent<engine::RectTransform>()->SetSizeDelta({1080.f, 1760.f});
    Add<PanelFit>(frame, R"({"_margin": [24, 24]})");
    Wake();
    const struct { int width, height; } windows[] = {{540, 960}, {1920, 1080}, {540, 960}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        ShowAt(w.width, w.height);
        // Read after ShowAt, because the canvas's size in its own units changes with the window's
        // shape.
        const engine::Vector2 space = canvas->GetComponent<engine::RectTransform>()->Size();
        const float expected = PanelFit::FitScale({1080.f, 1760.f}, space, {24.f, 24.f});
        EXPECT_NEAR(frame->transform()->LocalScale().x, expected, 1e-5f);
        EXPECT_NEAR(frame->transform()->LocalScale().y, expected, 1e-5f);
        EXPECT_EQ(frame->transform()->LocalScale().z, 1.f);
    }
    // The loop ends at 540 x 960, where the canvas is 1080 units wide and the width gives (1080 -
    // 48) / 1080 = 0.956.
    EXPECT_LT(frame->transform()->LocalScale().x, 1.01f);
}

// The frame is nearly as high as the reference canvas, so it cannot keep its full size under a
// 190-unit band: 1920 - 190 leaves 1730 units for 1760.
TEST_F(PanelFitOnCanvas, AReservedTopBandIsKeptClearAtEveryShape) {
    engine::GameObject* frame = Make("Frame");
    auto* rect = frame->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({1040.f, 1760.f});
    Add<PanelFit>(frame, R"({"_margin": [16, 16], "_reserveTop": 190})");
    Wake();
    const struct { int width, height; } windows[] = {{540, 960}, {480, 1040}, {1080, 2400}, {1920, 1080}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        ShowAt(w.width, w.height);
        EXPECT_TRUE(ClearOfTheTopBand(*rect, 190.f));
    }
}

}  // namespace

// Heights are measured from the canvas's centre, upwards positive, and name the frame's centre.
// The lowest place allowed is -canvas / 2 + margin + height / 2. In the last row the band asks for
// at most -166 and the bottom margin for at least -24; both cannot hold, and the bottom margin
// wins.
TEST(PanelFitKeptPlace, AFrameStaysWhereItWasPutUnlessThatReachesIntoTheBand) {
    // A 1080-unit-high landscape canvas with a 190-unit band and 16-unit margins: the highest centre
    // a 760-unit frame may have is 540 - 190 - 16 - 380 = -46.
    const struct {
        const char* what;
        float authored, height, canvas;
        float kept;
    } cases[] = {
        {"portrait: room enough, kept as put", 120.f, 700.f, 1920.f, 120.f},
        {"landscape: lowered just clear of the band", 60.f, 760.f, 1080.f, -46.f},
        {"already low enough: kept", -200.f, 600.f, 1080.f, -200.f},
        {"put too low: raised to the bottom margin", -900.f, 600.f, 1920.f, -960.f + 16.f + 300.f},
        {"taller than the space: the bottom margin wins", 0.f, 1000.f, 1080.f, -540.f + 16.f + 500.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(PanelFit::KeptY(c.authored, c.height, c.canvas, 190.f, 16.f), c.kept, 1e-4f);
    }
}

// By KeptY's sums a 700-unit frame may stand as high as 404 on the portrait canvas, so 120 is
// kept. On the landscape canvas, 1080 units high, the limit is -16 and the frame has to move down.
TEST_F(PanelFitOnCanvas, AFrameThatKeepsItsPlaceComesBackToItAfterALandscapeWindow) {
    engine::GameObject* frame = Make("Frame");
    auto* rect = frame->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({860.f, 700.f});
    rect->SetAnchoredPosition({0.f, 120.f});
    Add<PanelFit>(frame, R"({"_margin": [16, 16], "_reserveTop": 190, "_keepPlace": true})");
    Wake();
    const struct {
        int width, height;
        bool asPut;
    } windows[] = {{540, 960, true}, {960, 540, false}, {540, 960, true}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        ShowAt(w.width, w.height);
        EXPECT_TRUE(ClearOfTheTopBand(*rect, 190.f));
        // An exact comparison on purpose: the place must come back as the very value it was given,
        // and in the landscape window it must differ from it.
        EXPECT_EQ(rect->AnchoredPosition().y == 120.f, w.asPut);
    }
}
