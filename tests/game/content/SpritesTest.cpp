/*
 * Checks the generated UI sprites, shape pictures and silhouettes by reading their pixels, and
 * checks the canvas's fill and blend arithmetic on an 8 by 8 image. The fixture builds one sprite
 * set from the default font and the shape meshes, and its tests share that set without changing
 * it. They fetch a sprite, then sample chosen pixels, count pixels in a range, or walk a circle
 * and count the rises in alpha. The thresholds leave room for soft edges, so they bound how a
 * sprite looks and don't pin its exact bytes. The canvas test needs no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/content/Canvas.h"
#include "game/content/Sdf.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/Sprites.h"

namespace BRELLIX::Content {
namespace {

// Averages alpha over the whole image, giving 0 for fully clear and 1 for fully opaque. A soft
// edge pixel adds its fraction, so the result approximates the drawn area. The image must have
// pixels, or the division is zero by zero.
double Coverage(const ImageData& img) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) sum += img.Alpha(x, y) / 255.0;
    return sum / (img.width * img.height);
}

// Both ends of the range count, so 1 to 254 selects exactly the partly transparent pixels. Each
// comparison adds 0 or 1 to the total.
int CountAlpha(const ImageData& img, int lo, int hi) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.Alpha(x, y) >= lo && img.Alpha(x, y) <= hi;
    return n;
}

class SpritesTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the suite's first test, so the sprites are drawn once and
    // not per test. The font has to be loaded first, because MakeSprites takes it by dereferencing
    // the pointer.
    static void SetUpTestSuite() {
        font = Font::LoadFile(Font::DefaultPath());
        set = new SpriteSet(MakeSprites(*font, MakeShapeMeshes()));
    }
    static void TearDownTestSuite() {
        delete set;
        font.reset();
    }
    // Searches the UI list alone; shape pictures and silhouettes are reached by index instead. An
    // unknown name throws, which GoogleTest reports as a failure of the running test. The
    // reference stays good until the suite is torn down.
    static const ImageData& Ui(const std::string& name) {
        for (const auto& img : set->ui)
            if (img.name == name) return img;
        throw std::runtime_error("no sprite " + name);
    }
    static std::unique_ptr<Font> font;
    static SpriteSet* set;
};
std::unique_ptr<Font> SpritesTest::font;
SpriteSet* SpritesTest::set = nullptr;

TEST_F(SpritesTest, EverySpriteIsWellFormedAntiAliasedAndUniquelyNamed) {
    std::set<std::string> names;
    for (const auto* list : {&set->ui, &set->shapePictures, &set->silhouettes}) {
        for (const auto& img : *list) {
            SCOPED_TRACE(img.name);
            ASSERT_GT(img.width, 0);
            ASSERT_GT(img.height, 0);
            // Four bytes per pixel. The size is asserted before any pixel is read, so a short
            // buffer stops the test here.
            ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width * img.height * 4));
            EXPECT_GT(CountAlpha(img, 1, 254), 20) << "edges are soft, not stair-stepped";
            EXPECT_EQ(img.Alpha(0, 0), 0) << "corners stay clear";
            EXPECT_EQ(img.Alpha(img.width - 1, img.height - 1), 0);
            // Uniqueness is asked of the UI list only: a shape's picture and its silhouette carry
            // the same name by design, so one shared set would report them as duplicates.
            if (list == &set->ui) {
                EXPECT_TRUE(names.insert(img.name).second);
            }
        }
    }
    for (const char* expected : {"Coin", "StarFilled", "StarEmpty", "StarLarge", "Ribbon", "Rays", "Panel", "Button",
                                 "ButtonRound", "JoystickBase", "JoystickKnob", "BadgeFree", "BadgePrice"}) {
        EXPECT_TRUE(names.count(expected)) << expected;
    }
}

TEST_F(SpritesTest, TheResultScreenRibbonStretchesOnlyInItsBandAndItsTailsAreNotched) {
    const ImageData& ribbon = Ui("Ribbon");
    EXPECT_LT(ribbon.border[0] + ribbon.border[2], ribbon.width) << "a middle is left to stretch";
    // Borders 0 and 2 are the horizontal ones, taken off the width above; 1 and 3 are the vertical
    // ones, and their zero sum means the ribbon isn't sliced by height.
    EXPECT_EQ(ribbon.border[1] + ribbon.border[3], 0);
    // Every column of the stretched middle is the same band: opaque white down its centre line.
    for (int x = ribbon.border[0]; x < ribbon.width - ribbon.border[2]; ++x) {
        // The rows are fixed pixel positions: 50 runs through the band and 110 lies below it,
        // where only the tails reach. A ribbon drawn at another size needs new numbers here.
        SCOPED_TRACE(x);
        EXPECT_EQ(ribbon.Alpha(x, 50), 255);
        EXPECT_EQ(ribbon.Pixel(x, 50)[0], ribbon.Pixel(ribbon.width / 2, 50)[0]);
        EXPECT_EQ(ribbon.Alpha(x, 110), 0) << "the tails hang below the band's ends only";
    }
    // The V cut: the tail's outer edge is clear at its middle height, filled above and below the cut.
    for (int x : {8, ribbon.width - 9}) {
        // The two columns mirror each other: 8 pixels in from the left edge, and width - 1 - 8 =
        // width - 9 from the right.
        SCOPED_TRACE(x);
        EXPECT_EQ(ribbon.Alpha(x, 74), 0);
        EXPECT_GT(ribbon.Alpha(x, 38), 200);
        EXPECT_GT(ribbon.Alpha(x, 110), 200);
    }
}

TEST_F(SpritesTest, TheRaysAreSixteenAndFadeOutwards) {
    const ImageData& rays = Ui("Rays");
    const float c = rays.width * 0.5f;
    // Samples alpha at a polar position around the centre. The same centre value serves both axes,
    // so the image is taken to be square.
    auto alphaAt = [&](float radius, float degrees) {
        const float a = degrees * 3.14159265f / 180.f;
        return rays.Alpha(static_cast<int>(c + radius * std::cos(a)), static_cast<int>(c + radius * std::sin(a)));
    };
    // Counts rises from low to high alpha around a full turn. Sixteen even rays lie 22.5 degrees
    // apart, so one-degree steps take about 22 samples per ray. A ray lying across 0 degrees is
    // already high at the start and is counted once, when the walk climbs back into it before 360.
    int peaks = 0;
    bool wasHigh = alphaAt(c * 0.6f, 0.f) > 40;
    for (int d = 1; d <= 360; ++d) {
        const bool high = alphaAt(c * 0.6f, static_cast<float>(d)) > 40;
        peaks += high && !wasHigh;
        wasHigh = high;
    }
    EXPECT_EQ(peaks, 16);
    EXPECT_GT(alphaAt(c * 0.3f, 0.f), alphaAt(c * 0.6f, 0.f));
    EXPECT_GT(alphaAt(c * 0.6f, 0.f), alphaAt(c * 0.9f, 0.f));
}

TEST_F(SpritesTest, CoinIsAGoldDiscSymmetricAcross) {
    const ImageData& coin = Ui("Coin");
    const std::uint8_t* centre = coin.Pixel(coin.width / 2, coin.height / 2);
    EXPECT_EQ(centre[3], 255);
    EXPECT_GT(centre[0], centre[1]);
    EXPECT_GT(centre[1], centre[2] + 40) << "gold, not grey";
    // A disc with a radius of 0.47 of the width covers about 0.694 of the square, so anything from
    // 0.644 to 0.744 passes.
    EXPECT_NEAR(Coverage(coin), 3.14159 * 0.47 * 0.47, 0.05);
    // Compares each left-half pixel with its mirror image. Alpha differences up to 8 are ignored,
    // and fewer than ten pixels may differ by more.
    int asymmetric = 0;
    for (int y = 0; y < coin.height; ++y)
        for (int x = 0; x < coin.width / 2; ++x)
            asymmetric += std::abs(coin.Alpha(x, y) - coin.Alpha(coin.width - 1 - x, y)) > 8;
    EXPECT_LT(asymmetric, 10);
}

TEST_F(SpritesTest, StarsHaveFivePointsAndTheEmptyOneIsDim) {
    const ImageData& filled = Ui("StarFilled");
    const ImageData& empty = Ui("StarEmpty");
    // Walk a circle through the points: the alpha along it rises and falls five times.
    auto lobes = [](const ImageData& img) {
        int count = 0;
        bool inside = false;
        // The circle's centre sits slightly below the middle of the image, at 0.53 of its height.
        // Angle 0 points straight up because the cosine is subtracted from y, and each step is
        // half a degree.
        const float r = img.width * 0.38f, cx = img.width * 0.5f, cy = img.height * 0.53f;
        for (int i = 0; i <= 720; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 720.f;
            const int x = static_cast<int>(cx + r * std::sin(a)), y = static_cast<int>(cy - r * std::cos(a));
            const bool now = img.Alpha(x, y) > 128;
            // Only a change from outside to inside counts, however many samples fall within one
            // point of the star.
            if (now && !inside) ++count;
            inside = now;
        }
        return count;
    };
    EXPECT_EQ(lobes(filled), 5 + 1) << "the walk starts inside the top point and re-enters it at the end";
    EXPECT_EQ(lobes(empty), 6);
    const std::uint8_t* f = filled.Pixel(filled.width / 2, filled.height / 2);
    const std::uint8_t* e = empty.Pixel(empty.width / 2, empty.height / 2);
    // The filled star must be more than twice as bright at its centre: a channel sum of 600 needs
    // the empty star's sum to be below 300.
    EXPECT_GT(f[0] + f[1] + f[2], 2 * (e[0] + e[1] + e[2]));
}

TEST_F(SpritesTest, BadgesCarryTheirTextInWhite) {
    for (const char* name : {"BadgeFree", "BadgePrice"}) {
        SCOPED_TRACE(name);
        const ImageData& badge = Ui(name);
        int white = 0;
        for (int y = 0; y < badge.height; ++y)
            for (int x = 0; x < badge.width; ++x) {
                const std::uint8_t* p = badge.Pixel(x, y);
                white += p[3] == 255 && p[0] > 240 && p[1] > 240 && p[2] > 240;
            }
        EXPECT_GT(white, 300);
        EXPECT_GT(badge.width, badge.height);
    }
    // The price badge may be narrower than the free one, but by less than 40 pixels.
    EXPECT_GT(Ui("BadgePrice").width, Ui("BadgeFree").width - 40) << "room for the coin and the digits";
}

TEST_F(SpritesTest, StretchableSpritesDeclareNineSliceBorders) {
    for (const char* name : {"Panel", "Button", "ButtonRound"}) {
        const ImageData& img = Ui(name);
        for (int b : img.border) {
            EXPECT_GT(b, 20) << name;
            // This allows at most half the height, so opposite borders can meet but not overlap:
            // at a height of 96, two borders of 48 just fit. The left and right borders are held
            // to the height as well.
            EXPECT_LT(b, img.height / 2 + 1) << name;
        }
    }
}

TEST_F(SpritesTest, ShapePicturesShowEachShapeAndSilhouettesMatchThem) {
    ASSERT_EQ(set->shapePictures.size(), SHAPE_NAMES.size());
    // The first shape has a picture but no silhouette, so picture i pairs with silhouette i - 1.
    // Both sizes are asserted before the loop indexes the lists.
    ASSERT_EQ(set->silhouettes.size(), SHAPE_NAMES.size() - 1);
    for (std::size_t i = 0; i < SHAPE_NAMES.size(); ++i) {
        const ImageData& pic = set->shapePictures[i];
        EXPECT_EQ(pic.name, SHAPE_NAMES[i]);
        EXPECT_GT(Coverage(pic), 0.3) << pic.name;
        EXPECT_LT(Coverage(pic), 0.75) << pic.name;
        // Lit, not flat: the picture holds a spread of brightness.
        int lo = 255, hi = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (pic.Alpha(x, y) == 255) {
                    // Green stands in for brightness. Partly transparent edge pixels are left out
                    // so that they can't widen the range.
                    lo = std::min<int>(lo, pic.Pixel(x, y)[1]);
                    hi = std::max<int>(hi, pic.Pixel(x, y)[1]);
                }
        // With no opaque pixel at all, lo and hi keep their starting values and the difference is
        // -255, so the check still fails.
        EXPECT_GT(hi - lo, 80) << pic.name;
        if (i == 0) continue;
        const ImageData& sil = set->silhouettes[i - 1];
        EXPECT_EQ(sil.name, SHAPE_NAMES[i]);
        // This compares total areas, not pixel positions, within half a percent of the image.
        EXPECT_NEAR(Coverage(sil), Coverage(pic), 0.005) << "same outline";
    }
    // The soccer ball's pentagons are black.
    const ImageData& soccer = set->shapePictures[3];
    int dark = 0;
    for (int y = 0; y < soccer.height; ++y)
        for (int x = 0; x < soccer.width; ++x)
            dark += soccer.Alpha(x, y) == 255 && soccer.Pixel(x, y)[0] < 50;
    // More than a twenty-fifth of the whole image, 4 percent, must be opaque with red below 50.
    EXPECT_GT(dark, soccer.width * soccer.height / 25);
}

TEST(Canvas, FillsWithCoverageAndCompositesOver) {
    Canvas canvas(8, 8);
    // A half-plane edge exactly through pixel column 4's centre gives it half coverage.
    canvas.Fill([](engine::Vector2 p) { return p.x - 4.5f; }, engine::Color::Red());
    // The fill function is a signed distance, negative inside. Column 2's centre at 2.5 gives -2
    // and is fully covered, column 4's at 4.5 gives 0 and gets half of 255, and column 6's at 6.5
    // gives 2 and stays clear.
    const ImageData img = canvas.ToImage("t");
    EXPECT_EQ(img.Alpha(2, 3), 255);
    EXPECT_NEAR(img.Alpha(4, 3), 128, 1);
    EXPECT_EQ(img.Alpha(6, 3), 0);
    EXPECT_EQ(img.Pixel(4, 3)[0], 255) << "colour stays unpremultiplied";
    // A circle of radius 100 covers the whole canvas, so its edge plays no part and the result is
    // pure blending.
    canvas.Fill(
        [](engine::Vector2 p) {
            return Sdf::Circle(p, {4.f, 4.f}, 100.f);
        },
        engine::Color{0.f, 0.f, 1.f, 0.5f});
    // Half-opaque blue over opaque red gives red 1 * (1 - 0.5) = 0.5, blue 0.5, and alpha 0.5 + 1
    // * (1 - 0.5) = 1. Reading the canvas's float colour avoids 8-bit rounding, hence the tight
    // tolerance.
    const engine::Color mixed = canvas.At(2, 3);
    EXPECT_NEAR(mixed.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-5f);
    EXPECT_NEAR(mixed.a, 1.f, 1e-5f);
}

}  // namespace
}  // namespace BRELLIX::Content
