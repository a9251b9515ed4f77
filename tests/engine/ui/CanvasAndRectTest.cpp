// The canvas scaler's factor, rectangles in screen pixels, and anchored positions that hold when
// the screen changes size.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::UiWorld;

namespace {

void ExpectRect(Rect r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST(CanvasScaler, FactorAgainstTheReferenceResolution) {
    struct Case {
        int w, h;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    const Case cases[] = {
        {540, 960, ScreenMatchMode::MatchWidthOrHeight, 0.f, 0.5f},
        {540, 960, ScreenMatchMode::MatchWidthOrHeight, 1.f, 0.5f},
        {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.f},
        {1080, 1080, ScreenMatchMode::MatchWidthOrHeight, 0.f, 1.f},
        {1080, 1080, ScreenMatchMode::MatchWidthOrHeight, 1.f, 0.5625f},
        {1080, 1080, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.75f},  // log-space blend
        {1080, 1080, ScreenMatchMode::Expand, 0.f, 0.5625f},
        {1080, 1080, ScreenMatchMode::Shrink, 0.f, 1.f},
    };
    Engine e;
    GameObject* go = GameObject::Create("c");
    auto* scaler = go->AddComponent<CanvasScaler>();
    EXPECT_EQ(scaler->ReferenceResolution(), (Vector2{1080.f, 1920.f}));
    for (const Case& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h << " m" << c.match;
    }
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.f);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(540, 960), 2.f);
}

TEST(CanvasScaler, HeadlessCanvasIsTheReferenceSizeAtHalfScale) {
    UiWorld w;
    w.Frames();
    auto* rect = w.canvas->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(w.canvas->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(rect->Size(), (Vector2{1080.f, 1920.f}));
    ExpectRect(rect->ScreenRect(), 0, 0, 540, 960);
    // A 200-unit box at the centre is 100 screen pixels wide around the screen's centre.
    GameObject* box = w.Box("box", nullptr, {0, 0}, {200, 200});
    ExpectRect(box->GetComponent<RectTransform>()->ScreenRect(), 220, 430, 100, 100);
}

TEST(RectTransform, AnchorsPivotAndCornersInScreenPixels) {
    UiWorld w;
    w.Frames();
    // Pinned 20 units in from the top-right corner, pivot on its own top-right corner.
    GameObject* badge = w.Box("badge", nullptr, {0, 0}, {100, 60});
    auto* r = badge->GetComponent<RectTransform>();
    r->SetAnchorMin({1, 1});
    r->SetAnchorMax({1, 1});
    r->SetPivot({1, 1});
    r->SetAnchoredPosition({-20, -20});
    ExpectRect(r->ScreenRect(), 540 - 10 - 50, 960 - 10 - 30, 50, 30);
    auto c = r->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 480, 1e-3f);  // bottom-left
    EXPECT_NEAR(c[0].y, 920, 1e-3f);
    EXPECT_NEAR(c[2].x, 530, 1e-3f);  // top-right
    EXPECT_NEAR(c[2].y, 950, 1e-3f);
    EXPECT_NEAR(r->AnchoredPosition().x, -20, 1e-3f);

    // A stretched child covering its parent with 10-unit margins.
    GameObject* fill = w.Box("fill", badge, {0, 0}, {0, 0});
    auto* f = fill->GetComponent<RectTransform>();
    f->SetAnchorMin({0, 0});
    f->SetAnchorMax({1, 1});
    f->SetOffsetMin({10, 10});
    f->SetOffsetMax({-10, -10});
    EXPECT_EQ(f->Size(), (Vector2{80, 40}));
    ExpectRect(f->ScreenRect(), 485, 925, 40, 20);
}

TEST(RectTransform, AnchoredPositionHoldsWhenTheScreenChanges) {
    UiWorld w;
    GameObject* corner = w.Box("corner", nullptr, {0, 0}, {100, 100});
    auto* r = corner->GetComponent<RectTransform>();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetAnchoredPosition({100, 100});
    w.Frames();
    ExpectRect(r->ScreenRect(), 25, 25, 50, 50);
    // Landscape window: the reference width is matched, so the factor is 1 and the box stays
    // 100 units from the lower-left corner.
    Screen::SetSize(1080, 600);
    w.Frames();
    EXPECT_NEAR(r->AnchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(r->AnchoredPosition().y, 100, 1e-3f);
    ExpectRect(r->ScreenRect(), 50, 50, 100, 100);
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UiWorld w;
    GameObject* box = w.Box("box", nullptr, {0, 0}, {100, 100});
    w.Frames();
    // A tween or a flying letter places objects by world position in screen pixels.
    box->transform()->SetPosition({400, 300, 0});
    w.Frames();
    auto* r = box->GetComponent<RectTransform>();
    EXPECT_NEAR(r->ScreenCenter().x, 400, 1e-3f);
    EXPECT_NEAR(r->ScreenCenter().y, 300, 1e-3f);
    EXPECT_NEAR(r->AnchoredPosition().x, (400 - 270) * 2, 1e-3f);
    EXPECT_NEAR(r->AnchoredPosition().y, (300 - 480) * 2, 1e-3f);
}

}  // namespace

namespace {

// A strip taken at the bottom edge (a banner ad) moves every root canvas above it, unless the canvas
// covers the whole screen on purpose; a control anchored to the bottom stays clear of the strip.
TEST(CanvasInset, RootCanvasesLayOutAboveTheBottomStrip) {
    struct Case {
        int inset;
        bool covers;
        float bottom, height;  // of the canvas, in screen pixels
    };
    const Case cases[] = {{0, false, 0.f, 960.f}, {75, false, 75.f, 885.f}, {75, true, 0.f, 960.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inset);
        UiWorld w;
        auto* canvas = w.canvas->GetComponent<Canvas>();
        canvas->SetCoversInsets(c.covers);
        GameObject* button = UiBuilder::CreateUiObject("Bottom", w.canvas->transform(), {200.f, 100.f});
        auto* rect = button->GetComponent<RectTransform>();
        rect->SetAnchorMin({0.5f, 0.f});
        rect->SetAnchorMax({0.5f, 0.f});
        rect->SetPivot({0.5f, 0.f});
        Screen::SetBottomInset(c.inset);
        w.Frames();
        Rect screen = w.canvas->GetComponent<RectTransform>()->ScreenRect();
        Screen::SetBottomInset(0);
        EXPECT_NEAR(screen.y, c.bottom, 1e-3f);
        EXPECT_NEAR(screen.height, c.height, 1e-3f);
        EXPECT_NEAR(rect->ScreenRect().y, c.bottom, 1e-3f) << "the bottom control sits on the strip's edge";
    }
}

}  // namespace
