// Radial fills cut the right wedge from the right origin in the right direction, and clip rects
// are the intersection of every mask and scroll viewport above a graphic.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backends/sdl_gl/UiGeometry.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"

using engine::Vector2;
using engine::gl::MakeRadialFan;

namespace {

// Area of the fan's polygon in the unit square.
float Area(const engine::gl::RadialFan& fan) {
    float a = 0.f;
    for (size_t i = 1; i < fan.rim.size(); ++i) {
        Vector2 u = fan.rim[i - 1] - fan.pivot, v = fan.rim[i] - fan.pivot;
        a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

}  // namespace

TEST(RadialFill, CoversItsShareOfTheSquareFromTheOrigin) {
    struct Case {
        int sweep, origin;
        bool clockwise;
        float amount;
        Vector2 pivot, first, last;
        float area;
    };
    const Case cases[] = {
        // 360 from the bottom, clockwise: a quarter reaches the left edge's middle via the corner.
        {360, 0, true, 0.25f, {0.5f, 0.5f}, {0.5f, 0.f}, {0.f, 0.5f}, 0.25f},
        {360, 0, false, 0.25f, {0.5f, 0.5f}, {0.5f, 0.f}, {1.f, 0.5f}, 0.25f},
        // From the top (origin 2) half a turn clockwise ends at the bottom, over the right side.
        {360, 2, true, 0.5f, {0.5f, 0.5f}, {0.5f, 1.f}, {0.5f, 0.f}, 0.5f},
        {360, 0, true, 1.f, {0.5f, 0.5f}, {0.5f, 0.f}, {0.5f, 0.f}, 1.f},
        // 180 from the bottom edge, clockwise: starts pointing left, ends pointing right.
        {180, 0, true, 1.f, {0.5f, 0.f}, {0.f, 0.f}, {1.f, 0.f}, 1.f},
        {180, 0, true, 0.5f, {0.5f, 0.f}, {0.f, 0.f}, {0.5f, 1.f}, 0.5f},
        // 90 from the bottom-left corner, clockwise: from straight up to straight right.
        {90, 0, true, 0.5f, {0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, 0.5f},
        {90, 0, false, 0.5f, {0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, 0.5f},
    };
    for (const Case& c : cases) {
        auto fan = MakeRadialFan(c.sweep, c.origin, c.clockwise, c.amount);
        std::string what = std::to_string(c.sweep) + "/" + std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") +
                           std::to_string(c.amount);
        ASSERT_GE(fan.rim.size(), 2u) << what;
        EXPECT_TRUE(Near(fan.pivot, c.pivot)) << what;
        EXPECT_TRUE(Near(fan.rim.front(), c.first)) << what;
        EXPECT_TRUE(Near(fan.rim.back(), c.last)) << what << ": ends at " << fan.rim.back().x << "," << fan.rim.back().y;
        EXPECT_NEAR(Area(fan), c.area, 1e-3f) << what;
    }
    EXPECT_TRUE(MakeRadialFan(360, 0, true, 0.f).rim.empty());
}

TEST(ClipRect, MasksAndScrollViewportsAboveIntersect) {
    engine::Engine e;
    engine::Screen::SetSize(540, 960);
    engine::GameObject* canvas = engine::UiBuilder::CreateCanvas();
    engine::GameObject* mask = engine::UiBuilder::CreateUiObject("Mask", canvas->transform(), {400.f, 400.f});
    mask->AddComponent<engine::RectMask2D>();
    engine::GameObject* list = engine::UiBuilder::CreateUiObject("List", mask->transform(), {200.f, 800.f});
    list->GetComponent<engine::RectTransform>()->SetAnchoredPosition({200.f, 0.f});
    list->AddComponent<engine::ScrollRect>();
    engine::GameObject* item = engine::UiBuilder::CreateUiObject("Item", list->transform(), {100.f, 100.f});
    auto* image = item->AddComponent<engine::Image>();
    auto* listImage = list->AddComponent<engine::Image>();
    auto* free = engine::UiBuilder::CreateUiObject("Free", canvas->transform())->AddComponent<engine::Image>();
    e.Frame(1.f / 60.f);

    engine::Rect clip;
    ASSERT_TRUE(engine::gl::ClipRectFor(*image, clip));
    // Mask: 200 px square at the centre (x 170..370); list viewport: x 320..420 → 320..370.
    EXPECT_NEAR(clip.x, 320.f, 0.5f);
    EXPECT_NEAR(clip.width, 50.f, 0.5f);
    EXPECT_NEAR(clip.y, 380.f, 0.5f);
    EXPECT_NEAR(clip.height, 200.f, 0.5f);
    // The list's own picture is its viewport: only the mask clips it.
    ASSERT_TRUE(engine::gl::ClipRectFor(*listImage, clip));
    EXPECT_NEAR(clip.width, 200.f, 0.5f);
    EXPECT_FALSE(engine::gl::ClipRectFor(*free, clip));
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}

TEST(SlicedImage, EdgesKeepTheirSizeAndOnlyTheMiddleStretches) {
    using engine::Rect;
    using engine::gl::MakeSlicedPieces;
    struct Case {
        const char* name;
        Rect draw;
        float localPerPixel;
        float left, bottom;  // expected local size of the left and bottom edges
        size_t pieces;
    };
    // A 96 x 80 sprite with borders 30 (left), 20 (bottom), 30 (right), 10 (top) pixels.
    const std::array<float, 4> border{30.f, 20.f, 30.f, 10.f};
    const Case cases[] = {
        {"wide", {10.f, 5.f, 300.f, 100.f}, 1.f, 30.f, 20.f, 9},
        {"denser sprite", {0.f, 0.f, 300.f, 100.f}, 0.5f, 15.f, 10.f, 9},
        {"too narrow: both sides shrink alike", {0.f, 0.f, 30.f, 100.f}, 1.f, 15.f, 20.f, 6},
        {"too low: bottom and top shrink alike", {0.f, 0.f, 300.f, 15.f}, 1.f, 30.f, 10.f, 6},
    };
    const Rect uv{0.f, 0.f, 1.f, 1.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = MakeSlicedPieces(c.draw, uv, {96.f, 80.f}, border, c.localPerPixel);
        ASSERT_EQ(pieces.size(), c.pieces);
        float area = 0.f;
        for (const auto& p : pieces) area += p.local.width * p.local.height;
        EXPECT_NEAR(area, c.draw.width * c.draw.height, 1e-2f) << "the pieces tile the rectangle";
        // The first piece is the bottom-left corner: its size and its texture part.
        EXPECT_NEAR(pieces[0].local.x, c.draw.x, 1e-4f);
        EXPECT_NEAR(pieces[0].local.width, c.left, 1e-4f);
        EXPECT_NEAR(pieces[0].local.height, c.bottom, 1e-4f);
        EXPECT_NEAR(pieces[0].uv.width, 30.f / 96.f, 1e-5f) << "corners show the whole corner of the sprite";
        EXPECT_NEAR(pieces[0].uv.height, 20.f / 80.f, 1e-5f);
        // The last piece is the top-right corner; it ends where the rectangle and the texture end.
        const auto& last = pieces.back();
        EXPECT_NEAR(last.local.x + last.local.width, c.draw.x + c.draw.width, 1e-3f);
        EXPECT_NEAR(last.local.y + last.local.height, c.draw.y + c.draw.height, 1e-3f);
        EXPECT_NEAR(last.uv.x + last.uv.width, 1.f, 1e-5f);
        EXPECT_NEAR(last.uv.y + last.uv.height, 1.f, 1e-5f);
    }
    // A sprite that sits in part of an atlas keeps its slices inside that part.
    auto atlas = MakeSlicedPieces({0.f, 0.f, 200.f, 200.f}, {0.5f, 0.25f, 0.25f, 0.5f}, {96.f, 80.f}, border, 1.f);
    ASSERT_EQ(atlas.size(), 9u);
    EXPECT_NEAR(atlas[0].uv.x, 0.5f, 1e-6f);
    EXPECT_NEAR(atlas[0].uv.width, 0.25f * 30.f / 96.f, 1e-6f);
    EXPECT_NEAR(atlas[8].uv.y + atlas[8].uv.height, 0.75f, 1e-6f);
}
