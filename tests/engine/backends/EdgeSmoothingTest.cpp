// The window's edge smoothing: a tilted unlit square against a plain background, drawn without
// multisampling with and without the smoothing pass. Flat areas must come out exactly as drawn, the
// square's slanted edges must gain in-between shades, and the UI on top must be left as it is drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/backends/GlTestScene.h"

using namespace gltest;
using engine::Color;

namespace {

constexpr Rgb BACKGROUND{0, 0, 255};
constexpr Rgb SQUARE{255, 255, 0};

bool Same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Neither colour but between them on every channel, a little of each.
bool Between(Rgb p, Rgb a, Rgb b) {
    auto inside = [](int v, int x, int y) { return v >= std::min(x, y) && v <= std::max(x, y); };
    return inside(p.r, a.r, b.r) && inside(p.g, a.g, b.g) && inside(p.b, a.b, b.b) && !Same(p, a) &&
           !Same(p, b);
}

}  // namespace

class EdgeSmoothing : public GlScene {
protected:
    // The same frame, drawn by a renderer without multisampling, smoothed or not.
    engine::gl::Image8 Frame(bool smooth) {
        renderer = std::make_unique<engine::gl::GlRenderer>();
        std::string error;
        EXPECT_TRUE(renderer->Init(context->IsGles(), 0, error)) << error;
        if (smooth) {
            EXPECT_TRUE(renderer->SmoothEdges(error)) << error;
        }
        EXPECT_EQ(renderer->SmoothsEdges(), smooth);
        return Capture();
    }
};

TEST_F(EdgeSmoothing, FlatAreasStayEdgesGainShadesTheUiIsLeftAlone) {
    AddCamera({0.f, 0.f, 1.f, 1.f})
        ->GetComponent<engine::Camera>()
        ->SetClearFlags(engine::CameraClearFlags::SolidColor);
    auto yellow = std::make_shared<engine::Material>("Unlit");
    yellow->SetColor({1.f, 1.f, 0.f, 1.f});
    engine::GameObject* square = AddMesh("Square", Square(3.f), yellow, {0.f, 1.f, 0.f});
    square->transform()->SetEulerAngles({0.f, 0.f, 20.f});
    // A white UI bar across the lower screen, edges on whole pixels.
    engine::GameObject* bar = engine::UiBuilder::CreateUiObject("Bar", Canvas()->transform(), {300.f, 40.f});
    bar->AddComponent<engine::Image>()->SetColor(Color::White());
    bar->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.f, -400.f});

    const engine::gl::Image8 plain = Frame(false);
    const engine::gl::Image8 smooth = Frame(true);
    ASSERT_EQ(smooth.width, plain.width);

    // Away from every edge the picture is untouched: the square's middle, the background's corners.
    const struct {
        int x, y;
        Rgb colour;
    } flat[] = {
        {W / 2, H / 2, SQUARE}, {10, 10, BACKGROUND}, {W - 10, 10, BACKGROUND}, {10, H - 10, BACKGROUND}};
    for (const auto& p : flat) {
        SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
        EXPECT_TRUE(Same(At(plain, p.x, p.y), p.colour));
        EXPECT_TRUE(Same(At(smooth, p.x, p.y), p.colour));
    }

    // Along the square's slanted edges, steep (its left side, met scanning rows from the left) and
    // shallow (its top, met scanning columns from the top): where the plain frame steps from
    // background to square with nothing between, the smoothed one has in-between shades.
    const struct {
        const char* edge;
        bool rows;
        int from, to;  // the rows (or columns) scanned
    } scans[] = {{"steep", true, H / 2 - 120, H / 2 + 120}, {"shallow", false, W / 2 - 60, W / 2 + 160}};
    for (const auto& scan : scans) {
        SCOPED_TRACE(scan.edge);
        int edges = 0, blended = 0, plainBlended = 0;
        for (int line = scan.from; line <= scan.to; line += 4) {
            const int length = scan.rows ? W / 2 : H / 2;
            auto plainAt = [&](int i) { return scan.rows ? At(plain, i, line) : At(plain, line, i); };
            auto smoothAt = [&](int i) { return scan.rows ? At(smooth, i, line) : At(smooth, line, i); };
            for (int i = 3; i < length; ++i) {
                if (!Same(plainAt(i - 1), BACKGROUND) || Same(plainAt(i), BACKGROUND)) continue;
                ++edges;
                bool any = false, plainAny = false;
                for (int d = -2; d <= 2; ++d) {
                    any = any || Between(smoothAt(i + d), BACKGROUND, SQUARE);
                    plainAny = plainAny || Between(plainAt(i + d), BACKGROUND, SQUARE);
                }
                blended += any;
                plainBlended += plainAny;
                break;
            }
        }
        ASSERT_GT(edges, 40) << "the square's edge crosses the lines looked at";
        EXPECT_EQ(plainBlended, 0) << "without smoothing or multisampling an edge is a hard step";
        EXPECT_GT(blended, edges * 3 / 4) << "most steps of the slanted edge became ramps";
    }

    // The UI is drawn after the smoothing pass, over the background: around its bar's edges, down the
    // middle column and along the bar's middle row, the two frames agree pixel for pixel.
    const Rgb white{255, 255, 255};
    int top = -1;
    for (int y = H / 2 + 200; y < H && top < 0; ++y)
        if (Same(At(plain, W / 2, y), white)) top = y;
    ASSERT_GT(top, 0) << "the bar is on screen";
    int bottom = top;
    while (bottom + 1 < H && Same(At(plain, W / 2, bottom + 1), white)) ++bottom;
    int left = 0;
    const int middle = (top + bottom) / 2;
    while (left < W / 2 && !Same(At(plain, left, middle), white)) ++left;
    ASSERT_LT(left, W / 2);
    for (int d = -3; d <= 3; ++d) {
        SCOPED_TRACE(testing::Message() << d << " px from the bar's edges");
        EXPECT_TRUE(Same(At(smooth, W / 2, top + d), At(plain, W / 2, top + d)));
        EXPECT_TRUE(Same(At(smooth, W / 2, bottom + d), At(plain, W / 2, bottom + d)));
        EXPECT_TRUE(Same(At(smooth, left + d, middle), At(plain, left + d, middle)));
    }
}
