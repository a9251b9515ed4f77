/*
 * Checks the geometry and materials of the generated track pieces. The fixture makes all pieces
 * once and files them by mesh name; tests look them up and measure vertices of chosen sub-meshes,
 * whose order is part of what is checked. PartCentres splits a sub-mesh into its separate solids,
 * which lets tests count lane lines, rails, label parts and stripes without knowing how the mesh
 * was built. Along the track is z, across it is x, and up is y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "game/content/TrackMeshes.h"
#include "tests/game/content/MeshChecks.h"

namespace BRELLIX::Content {
namespace {

using engine::Vector3;

class TrackMeshesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font = Font::LoadFile(Font::DefaultPath());
        // The key is copied from the name before the piece is moved, since a pair constructs its
        // first member before its second. If two pieces shared a name, the first would stay and
        // the later one would be dropped.
        for (auto& p : MakeTrackPieces(*font)) pieces.emplace(p.mesh.name, std::move(p));
    }
    static void TearDownTestSuite() {
        pieces.clear();
        font.reset();
    }
    static std::unique_ptr<Font> font;
    static std::map<std::string, TrackPiece> pieces;
};
std::unique_ptr<Font> TrackMeshesTest::font;
std::map<std::string, TrackPiece> TrackMeshesTest::pieces;

TEST_F(TrackMeshesTest, EveryPieceIsMadeOfClosedSolidsWithOneMaterialPerSubMesh) {
    // The list is written out by hand, so a new piece isn't covered until its name is added here.
    for (const char* name :
         {"RoadSegment",     "RoadGap",         "FinishLine",      "Cannon",          "SpikeBase",
          "SpikeBody",       "SpikedBarrel",    "PunchBox",        "PunchSpring",     "PunchGlove",
          "RotatorPost",     "RotatorBar",      "JumpPadBase",     "JumpSpring",      "JumpPlate",
          "WordGate",        "Multiplier1",     "Multiplier2",     "Multiplier3",     "Multiplier4",
          "Multiplier5",     "LoseZone",        "Meadow",          "MultiplierBlock", "MultiplierSign1",
          "MultiplierSign2", "MultiplierSign3", "MultiplierSign4", "MultiplierSign5"}) {
        SCOPED_TRACE(name);
        // Asserted first because at() throws on an unknown name.
        ASSERT_TRUE(pieces.count(name));
        const TrackPiece& piece = pieces.at(name);
        ASSERT_EQ(piece.materials.size(), piece.mesh.subMeshes.size());
        for (const auto& list : piece.mesh.subMeshes) EXPECT_FALSE(list.empty());
        const auto closure = Testing::CheckClosed(piece.mesh);
        EXPECT_TRUE(closure.Closed()) << closure.Describe();
        // The sign depends on triangle winding: a mesh turned inside out would give the opposite
        // sign, even though it is still closed.
        EXPECT_GT(Testing::SignedVolume(piece.mesh), 0.0);
        EXPECT_GT(Testing::FractionFacingNormals(piece.mesh, 0.2f), 0.99);
    }
}

// Centres of the separate parts of one sub-mesh, found by flood-filling shared (welded) vertices.
std::vector<Vector3> PartCentres(const MeshData& mesh, std::size_t subMesh) {
    // Works as a union-find over all vertices of the mesh. Each vertex starts as its own root,
    // then vertices with the same weld id are joined, then the corners of each triangle. Vertices
    // that end with the same root belong to one part.
    const auto ids = Testing::WeldIds(mesh);
    std::vector<int> parent(mesh.VertexCount());
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    // Follows parents up to the root and stores that root on the way back, which shortens later
    // lookups. It is a std::function because the lambda has to call itself.
    std::function<int(int)> find = [&](int x) { return parent[x] == x ? x : parent[x] = find(parent[x]); };
    std::map<int, int> firstOfId;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto [it, fresh] = firstOfId.emplace(ids[i], static_cast<int>(i));
        // Joins a repeated weld id to the first vertex that had it. Without this, a solid whose
        // faces have their own copies of the corners would fall apart into single faces.
        if (!fresh) parent[find(static_cast<int>(i))] = find(it->second);
    }
    const auto& list = mesh.subMeshes[subMesh];
    // Only this sub-mesh's triangles are joined, so two parts connected solely through another
    // sub-mesh still count as two.
    for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
        parent[find(static_cast<int>(list[t + 1]))] = find(static_cast<int>(list[t]));
        parent[find(static_cast<int>(list[t + 2]))] = find(static_cast<int>(list[t]));
    }
    std::map<int, std::pair<Vector3, int>> sums;
    for (auto index : list) {
        // A vertex is added once for each triangle corner that uses it, so the centre is a
        // weighted mean. For a square cut into triangles 0,1,2 and 0,2,3, corners 0 and 2 count
        // twice, and the mean is still the middle.
        auto& s = sums[find(static_cast<int>(index))];
        s.first += mesh.positions[index];
        s.second++;
    }
    std::vector<Vector3> centres;
    // The centres come out in order of root index, which says nothing about position. Callers that
    // need an order must sort.
    for (auto& [root, s] : sums) centres.push_back(s.first / static_cast<float>(s.second));
    return centres;
}

TEST_F(TrackMeshesTest, RoadHasFourLaneMarkingsAndRailsOnBothSides) {
    const MeshData& road = pieces.at("RoadSegment").mesh;
    std::set<long> markingX;
    for (const auto& c : PartCentres(road, 1)) markingX.insert(std::lround(c.x * 100.f));
    EXPECT_EQ(markingX, (std::set<long>{-225, -75, 75, 225}));
    Vector3 lo, hi;
    road.BoundsMinMax(lo, hi);
    EXPECT_NEAR(lo.z, 0.f, 1e-5f);
    EXPECT_NEAR(hi.z, ROAD_LENGTH, 1e-5f);
    const auto rails = PartCentres(road, 2);
    ASSERT_EQ(rails.size(), 2u);
    EXPECT_NEAR(std::fabs(rails[0].x), std::fabs(rails[1].x), 1e-4f);
    EXPECT_GT(std::fabs(rails[0].x), ROAD_HALF_WIDTH);
    // A negative product means the rails lie on opposite sides of x = 0; together with the equal
    // distances above, they mirror each other.
    EXPECT_LT(rails[0].x * rails[1].x, 0.f);
}

TEST_F(TrackMeshesTest, GapLeavesTheMiddleOpen) {
    const MeshData& gap = pieces.at("RoadGap").mesh;
    // The gap is centred along the piece: with a length of 10 and a gap of 4, it would run from z
    // = 3 to 7. The small margin below lets the rims sit exactly on those two edges.
    const float g0 = 0.5f * (ROAD_LENGTH - GAP_LENGTH), g1 = g0 + GAP_LENGTH;
    for (const auto& p : gap.positions) ASSERT_FALSE(p.z > g0 + 1e-4f && p.z < g1 - 1e-4f) << p.z;
}

TEST_F(TrackMeshesTest, CannonAimsForwardAndUpAndSpringsAreOneUnitLong) {
    // The barrel (sub-mesh 0) reaches further forward at its muzzle than the seat, and higher.
    const TrackPiece& cannon = pieces.at("Cannon");
    // Finds the barrel vertex with the largest z and remembers its height. Among vertices equally
    // far forward, the first one met supplies the height.
    float muzzleZ = -1e9f, muzzleY = 0.f;
    for (auto index : cannon.mesh.subMeshes[0]) {
        if (cannon.mesh.positions[index].z > muzzleZ) {
            muzzleZ = cannon.mesh.positions[index].z;
            muzzleY = cannon.mesh.positions[index].y;
        }
    }
    EXPECT_GT(muzzleZ, 1.f);
    EXPECT_GT(muzzleY, 1.8f);
    Vector3 lo, hi;
    // A spring of length 1 that starts at 0 can be scaled along its axis by the wanted length
    // directly, with its base staying put. The punch spring lies along z and the jump spring
    // stands along y.
    pieces.at("PunchSpring").mesh.BoundsMinMax(lo, hi);
    EXPECT_NEAR(lo.z, 0.f, 1e-3f);
    EXPECT_NEAR(hi.z, 1.f, 1e-3f);
    pieces.at("JumpSpring").mesh.BoundsMinMax(lo, hi);
    EXPECT_NEAR(lo.y, 0.f, 1e-3f);
    EXPECT_NEAR(hi.y, 1.f, 1e-3f);
}

TEST_F(TrackMeshesTest, MultiplierBlocksCarryDistinctColoursAndALabelOnTop) {
    std::set<std::string> colours;
    for (int k = 1; k <= 5; ++k) {
        const TrackPiece& block = pieces.at("Multiplier" + std::to_string(k));
        SCOPED_TRACE(k);
        const auto c = block.materials[0].MainColor();
        // The three channels are joined into one text key, so the set's final size of five means
        // no two blocks share a colour.
        colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
        ASSERT_EQ(block.mesh.subMeshes.size(), 2u);
        // Sub-mesh 1 is the label, and the block's top face is at y = 0, so the lowest label
        // vertex may not go below zero beyond rounding.
        float labelLow = 1e9f;
        for (auto index : block.mesh.subMeshes[1])
            labelLow = std::min(labelLow, block.mesh.positions[index].y);
        EXPECT_GE(labelLow, -1e-5f) << "the label sits on the block's top face";
        // "×" and the digit: at least two separate solids.
        EXPECT_GE(PartCentres(block.mesh, 1).size(), 2u);
    }
    EXPECT_EQ(colours.size(), 5u);
}

TEST_F(TrackMeshesTest, MultiplierSignsStandLowWithTheirLabelInFrontFacingBack) {
    for (int k = 1; k <= 5; ++k) {
        const TrackPiece& sign = pieces.at("MultiplierSign" + std::to_string(k));
        SCOPED_TRACE(k);
        ASSERT_EQ(sign.mesh.subMeshes.size(), 3u);
        EXPECT_EQ(sign.materials[0].MainColor(),
                  pieces.at("Multiplier" + std::to_string(k)).materials[0].MainColor());
        // Each value starts at the far end of its range so that the first vertex replaces it. The
        // front of the sign faces negative z: the board's front is its smallest z, and the label's
        // back is its largest.
        float top = -1e9f, boardFront = 1e9f, labelBack = -1e9f, labelLow = 1e9f, labelHigh = -1e9f;
        // The height covers all three sub-meshes. By the figures given below, the underside of the
        // largest ball passes at about 2.8 - 0.75 = 2.05, so a limit of 1.9 leaves roughly 0.15 of
        // clearance.
        for (const auto& list : sign.mesh.subMeshes)
            for (auto index : list) top = std::max(top, sign.mesh.positions[index].y);
        for (auto index : sign.mesh.subMeshes[0])
            boardFront = std::min(boardFront, sign.mesh.positions[index].z);
        for (auto index : sign.mesh.subMeshes[1]) {
            labelBack = std::max(labelBack, sign.mesh.positions[index].z);
            labelLow = std::min(labelLow, sign.mesh.positions[index].y);
            labelHigh = std::max(labelHigh, sign.mesh.positions[index].y);
        }
        EXPECT_LT(labelBack, boardFront) << "the label stands clear in front of the board";
        EXPECT_GT(labelHigh - labelLow, 0.9f) << "a big label";
        // A shot flies at about 2.8 above the blocks with a ball of radius up to 0.75.
        EXPECT_LT(top, 1.9f);
        EXPECT_GE(PartCentres(sign.mesh, 1).size(), 2u);
    }
}

TEST_F(TrackMeshesTest, TheLoseHintIsSeeThrough) {
    // Asks for both the transparent flag and an alpha below 1 on each material. The road's
    // materials serve as the contrast, with the flag off.
    for (const auto& m : pieces.at("LoseZone").materials) {
        EXPECT_TRUE(m.transparent);
        EXPECT_LT(m.MainColor().a, 1.f);
    }
    for (const auto& m : pieces.at("RoadSegment").materials) EXPECT_FALSE(m.transparent);
}

TEST_F(TrackMeshesTest, TheMeadowIsAFlatFieldWithEvenStripesTopAtZero) {
    const TrackPiece& meadow = pieces.at("Meadow");
    ASSERT_EQ(meadow.materials.size(), 2u);
    EXPECT_NE(meadow.materials[0].MainColor(), meadow.materials[1].MainColor());
    Vector3 lo, hi;
    meadow.mesh.BoundsMinMax(lo, hi);
    EXPECT_NEAR(hi.y, 0.f, 1e-5f);
    EXPECT_GE(hi.x - lo.x, 150.f) << "reaches past the camera's view on both sides";
    // The light stripes stand apart, one stripe's width of field between each two.
    auto stripes = PartCentres(meadow.mesh, 1);
    ASSERT_GE(stripes.size(), 4u);
    // PartCentres returns no useful order, and the spacing checks compare neighbours, so sorting
    // along z has to come first.
    std::sort(stripes.begin(), stripes.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; });
    // The first pair sets the distance that the other pairs must match.
    const float step = stripes[1].z - stripes[0].z;
    EXPECT_GT(step, 1.f);
    for (std::size_t i = 1; i < stripes.size(); ++i)
        EXPECT_NEAR(stripes[i].z - stripes[i - 1].z, step, 1e-3f) << i;
    float stripeLo = 1e9f, stripeHi = -1e9f;
    for (auto index : meadow.mesh.subMeshes[1]) {
        // Keeps only the vertices of the first stripe, those within half a step of its centre.
        // With a step of 6, that stripe runs from -1.5 to 1.5 around its centre and the next
        // begins at 4.5, so a cut at 3 separates them.
        if (std::fabs(meadow.mesh.positions[index].z - stripes[0].z) > 0.5f * step) continue;
        stripeLo = std::min(stripeLo, meadow.mesh.positions[index].z);
        stripeHi = std::max(stripeHi, meadow.mesh.positions[index].z);
    }
    EXPECT_NEAR(stripeHi - stripeLo, 0.5f * step, 1e-3f) << "as wide as the field between them";
}

}  // namespace
}  // namespace BRELLIX::Content
