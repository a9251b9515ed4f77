/*
 * Follows a letter from font outline to finished mesh: contours are cleaned and triangulated,
 * extruded into solids, then wrapped on the ball or laid on another shape. The triangulator and
 * extrusion tests use small hand-made outlines with areas that can be worked out by hand, while
 * the FontTest cases share one font loaded for the suite. Most checks measure the result afresh,
 * by area, volume, radius or surface depth, instead of comparing it with stored meshes. In these
 * meshes the front faces -z, so a smaller z is nearer the viewer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "game/content/Extrusion.h"
#include "game/content/Font.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/LetterPalette.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/Triangulator.h"
#include "tests/game/content/MeshChecks.h"

namespace BRELLIX::Content {
namespace {

using engine::Vector2;
using engine::Vector3;

// With x0 < x1 and y0 < y1 the corners run counter-clockwise, which gives a positive signed area;
// the flag reverses them. Rect(0, 0, 2, 2) has signed area 4, and the clockwise form has -4.
Contour Rect(float x0, float y0, float x1, float y1, bool clockwise = false) {
    Contour c{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (clockwise) std::reverse(c.begin(), c.end());
    return c;
}

double TriangulatedArea(const Triangulation& t) {
    std::vector<Vector2> pts;
    // Triangle indices count through all the contours laid end to end, so the points must be
    // joined in the same order.
    for (const auto& c : t.contours) pts.insert(pts.end(), c.begin(), c.end());
    double area = 0;
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for an empty
    // index list.
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const Vector2 a = pts[t.indices[i]], b = pts[t.indices[i + 1]], c = pts[t.indices[i + 2]];
        // Half the cross product of two edges keeps its sign, so a clockwise triangle takes area
        // away instead of adding it.
        area += 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

// Every triangle must be counter-clockwise and lie inside the filled region (inside an odd number of
// contours), or the fill overlaps a hole or spills outside.
void ExpectFillMatchesRegion(const Triangulation& t, double expectedArea) {
    std::vector<Vector2> pts;
    for (const auto& c : t.contours) pts.insert(pts.end(), c.begin(), c.end());
    for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const Vector2 a = pts[t.indices[i]], b = pts[t.indices[i + 1]], c = pts[t.indices[i + 2]];
        const double twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // The small negative allowance lets zero-area triangles through when rounding tips them
        // just below zero.
        EXPECT_GE(twice, -1e-9) << "clockwise triangle " << i / 3;
        // The centre of a sliver lies practically on an outline, where inside and outside cannot
        // be told apart, so only its direction is checked.
        if (twice < 1e-7) continue;
        // The mean of the corners lies inside any triangle that has area, so it can stand for the
        // whole triangle in the test below.
        const Vector2 centre = (a + b + c) / 3.f;
        // The contours round the centre are counted. In a frame's rim that is 1, in its hole 2,
        // and on an island inside the hole 3, so odd means filled.
        int inside = 0;
        for (const auto& contour : t.contours) inside += Triangulator::ContainsPoint(contour, centre) ? 1 : 0;
        EXPECT_EQ(inside % 2, 1) << "triangle " << i / 3 << " outside the region";
    }
    // The loop judges triangles one at a time and cannot see a gap or two that overlap; the total
    // area shows both. The tolerance grows with the area, so 21 may be off by 0.0021, and it never
    // falls below 0.0001.
    EXPECT_NEAR(TriangulatedArea(t), expectedArea, 1e-4 * std::max(1.0, expectedArea));
}

TEST(Triangulator, FillsOutlinesWithHolesWhateverTheirInputOrientation) {
    // The area is that of the filled region, and holes is the number of contours expected to come
    // back clockwise, however they were drawn.
    struct Case {
        const char* name;
        std::vector<Contour> contours;
        double area;
        int holes;
    };
    // An E-like comb: deep notches make most corners non-ears.
    Contour comb{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 2}, {3, 2},
                 {3, 3}, {1, 3}, {1, 4}, {4, 4}, {4, 5}, {0, 5}};
    // A 2 by 2 square with a repeated point and with points partway along straight edges; none of
    // these may change its area of 4.
    Contour noisy{{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2.0000001f}, {0, 2}, {0, 1}};
    // Each area is the outer outline less its holes: the frame is 16 - 4 = 12, the B is 18 - 1.5 -
    // 1.5 = 15, and the stacked holes leave 25 - 3 - 1 = 21. The island case is 36 - 16 = 20 for
    // the ring plus 4 for the island, with one hole only, because the innermost square is filled
    // again.
    const std::vector<Case> cases = {
        {"square", {Rect(0, 0, 2, 2)}, 4.0, 0},
        {"clockwise square", {Rect(0, 0, 2, 2, true)}, 4.0, 0},
        {"frame", {Rect(0, 0, 4, 4), Rect(1, 1, 3, 3)}, 12.0, 1},
        {"frame, hole drawn counter-clockwise", {Rect(0, 0, 4, 4, true), Rect(1, 1, 3, 3, false)}, 12.0, 1},
        {"two holes side by side (a B)",
         {Rect(0, 0, 6, 3), Rect(1, 1, 2.5f, 2), Rect(3.5f, 1, 5, 2)},
         15.0,
         2},
        {"two holes stacked on one ray", {Rect(0, 0, 5, 5), Rect(1, 1, 2, 4), Rect(3, 2, 4, 3)}, 21.0, 2},
        {"island inside a hole", {Rect(0, 0, 6, 6), Rect(1, 1, 5, 5), Rect(2, 2, 4, 4)}, 20.0 + 4.0, 1},
        {"comb", {comb}, 13.0, 0},
        {"repeated and collinear points", {noisy}, 4.0, 0},
        {"two separate squares", {Rect(0, 0, 1, 1), Rect(2, 0, 3, 1)}, 2.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = Triangulator::Triangulate(c.contours);
        int holes = 0;
        // A negative signed area marks a hole in the returned contours, so this also checks that
        // Triangulate turned each contour the right way.
        for (const auto& contour : t.contours) holes += Triangulator::SignedArea(contour) < 0.f ? 1 : 0;
        EXPECT_EQ(holes, c.holes);
        ExpectFillMatchesRegion(t, c.area);
    }
}

TEST(Triangulator, CleaningDropsRepeatsAndStraightRunsButKeepsCorners) {
    // Seven points go in. The second (1, 0), the remaining (1, 0) on the straight bottom edge and
    // the closing repeat of (0, 0) all go, which leaves the four corners.
    const Contour c = Triangulator::Clean({{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}});
    EXPECT_EQ(c.size(), 4u);
    EXPECT_TRUE(Triangulator::Clean({{0, 0}, {1, 0}, {2, 0}}).empty()) << "a flat sliver has no area";
}

// The font is loaded once before the suite's first test and released after its last. All tests of
// the suite use the same object, so none may replace or alter it.
class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font = Font::LoadFile(Font::DefaultPath()); }
    static void TearDownTestSuite() { font.reset(); }
    static std::unique_ptr<Font> font;
};
std::unique_ptr<Font> FontTest::font;

TEST_F(FontTest, MissingOrBrokenFontFilesAreRefused) {
    // Three ways to fail: no such file, too few bytes, and a longer buffer with nothing but zeros
    // in it. Each must throw, so a caller never receives a font that was not read.
    EXPECT_THROW(Font::LoadFile("/nonexistent/font.ttf"), std::runtime_error);
    EXPECT_THROW(Font::LoadBytes({1, 2, 3}), std::runtime_error);
    EXPECT_THROW(Font::LoadBytes(std::vector<std::uint8_t>(64, 0)), std::runtime_error);
}

TEST_F(FontTest, CapitalsHaveTheirCountersAsHoles) {
    ASSERT_GT(font->CapHeightEm(), 0.6f);
    ASSERT_LT(font->CapHeightEm(), 0.8f);
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        SCOPED_TRACE(static_cast<char>(c));
        ASSERT_TRUE(font->HasGlyph(c));
        const auto t = Triangulator::Triangulate(font->GlyphContours(c));
        int holes = 0, outlines = 0;
        double outlineArea = 0;
        for (const auto& contour : t.contours) {
            const float a = Triangulator::SignedArea(contour);
            (a < 0.f ? holes : outlines)++;
            // Holes add a negative amount, so the sum is the inked area alone: an outline of 5
            // round a counter of 2 gives 3.
            outlineArea += a;
        }
        // B has two counters, the letters A, D, O, P, Q and R have one, and the rest have none.
        const int expectedHoles =
            c == U'B' ? 2 : (std::u32string(U"ADOPQR").find(c) != std::u32string::npos ? 1 : 0);
        EXPECT_EQ(holes, expectedHoles);
        EXPECT_GE(outlines, 1);
        ExpectFillMatchesRegion(t, outlineArea);
    }
}

TEST_F(FontTest, TextRendersIntoABitmapOfItsInk) {
    const auto bitmap = font->RenderText(U"FREE", 40.f, 2);
    ASSERT_GT(bitmap.width, 60);
    ASSERT_GT(bitmap.height, 25);
    ASSERT_LT(bitmap.height, 40);
    int solid = 0, partial = 0;
    for (auto a : bitmap.alpha) {
        // Each comparison counts as 0 or 1. Fully covered pixels and partly covered ones are
        // counted apart, so that a bitmap without soft edges fails.
        solid += a == 255;
        partial += a > 0 && a < 255;
    }
    EXPECT_GT(solid, 200);
    EXPECT_GT(partial, 50) << "edges are anti-aliased";
    // The padding stays clear.
    for (int x = 0; x < bitmap.width; ++x) EXPECT_EQ(bitmap.alpha[static_cast<std::size_t>(x)], 0);
}

TEST_F(FontTest, AllFlatLettersAreClosedSolidsSizedForTheBall) {
    for (std::size_t k = 0; k < 26; ++k) {
        const MeshData mesh = MakeGlyphMesh(*font, static_cast<char32_t>(U'A' + k));
        SCOPED_TRACE(mesh.name);
        EXPECT_EQ(mesh.name, std::string(1, static_cast<char>('A' + k)));
        const auto closure = Testing::CheckClosed(mesh);
        EXPECT_TRUE(closure.Closed()) << closure.Describe();
        EXPECT_EQ(closure.degenerateTriangles, 0);

        Vector3 lo, hi;
        mesh.BoundsMinMax(lo, hi);
        EXPECT_NEAR(hi.z - lo.z, LETTER_DEPTH, 1e-5f);
        EXPECT_LE(hi.x - lo.x, LETTER_MAX_WIDTH + 1e-4f);
        EXPECT_NEAR(lo.x + hi.x, 0.f, 1e-4f) << "centred across";
        EXPECT_LE(hi.y - lo.y, 0.7f);
        EXPECT_GT(hi.y - lo.y, 0.3f);
        EXPECT_LT(std::max(std::fabs(lo.y), std::fabs(hi.y)), 0.45f) << "sits within a one-unit ball";
        // The front cap covers the outline's area exactly once (no overlapping or missing triangles), and
        // the solid's volume is that area times the depth.
        const auto t = Triangulator::Triangulate(font->GlyphContours(static_cast<char32_t>('A' + k)));
        double area = 0;
        // The outline's width in font units, from the same contours the mesh is made of. The
        // starting values lie far outside any outline, so the first point replaces both.
        float emLo = 1e9f, emHi = -1e9f;
        for (const auto& c : t.contours) {
            area += Triangulator::SignedArea(c);
            for (const auto& p : c) {
                emLo = std::min(emLo, p.x);
                emHi = std::max(emHi, p.x);
            }
        }
        // The mesh is a scaled copy of the outline, and the two widths give the factor. Areas go
        // with its square: a letter 0.6 wide in the font and 0.3 wide in the mesh has scale 0.5
        // and a quarter of the area.
        const double scale = (hi.x - lo.x) / (emHi - emLo);
        double frontArea = 0;
        for (std::size_t i = 0; i + 2 < mesh.subMeshes[0].size(); i += 3) {
            const auto& l = mesh.subMeshes[0];
            // Only the front cap faces straight along -z; walls and back are passed over by
            // looking at the normal of the triangle's first corner.
            if (mesh.normals[l[i]].z > -0.999f) continue;
            const Vector3 a = mesh.positions[l[i]], b = mesh.positions[l[i + 1]],
                          c = mesh.positions[l[i + 2]];
            // The magnitude has no sign, so overlapping triangles add up and push the total above
            // the outline's area instead of cancelling out.
            frontArea += 0.5 * Vector3::Cross(b - a, c - a).Magnitude();
        }
        EXPECT_NEAR(frontArea, area * scale * scale, 0.002 * frontArea);
        EXPECT_NEAR(Testing::SignedVolume(mesh), frontArea * LETTER_DEPTH, 0.002 * frontArea * LETTER_DEPTH);
        EXPECT_GT(Testing::FractionFacingNormals(mesh, 0.5f), 0.999);
    }
}

TEST_F(FontTest, TheBallsLettersLieOnTheBallAsMarks) {
    // Wrapped round the ball: the inked face a hair outside the surface all over, the rest sunk
    // inside, so that nothing stands out as the ball rolls; still closed and facing outwards.
    const auto letters = MakeLetterMeshes(*font);
    ASSERT_EQ(letters.size(), 26u);
    // The letter's mesh is not centred on the ball; in its own coordinates the ball's centre lies
    // LETTER_BALL_OFFSET along z.
    const Vector3 centre{0.f, 0.f, LETTER_BALL_OFFSET};
    const float face = LETTER_BALL_RADIUS + LETTER_PROUD;
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const auto& mesh = letters[k];
        SCOPED_TRACE(mesh.name);
        EXPECT_EQ(mesh.name, std::string(1, static_cast<char>('A' + k)));
        const auto closure = Testing::CheckClosed(mesh);
        EXPECT_TRUE(closure.Closed()) << closure.Describe();
        // Weighed by area: bending leaves a few slivers of the outline's triangulation with no
        // direction worth the name, but every surface that shows faces the way its normals say.
        double facing = 0.0, total = 0.0;
        for (const auto& list : mesh.subMeshes)
            for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
                const Vector3 a = mesh.positions[list[t]], b = mesh.positions[list[t + 1]],
                              c = mesh.positions[list[t + 2]];
                const Vector3 f = Vector3::Cross(b - a, c - a);
                const float area = f.Magnitude();
                // Triangles with next to no area are skipped, since the normal below is divided by
                // that length. The length is really twice the area, which does no harm because
                // only the ratio of two such sums is used.
                if (area < 1e-12f) continue;
                // A triangle counts as facing properly when its own direction is within 60 degrees
                // of the normals at all three corners, a dot product of at least 0.5.
                bool ok = true;
                for (int v = 0; v < 3; ++v)
                    ok = ok && Vector3::Dot(f / area, mesh.normals[list[t + v]]) >= 0.5f;
                total += area;
                facing += ok ? area : 0.0;
            }
        EXPECT_GT(facing / total, 0.95);
        const engine::Color ink = LetterInkColor(static_cast<int>(k));
        int faceVertices = 0;
        float widest = 0.f;
        for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
            const float r = Vector3::Distance(mesh.positions[i], centre);
            ASSERT_LE(r, face + 1e-4f) << "nothing stands out further than the face";
            // The face is the outermost part and the letter's whole depth goes inwards from it, so
            // no vertex may lie deeper than that.
            ASSERT_GE(r, face - LETTER_DEPTH - 1e-4f);
            // Once the letter is bent round the ball its face normals point in many directions, so
            // the face is recognised by its ink colour; the walls carry a deeper shade and do not
            // match.
            if (mesh.colors[i] == ink) {
                ++faceVertices;
                EXPECT_NEAR(r, face, 1e-4f) << "the face lies on the ball";
                EXPECT_GT(Vector3::Dot(mesh.normals[i], (mesh.positions[i] - centre).Normalized()), 0.999f)
                    << "and faces straight out of it";
            }
            widest = std::max(widest, std::fabs(mesh.positions[i].x));
        }
        // If no vertex had matched the ink, the checks inside the loop would have passed without
        // running.
        EXPECT_GT(faceVertices, 3);
        EXPECT_GT(widest, 0.05f) << "the letter keeps its size";
    }
}

// The depth of a shape's nearest surface seen from the front (-z) at (x, y), straight from its
// triangles, binned so that each query looks at a few of them.
class FrontOf {
public:
    // The shape is kept by reference and must outlive this object. Each triangle goes into every
    // bin its bounding box touches, so a query needs to read only the one bin its point falls in.
    explicit FrontOf(const MeshData& shape) : _shape(shape), _bins(BINS * BINS) {
        for (const auto& list : shape.subMeshes)
            for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
                float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
                for (int v = 0; v < 3; ++v) {
                    const Vector3 p = shape.positions[list[t + v]];
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
                for (int j = Bin(y0); j <= Bin(y1); ++j)
                    for (int i = Bin(x0); i <= Bin(x1); ++i)
                        _bins[static_cast<std::size_t>(j * BINS + i)].push_back(
                            {list[t], list[t + 1], list[t + 2]});
            }
    }
    // Gives the smallest z among the triangles that cover the point. It returns false when none
    // does, which means the point is outside the shape's outline, and depth then holds no usable
    // value.
    bool Depth(float x, float y, float& depth) const {
        depth = 1e9f;
        for (const auto& tri : _bins[static_cast<std::size_t>(Bin(y) * BINS + Bin(x))]) {
            const Vector3 a = _shape.positions[tri[0]], b = _shape.positions[tri[1]], c = _shape.positions[tri[2]];
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // A triangle seen edge-on covers no area from the front, and the weights below divide
            // by that area.
            if (std::fabs(area) < 1e-9f) continue;
            // The weights say how much each corner counts at (x, y): at corner a, wa is 1 and the
            // others are 0. The parts and the whole change sign together, so triangles wound
            // either way give positive weights inside.
            const float wa = ((b.x - x) * (c.y - y) - (b.y - y) * (c.x - x)) / area;
            const float wb = ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / area;
            const float wc = 1.f - wa - wb;
            if (wa < 0.f || wb < 0.f || wc < 0.f) continue;
            depth = std::min(depth, wa * a.z + wb * b.z + wc * c.z);
        }
        return depth < 1e8f;
    }

private:
    static constexpr int BINS = 48;
    // The range from -0.6 to 0.6 is cut into 48 bins, each 0.025 wide: 0.01 gives 0.61 / 1.2 * 48
    // = 24.4, so bin 24. Values beyond the range go to the edge bins when storing and when asking
    // alike, so the two still meet.
    static int Bin(float v) { return std::clamp(static_cast<int>((v + 0.6f) / 1.2f * BINS), 0, BINS - 1); }
    const MeshData& _shape;
    std::vector<std::vector<std::array<std::uint32_t, 3>>> _bins;
};

TEST_F(FontTest, OnTheCubeTheHeartAndTheHexagonTheLettersLieOnTheSurfaceAsMarks) {
    // As on the sphere: the inked face a hair before the shape's own surface all over (no corner of
    // it sunk into a flat face or a rim), nothing standing out further, still closed.
    const struct {
        const char* name;
        MeshData shape;
    } shapes[] = {{"cube", MakeRoundedCubeMesh()}, {"heart", MakeHeartMesh()}, {"hexagon", MakeHexagoneMesh()}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.name);
        const FrontOf front(s.shape);
        const auto letters = MakeShapeLetterMeshes(*font, s.shape);
        ASSERT_EQ(letters.size(), 26u);
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const MeshData& mesh = letters[k];
            SCOPED_TRACE(mesh.name);
            EXPECT_EQ(mesh.name, std::string(1, static_cast<char>('A' + k)));
            EXPECT_TRUE(Testing::CheckClosed(mesh).Closed());
            const engine::Color ink = LetterInkColor(static_cast<int>(k));
            // In the ball's frame: the letter's object sits LETTER_BALL_OFFSET before the centre.
            const auto onBall = [](Vector3 p) { return p - Vector3{0.f, 0.f, LETTER_BALL_OFFSET}; };
            // Misplaced vertices and triangles are counted and judged once per letter, so one bad
            // letter gives a single message with a number.
            int sunk = 0, proud = 0, faceTriangles = 0;
            for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
                const Vector3 p = onBall(mesh.positions[i]);
                float surface = 0.f;
                ASSERT_TRUE(front.Depth(p.x, p.y, surface)) << "the letter lies within the shape's outline";
                // Standing out means a smaller z, so this counts vertices further forward than the
                // face is allowed to be. Walls and back may lie as deep as they like.
                proud += p.z < surface - SHAPE_LETTER_PROUD - 2e-3f;
                if (mesh.colors[i] == ink) {
                    EXPECT_NEAR(p.z, surface - SHAPE_LETTER_PROUD, 2e-3f);
                }
            }
            for (const auto& list : mesh.subMeshes)
                for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
                    // Only triangles inked at all three corners belong to the face; those on the
                    // walls mix in or consist of the deeper shade.
                    if (mesh.colors[list[t]] != ink || mesh.colors[list[t + 1]] != ink ||
                        mesh.colors[list[t + 2]] != ink)
                        continue;
                    ++faceTriangles;
                    // Corners can sit properly before the surface while the flat triangle between
                    // them cuts into a curve or a rim, so the middle is measured as well.
                    const Vector3 c = onBall((mesh.positions[list[t]] + mesh.positions[list[t + 1]] +
                                              mesh.positions[list[t + 2]]) /
                                             3.f);
                    float surface = 0.f;
                    ASSERT_TRUE(front.Depth(c.x, c.y, surface));
                    // The middle must stay at least 0.001 in front of the surface; anything nearer
                    // counts as sunk.
                    sunk += c.z > surface - 1e-3f;
                }
            EXPECT_EQ(proud, 0) << "nothing stands out further than the face";
            EXPECT_GT(faceTriangles, 10);
            EXPECT_EQ(sunk, 0) << "of " << faceTriangles << " face triangles, none dips into the shape";
        }
    }
}

TEST_F(FontTest, EachLetterIsInkedForItsOwnBallColour) {
    // Whoever shows a glyph wears that letter's colour too, so the ink lives on the mesh: the face in
    // the letter's ink, the walls a shade deeper, and nothing left the default white by accident.
    bool sawDark = false, sawWhite = false;
    for (std::size_t k = 0; k < 26; ++k) {
        const MeshData mesh = MakeGlyphMesh(*font, static_cast<char32_t>(U'A' + k));
        SCOPED_TRACE(mesh.name);
        // There must be one colour for each vertex before the loop below can index both lists
        // together.
        ASSERT_EQ(mesh.colors.size(), mesh.VertexCount());
        const engine::Color ink = LetterInkColor(static_cast<int>(k));
        (ink == engine::Color::White() ? sawWhite : sawDark) = true;
        int face = 0, wall = 0;
        for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
            const engine::Color c = mesh.colors[i];
            // Vertices whose normal points straight to the front are the face, and those whose
            // normal lies flat across are the walls. The back matches neither test and is left
            // out.
            if (mesh.normals[i].z < -0.999f) {
                EXPECT_EQ(c, ink) << "face vertex " << i;
                ++face;
            } else if (std::fabs(mesh.normals[i].z) < 0.01f) {
                // A wall's summed colour must lie between half the ink's sum and the whole of it.
                // For white ink, with a sum of 3, that means above 1.5 and below 3, so a wall left
                // white by default fails.
                EXPECT_LT(c.r + c.g + c.b, ink.r + ink.g + ink.b) << "wall vertex " << i;
                EXPECT_GT(c.r + c.g + c.b, 0.5f * (ink.r + ink.g + ink.b)) << "wall vertex " << i;
                ++wall;
            }
        }
        EXPECT_GT(face, 3);
        EXPECT_GT(wall, 3);
    }
    EXPECT_TRUE(sawDark && sawWhite) << "pale balls get dark letters, deep ones white";
}

TEST(Extrusion, VolumeIsAreaTimesDepthAndCapsFaceOutwards) {
    // A 2 by 2 square with a 1 by 1 hole leaves an area of 3, and a depth of 0.2 makes the
    // expected volume 0.6.
    const auto t = Triangulator::Triangulate({Rect(-1, -1, 1, 1), Rect(-0.5f, -0.5f, 0.5f, 0.5f)});
    MeshData mesh;
    Extrusion::Extrude(t, ExtrusionStyle{0.2f, 35.f}, mesh);
    EXPECT_TRUE(Testing::CheckClosed(mesh).Closed());
    EXPECT_NEAR(Testing::SignedVolume(mesh), 3.0 * 0.2, 1e-5);
    EXPECT_GT(Testing::FractionFacingNormals(mesh, 0.99f), 0.999) << "square corners keep flat side normals";
    bool frontFound = false;
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        if (mesh.normals[i].z < -0.99f) {
            frontFound = true;
            // The solid is centred on z = 0, so the front cap lies half the depth of 0.2 before
            // it.
            EXPECT_NEAR(mesh.positions[i].z, -0.1f, 1e-6f);
        }
    }
    // Shows that the loop really met a front cap and did not pass for want of one.
    EXPECT_TRUE(frontFound);
}

}  // namespace
}  // namespace BRELLIX::Content
