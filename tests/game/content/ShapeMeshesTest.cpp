#include <gtest/gtest.h>

#include <cmath>

#include "game/content/ShapeMeshes.h"
#include "tests/game/content/MeshChecks.h"

namespace BRELLIX::Content {
namespace {

using engine::Vector3;
using Testing::CheckClosed;

TEST(ShapeMeshes, ComeInShapeIndexOrderWithTheirNames) {
    const auto shapes = MakeShapeMeshes();
    ASSERT_EQ(shapes.size(), SHAPE_NAMES.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(shapes[i].name, SHAPE_NAMES[i]);
}

// Every shape must be a closed, outward-facing solid about one unit across, centred, with unit normals
// that follow the surface, or it will look wrong as it rolls.
TEST(ShapeMeshes, AreClosedCentredOutwardSolidsAboutOneUnitAcross) {
    for (const auto& mesh : MakeShapeMeshes()) {
        SCOPED_TRACE(mesh.name);
        ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
        ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
        const auto closure = CheckClosed(mesh);
        EXPECT_TRUE(closure.Closed()) << closure.Describe();

        Vector3 lo, hi;
        mesh.BoundsMinMax(lo, hi);
        const Vector3 size = hi - lo, centre = (hi + lo) * 0.5f;
        EXPECT_GE(std::max({size.x, size.y, size.z}), 0.8f);
        EXPECT_LE(std::max({size.x, size.y, size.z}), 1.05f);
        EXPECT_LT(centre.Magnitude(), 0.02f);
        EXPECT_GT(Testing::SignedVolume(mesh), 0.2) << "inside out or flat";

        for (const auto& n : mesh.normals) ASSERT_NEAR(n.Magnitude(), 1.f, 1e-3f);
        // Smooth shading: vertex normals stay close to the faces they belong to (the heart's dip and tip
        // are the only creases allowed).
        EXPECT_GT(Testing::FractionFacingNormals(mesh, 0.7f), 0.98);
        for (const auto& list : mesh.subMeshes) {
            for (auto index : list) ASSERT_LT(index, mesh.VertexCount());
        }
    }
}

TEST(ShapeMeshes, SmoothShadingMeansSharedNormalsAcrossSeams) {
    // Vertices that sit at the same place carry the same normal on the round shapes, so no seam shows.
    for (const auto& mesh : {MakeSphereMesh(), MakeRoundedCubeMesh(), MakeSoccerBallMesh()}) {
        SCOPED_TRACE(mesh.name);
        const auto ids = Testing::WeldIds(mesh);
        std::vector<Vector3> first(mesh.VertexCount(), Vector3{});
        std::vector<bool> seen(mesh.VertexCount(), false);
        float worst = 1.f;
        for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
            const auto id = static_cast<std::size_t>(ids[i]);
            if (!seen[id]) {
                seen[id] = true;
                first[id] = mesh.normals[i];
            } else {
                worst = std::min(worst, Vector3::Dot(first[id], mesh.normals[i]));
            }
        }
        EXPECT_GT(worst, 0.999f);
    }
}

TEST(ShapeMeshes, SoccerBallHasHexagonAndPentagonSubMeshesOnTheSphere) {
    const int k = 4;
    const auto ball = MakeSoccerBallMesh(0.5f, k);
    ASSERT_EQ(ball.subMeshes.size(), 2u);
    // 20 hexagons and 12 pentagons, each fanned into one sub-divided triangle per side.
    EXPECT_EQ(ball.subMeshes[0].size() / 3, static_cast<std::size_t>(20 * 6 * k * k));
    EXPECT_EQ(ball.subMeshes[1].size() / 3, static_cast<std::size_t>(12 * 5 * k * k));
    for (const auto& p : ball.positions) ASSERT_NEAR(p.Magnitude(), 0.5f, 1e-4f);

    // The pentagons cover a little over a quarter of the ball (0.284 on the flat solid).
    auto area = [&](const std::vector<std::uint32_t>& list) {
        double a = 0;
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const auto p0 = ball.positions[list[t]], p1 = ball.positions[list[t + 1]],
                       p2 = ball.positions[list[t + 2]];
            a += 0.5 * Vector3::Cross(p1 - p0, p2 - p0).Magnitude();
        }
        return a;
    };
    const double pent = area(ball.subMeshes[1]), hex = area(ball.subMeshes[0]);
    EXPECT_GT(pent / (pent + hex), 0.26);
    EXPECT_LT(pent / (pent + hex), 0.31);
}

TEST(ShapeMeshes, HeartFacesTheCameraPointDownAndIsThinnerFrontToBack) {
    const auto heart = MakeHeartMesh();
    Vector3 lo, hi;
    heart.BoundsMinMax(lo, hi);
    EXPECT_LT(hi.z - lo.z, 0.8f * (hi.x - lo.x));
    // The point is at the bottom centre: the lowest vertex lies on the axis.
    Vector3 lowest = heart.positions[0];
    for (const auto& p : heart.positions)
        if (p.y < lowest.y) lowest = p;
    EXPECT_NEAR(lowest.x, 0.f, 0.02f);
    // The lobes rise above the dip in the middle of the top.
    float topAtCentre = lo.y;
    for (const auto& p : heart.positions) {
        if (std::fabs(p.x) < 0.02f && std::fabs(p.z) < 0.02f && p.y > 0.f)
            topAtCentre = std::max(topAtCentre, p.y);
    }
    EXPECT_LT(topAtCentre, hi.y - 0.05f);
}

TEST(ShapeMeshes, HexagoneRestsOnAFlatAndRollsAboutX) {
    const auto hex = MakeHexagoneMesh();
    Vector3 lo, hi;
    hex.BoundsMinMax(lo, hi);
    // Across corners (z) is wider than across flats (y) by 2/sqrt(3), rounding aside.
    EXPECT_GT(hi.z - lo.z, hi.y - lo.y + 0.05f);
    int onBottomFlat = 0;
    for (std::size_t i = 0; i < hex.VertexCount(); ++i) {
        if (hex.positions[i].y < lo.y + 1e-4f && hex.normals[i].y < -0.999f) ++onBottomFlat;
    }
    EXPECT_GE(onBottomFlat, 4);
}

}  // namespace
}  // namespace BRELLIX::Content
