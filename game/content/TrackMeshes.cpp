#include "game/content/TrackMeshes.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/MeshShapes.h"
#include "game/content/ShapeMeshes.h"

namespace BRELLIX::Content {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
using namespace MeshShapes;

namespace {

TrackPiece Piece(std::string name, std::vector<MaterialData> materials) {
    TrackPiece p;
    p.mesh.name = std::move(name);
    p.mesh.subMeshes.resize(materials.size());
    p.materials = std::move(materials);
    return p;
}

const MaterialData ROAD = MakeMaterial("Road", Color::Hex("#4A5066"));
const MaterialData MARKING = MakeMaterial("LaneMarking", Color::Hex("#F2F2F2"));
const MaterialData RAIL = MakeMaterial("Rail", Color::Hex("#FF7A3D"));
const MaterialData METAL = MakeMaterial("Metal", Color::Hex("#9AA3B5"));
const MaterialData DARK_METAL = MakeMaterial("DarkMetal", Color::Hex("#3A3F4C"));
const MaterialData WOOD = MakeMaterial("Wood", Color::Hex("#A0673A"));
const MaterialData RED = MakeMaterial("HazardRed", Color::Hex("#E8333A"));
const MaterialData YELLOW = MakeMaterial("HazardYellow", Color::Hex("#FFC928"));

// A stretch of road from z0 to z1: slab, four dashed lane markings and rails on both sides.
void AddRoad(TrackPiece& piece, float z0, float z1) {
    const float len = z1 - z0, mid = 0.5f * (z0 + z1);
    AddBox(piece.mesh, {0.f, -0.25f, mid}, {ROAD_HALF_WIDTH, 0.25f, 0.5f * len}, 0);
    constexpr float DASH = 1.2f, PERIOD = 2.5f;
    for (float x : LANE_X) {
        for (float z = z0 + 0.4f; z + DASH <= z1 - 0.2f; z += PERIOD) {
            AddBox(piece.mesh, {x, 0.01f, z + 0.5f * DASH}, {0.05f, 0.01f, 0.5f * DASH}, 1);
        }
    }
    for (float side : {-1.f, 1.f}) {
        AddBox(piece.mesh, {side * (ROAD_HALF_WIDTH + 0.1f), 0.15f, mid}, {0.1f, 0.4f, 0.5f * len}, 2);
    }
}

TrackPiece RoadSegment() {
    TrackPiece p = Piece("RoadSegment", {ROAD, MARKING, RAIL});
    AddRoad(p, 0.f, ROAD_LENGTH);
    return p;
}

TrackPiece RoadGap() {
    // The same length as a segment with a hole across the middle for the ball to fall through.
    TrackPiece p = Piece("RoadGap", {ROAD, MARKING, RAIL});
    const float edge = 0.5f * (ROAD_LENGTH - GAP_LENGTH);
    AddRoad(p, 0.f, edge);
    AddRoad(p, ROAD_LENGTH - edge, ROAD_LENGTH);
    return p;
}

TrackPiece FinishLine(const Font& font) {
    TrackPiece p = Piece("FinishLine", {MakeMaterial("FinishWhite", Color::White()),
                                        MakeMaterial("FinishBlack", Color::Hex("#1E1F26")), RAIL});
    // A white strip with black squares laid on it, a hair apart so that no two share an edge.
    constexpr int COLUMNS = 12, ROWS = 2;
    const float cell = 2.f * ROAD_HALF_WIDTH / COLUMNS;
    AddBox(p.mesh, {0.f, 0.012f, cell}, {ROAD_HALF_WIDTH, 0.012f, cell}, 0);
    for (int r = 0; r < ROWS; ++r) {
        for (int c = (r + 1) % 2; c < COLUMNS; c += 2) {
            const float x = -ROAD_HALF_WIDTH + cell * (static_cast<float>(c) + 0.5f);
            AddBox(p.mesh, {x, 0.027f, cell * (static_cast<float>(r) + 0.5f)},
                   {0.495f * cell, 0.003f, 0.495f * cell}, 1);
        }
    }
    // The banner hangs high enough for the camera's glide to the cannon to pass under it, and low
    // enough for its shadow to fall short of the ball waiting in the cannon.
    constexpr float banner = 6.f;
    for (float side : {-1.f, 1.f})
        AddBox(p.mesh, {side * 3.4f, 0.5f * banner, 0.5f}, {0.15f, 0.5f * banner, 0.15f}, 2);
    AddBox(p.mesh, {0.f, banner, 0.5f}, {3.55f, 0.45f, 0.12f}, 2);
    // "FINISH" in white across the banner, half sunk into it, facing the ball as it comes.
    constexpr float LABEL_DEPTH = 0.06f;
    const MeshData label = MakeTextMesh(font, U"FINISH", 0.5f, LABEL_DEPTH);
    AddMesh(p.mesh, label, {0.f, banner, 0.5f - 0.12f + 0.25f * LABEL_DEPTH}, Vector3::One(), 0);
    return p;
}

TrackPiece Cannon() {
    // The barrel points forward and up; the seat on its breech is where the ball waits for the shot.
    TrackPiece p = Piece("Cannon", {DARK_METAL, WOOD, RED});
    const Quaternion tilt = Quaternion::Euler(60.f, 0.f, 0.f);  // +y turned towards +z, 30° above level
    AddCylinder(p.mesh, {0.f, 1.f, -0.6f}, 0.55f, 2.6f, 24, 0, tilt);
    AddCylinder(p.mesh, tilt * Vector3{0.f, 2.6f, 0.f} + Vector3{0.f, 1.f, -0.6f}, 0.68f, 0.25f, 24, 0, tilt);
    AddBox(p.mesh, {0.f, 0.5f, 0.f}, {0.6f, 0.5f, 1.1f}, 1);
    for (float side : {-1.f, 1.f}) {
        AddCylinder(p.mesh, {side * 0.6f, 0.55f, 0.f}, 0.55f, 0.18f, 20, 1,
                    Quaternion::Euler(0.f, 0.f, side * -90.f));
    }
    AddCylinder(p.mesh, {0.f, 1.f, -0.6f}, 0.62f, 0.12f, 24, 2, tilt);
    return p;
}

TrackPiece SpikeBase() {
    TrackPiece p = Piece("SpikeBase", {DARK_METAL});
    AddBox(p.mesh, {0.f, 0.03f, 0.f}, {0.75f, 0.03f, 0.75f}, 0);
    return p;
}

TrackPiece SpikeBody() {
    // A 3 x 3 bed of spikes, 0.6 tall, standing on y = 0 when raised.
    TrackPiece p = Piece("SpikeBody", {METAL});
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            AddCone(p.mesh, {0.45f * static_cast<float>(i), 0.f, 0.45f * static_cast<float>(j)}, 0.18f, 0.6f,
                    12, 0);
        }
    }
    return p;
}

TrackPiece SpikedBarrel() {
    // Lies across the road (axis x), 2 long, studded with spikes.
    TrackPiece p = Piece("SpikedBarrel", {WOOD, METAL, DARK_METAL});
    const Quaternion across = Quaternion::Euler(0.f, 0.f, -90.f);  // +y turned to +x
    AddCylinder(p.mesh, {-1.f, 0.f, 0.f}, 0.5f, 2.f, 28, 0, across);
    for (float x : {-0.8f, 0.8f}) AddCylinder(p.mesh, {x - 0.06f, 0.f, 0.f}, 0.53f, 0.12f, 28, 2, across);
    for (int ring = 0; ring < 3; ++ring) {
        for (int k = 0; k < 8; ++k) {
            const float a = 45.f * static_cast<float>(k) + (ring % 2 ? 22.5f : 0.f);
            const Quaternion out = Quaternion::Euler(a, 0.f, 0.f);
            AddCone(
                p.mesh,
                out * Vector3{0.f, 0.45f, 0.f} + Vector3{-0.5f + 0.5f * static_cast<float>(ring), 0.f, 0.f},
                0.1f, 0.35f, 8, 1, out);
        }
    }
    return p;
}

TrackPiece PunchBox() {
    TrackPiece p = Piece("PunchBox", {YELLOW, DARK_METAL});
    AddBox(p.mesh, {0.f, 0.6f, 0.f}, {0.6f, 0.6f, 0.6f}, 0);
    AddBox(p.mesh, {0.f, 0.6f, 0.6f}, {0.35f, 0.35f, 0.02f}, 1);  // the hatch the glove comes out of
    return p;
}

TrackPiece PunchSpring() {
    // One unit long along +z, so the spring's local z scale is its length.
    TrackPiece p = Piece("PunchSpring", {METAL});
    AddSpring(p.mesh, {}, 0.18f, 0.035f, 1.f, 6.f, 0, Quaternion::Euler(90.f, 0.f, 0.f));
    return p;
}

TrackPiece PunchGlove() {
    TrackPiece p = Piece("PunchGlove", {RED, MakeMaterial("GloveCuff", Color::White())});
    AddMesh(p.mesh, MakeRoundedCubeMesh(1.f, 0.3f), {0.f, 0.f, 0.25f}, {0.7f, 0.6f, 0.5f}, 0);
    AddMesh(p.mesh, MakeRoundedCubeMesh(1.f, 0.2f), {0.34f, 0.08f, 0.22f}, {0.18f, 0.3f, 0.3f}, 0);
    AddCylinder(p.mesh, {0.f, 0.f, -0.05f}, 0.22f, 0.12f, 16, 1, Quaternion::Euler(90.f, 0.f, 0.f));
    return p;
}

TrackPiece RotatorPost() {
    TrackPiece p = Piece("RotatorPost", {DARK_METAL});
    AddCylinder(p.mesh, {}, 0.25f, 0.8f, 20, 0);
    return p;
}

TrackPiece RotatorBar() {
    // Six units across: it sweeps all four lanes when it turns about the post.
    TrackPiece p = Piece("RotatorBar", {RED, YELLOW});
    AddBox(p.mesh, {0.f, 0.f, 0.f}, {3.f, 0.15f, 0.15f}, 0);
    for (float x : {-2.5f, -1.f, 0.5f, 2.f}) AddBox(p.mesh, {x + 0.25f, 0.f, 0.f}, {0.25f, 0.16f, 0.16f}, 1);
    return p;
}

TrackPiece JumpPadBase() {
    TrackPiece p = Piece("JumpPadBase", {DARK_METAL});
    AddBox(p.mesh, {0.f, 0.05f, 0.f}, {0.7f, 0.05f, 0.7f}, 0);
    return p;
}

TrackPiece JumpSpring() {
    // One unit tall along +y, so the spring's local y scale is its height.
    TrackPiece p = Piece("JumpSpring", {METAL});
    AddSpring(p.mesh, {}, 0.35f, 0.05f, 1.f, 4.f, 0);
    return p;
}

TrackPiece JumpPlate() {
    TrackPiece p = Piece("JumpPlate", {MakeMaterial("JumpPlate", Color::Hex("#2FC4FF")),
                                       MakeMaterial("JumpArrow", Color::White())});
    AddMesh(p.mesh, MakeRoundedCubeMesh(1.f, 0.2f), {0.f, 0.06f, 0.f}, {1.4f, 0.12f, 1.4f}, 0);
    // An arrow pointing forward on top.
    AddBox(p.mesh, {0.f, 0.125f, -0.15f}, {0.1f, 0.005f, 0.3f}, 1);
    AddBox(p.mesh, {-0.14f, 0.125f, 0.22f}, {0.06f, 0.005f, 0.22f}, 1, Quaternion::Euler(0.f, 40.f, 0.f));
    AddBox(p.mesh, {0.14f, 0.125f, 0.22f}, {0.06f, 0.005f, 0.22f}, 1, Quaternion::Euler(0.f, -40.f, 0.f));
    return p;
}

TrackPiece WordGate() {
    // A tall arch: the chase camera rides at about 5.5 units and must pass under the beam, and the
    // opening stays clear (no pane across it), so nothing of the gate ever stands between the camera
    // and the ball. Glowing strips line the inside of the posts and the beam.
    TrackPiece p = Piece("WordGate", {MakeMaterial("GateFrame", Color::Hex("#7B4DFF")),
                                      MakeMaterial("GateGlow", Color{0.6f, 0.85f, 1.f, 0.35f}, "Unlit")});
    constexpr float HALF_SPAN = 3.4f, POST = 0.2f;
    for (float side : {-1.f, 1.f}) {
        AddBox(p.mesh, {side * HALF_SPAN, 0.5f * WORD_GATE_HEIGHT, 0.f},
               {POST, 0.5f * WORD_GATE_HEIGHT, POST}, 0);
        AddBox(p.mesh, {side * (HALF_SPAN - POST - 0.03f), 0.5f * WORD_GATE_HEIGHT, 0.f},
               {0.03f, 0.5f * WORD_GATE_HEIGHT - 0.1f, 0.12f}, 1);
    }
    AddBox(p.mesh, {0.f, WORD_GATE_HEIGHT + 0.25f, 0.f}, {HALF_SPAN + POST, 0.25f, 0.25f}, 0);
    AddBox(p.mesh, {0.f, WORD_GATE_HEIGHT - 0.03f, 0.f}, {HALF_SPAN - POST - 0.06f, 0.03f, 0.12f}, 1);
    return p;
}

TrackPiece Multiplier(const Font& font, int factor) {
    // Colours run from cool to hot as the factor grows; the label lies on top, readable from behind.
    static const char* COLORS[5] = {"#3DB8FF", "#3DDC84", "#FFD23D", "#FF8A3D", "#FF3D6E"};
    TrackPiece p = Piece("Multiplier" + std::to_string(factor),
                         {MakeMaterial("Multiplier" + std::to_string(factor), Color::Hex(COLORS[factor - 1])),
                          MakeMaterial("MultiplierLabel", Color::White())});
    AddBox(p.mesh, {0.f, -0.3f, 0.f}, {ROAD_HALF_WIDTH, 0.3f, 9.f}, 0);
    std::u32string text = U"\u00D7";
    text.push_back(static_cast<char32_t>(U'0' + factor));
    const MeshData label = MakeTextMesh(font, text, 2.2f, 0.1f);
    AddMesh(p.mesh, label, {0.f, 0.05f, 0.f}, Vector3::One(), 1, Quaternion::Euler(90.f, 0.f, 0.f));
    return p;
}

// A plain multiplier block without a label, for rows whose blocks are stretched to different lengths
// (a label on top would stretch with them); level data gives it the colour of its factor.
TrackPiece MultiplierBlock() {
    TrackPiece p = Piece("MultiplierBlock", {MakeMaterial("Multiplier1", Color::Hex("#3DB8FF"))});
    AddBox(p.mesh, {0.f, -0.3f, 0.f}, {ROAD_HALF_WIDTH, 0.3f, 9.f}, 0);
    return p;
}

// The standing sign of a multiplier block: a board in the block's colour on two short posts, with a big
// label on its front (-z), so that the camera following a shot reads it from behind. It stays low enough
// for a flying ball to pass over it.
TrackPiece MultiplierSign(const Font& font, int factor) {
    static const char* COLORS[5] = {"#3DB8FF", "#3DDC84", "#FFD23D", "#FF8A3D", "#FF3D6E"};
    TrackPiece p = Piece("MultiplierSign" + std::to_string(factor),
                         {MakeMaterial("Multiplier" + std::to_string(factor), Color::Hex(COLORS[factor - 1])),
                          MakeMaterial("MultiplierLabel", Color::White()), DARK_METAL});
    constexpr float BOARD_BOTTOM = 0.4f, BOARD_HALF_HEIGHT = 0.7f, BOARD_HALF_DEPTH = 0.08f;
    const float middle = BOARD_BOTTOM + BOARD_HALF_HEIGHT;
    AddBox(p.mesh, {0.f, middle, 0.f}, {2.6f, BOARD_HALF_HEIGHT, BOARD_HALF_DEPTH}, 0);
    std::u32string text = U"\u00D7";
    text.push_back(static_cast<char32_t>(U'0' + factor));
    constexpr float LABEL_DEPTH = 0.1f;
    const MeshData label = MakeTextMesh(font, text, 1.f, LABEL_DEPTH);
    AddMesh(p.mesh, label, {0.f, middle, -BOARD_HALF_DEPTH - 0.5f * LABEL_DEPTH - 0.01f}, Vector3::One(), 1);
    for (float side : {-1.f, 1.f})
        AddBox(p.mesh, {side * 2.1f, 0.5f * BOARD_BOTTOM, 0.f}, {0.1f, 0.5f * BOARD_BOTTOM - 0.005f, 0.06f},
               2);
    return p;
}

TrackPiece LoseZone() {
    // Only a hint: the volume itself is a trigger in the level.
    TrackPiece p = Piece("LoseZone", {MakeMaterial("LoseZone", Color{1.f, 0.2f, 0.3f, 0.5f}, "Unlit"),
                                      MakeMaterial("LoseStripe", Color{1.f, 0.9f, 0.25f, 0.85f}, "Unlit")});
    AddBox(p.mesh, {0.f, 0.01f, 0.f}, {ROAD_HALF_WIDTH, 0.01f, 1.5f}, 0);
    for (int k = 0; k < 6; ++k) {
        AddBox(p.mesh, {-2.5f + static_cast<float>(k), 0.025f, 0.f}, {0.12f, 0.005f, 1.4f}, 1,
               Quaternion::Euler(0.f, 30.f, 0.f));
    }
    return p;
}

TrackPiece Meadow() {
    // The ground around the track, in mown stripes of two greens across the way ahead: 200 units square
    // with its top at y = 0, to be scaled and sunk below the road as the level needs. The lighter stripes
    // are thin slabs standing on the field, so that no two solids share a face to flicker over.
    TrackPiece p = Piece("Meadow", {MakeMaterial("Grass", Color::Hex("#6CCB4E")),
                                    MakeMaterial("GrassLight", Color::Hex("#84D863"))});
    constexpr int STRIPES = 20;
    constexpr float HALF = 100.f, STRIPE = 2.f * HALF / STRIPES, LIFT = 0.01f;
    AddBox(p.mesh, {0.f, -0.5f - LIFT, 0.f}, {HALF, 0.5f, HALF}, 0);
    for (int k = 1; k < STRIPES; k += 2) {
        const float z = -HALF + STRIPE * (static_cast<float>(k) + 0.5f);
        AddBox(p.mesh, {0.f, -0.5f * LIFT, z}, {HALF - 1.f, 0.5f * LIFT, 0.5f * STRIPE}, 1);
    }
    return p;
}

}  // namespace

namespace {
// Every piece by name, in the order MakeTrackPieces makes them.
struct NamedTrackPiece {
    std::string_view name;
    TrackPiece (*make)(const Font&);
};
constexpr NamedTrackPiece TRACK_PIECES[] = {
    {"RoadSegment", [](const Font&) { return RoadSegment(); }},
    {"RoadGap", [](const Font&) { return RoadGap(); }},
    {"FinishLine", [](const Font& f) { return FinishLine(f); }},
    {"Cannon", [](const Font&) { return Cannon(); }},
    {"SpikeBase", [](const Font&) { return SpikeBase(); }},
    {"SpikeBody", [](const Font&) { return SpikeBody(); }},
    {"SpikedBarrel", [](const Font&) { return SpikedBarrel(); }},
    {"PunchBox", [](const Font&) { return PunchBox(); }},
    {"PunchSpring", [](const Font&) { return PunchSpring(); }},
    {"PunchGlove", [](const Font&) { return PunchGlove(); }},
    {"RotatorPost", [](const Font&) { return RotatorPost(); }},
    {"RotatorBar", [](const Font&) { return RotatorBar(); }},
    {"JumpPadBase", [](const Font&) { return JumpPadBase(); }},
    {"JumpSpring", [](const Font&) { return JumpSpring(); }},
    {"JumpPlate", [](const Font&) { return JumpPlate(); }},
    {"WordGate", [](const Font&) { return WordGate(); }},
    {"Multiplier1", [](const Font& f) { return Multiplier(f, 1); }},
    {"Multiplier2", [](const Font& f) { return Multiplier(f, 2); }},
    {"Multiplier3", [](const Font& f) { return Multiplier(f, 3); }},
    {"Multiplier4", [](const Font& f) { return Multiplier(f, 4); }},
    {"Multiplier5", [](const Font& f) { return Multiplier(f, 5); }},
    {"MultiplierBlock", [](const Font&) { return MultiplierBlock(); }},
    {"MultiplierSign1", [](const Font& f) { return MultiplierSign(f, 1); }},
    {"MultiplierSign2", [](const Font& f) { return MultiplierSign(f, 2); }},
    {"MultiplierSign3", [](const Font& f) { return MultiplierSign(f, 3); }},
    {"MultiplierSign4", [](const Font& f) { return MultiplierSign(f, 4); }},
    {"MultiplierSign5", [](const Font& f) { return MultiplierSign(f, 5); }},
    {"LoseZone", [](const Font&) { return LoseZone(); }},
    {"Meadow", [](const Font&) { return Meadow(); }},
};
}  // namespace

std::vector<std::string> TrackPieceNames() {
    std::vector<std::string> names;
    for (const NamedTrackPiece& p : TRACK_PIECES) names.emplace_back(p.name);
    return names;
}

TrackPiece MakeTrackPiece(const Font& font, std::string_view name) {
    for (const NamedTrackPiece& p : TRACK_PIECES) {
        if (p.name != name) continue;
        TrackPiece piece = p.make(font);
        piece.mesh.OrientTrianglesToNormals();
        for (auto& m : piece.materials) {
            if (m.MainColor().a < 1.f) m.transparent = true;
        }
        return piece;
    }
    return {};
}

std::vector<TrackPiece> MakeTrackPieces(const Font& font) {
    std::vector<TrackPiece> pieces;
    for (const std::string& name : TrackPieceNames()) pieces.push_back(MakeTrackPiece(font, name));
    return pieces;
}

}  // namespace BRELLIX::Content
