// The track's pieces: road with lane markings and rails, gaps, the finish line, the cannon, the moving
// hazards, jump pads, word gates, multiplier blocks, the lose-volume hint and the meadow around it all. Each
// piece is a mesh whose sub-mesh k is drawn with material k of the piece.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/content/Font.h"
#include "game/content/MaterialData.h"
#include "game/content/MeshData.h"

namespace BRELLIX::Content {

// Lane centres across the road and the road's size; a road segment runs from z = 0 to ROAD_LENGTH with
// its surface at y = 0.
inline constexpr float LANE_X[4] = {-2.25f, -0.75f, 0.75f, 2.25f};
inline constexpr float ROAD_HALF_WIDTH = 3.f;
inline constexpr float ROAD_LENGTH = 10.f;
inline constexpr float GAP_LENGTH = 3.f;
// Height of the word gate's opening (the underside of its beam), well above the chase camera.
inline constexpr float WORD_GATE_HEIGHT = 7.2f;

struct TrackPiece {
    MeshData mesh;                        // named after the piece
    std::vector<MaterialData> materials;  // one per sub-mesh
};

// "RoadSegment", "RoadGap", "FinishLine", "Cannon", "SpikeBase", "SpikeBody", "SpikedBarrel",
// "PunchBox", "PunchSpring", "PunchGlove", "RotatorPost", "RotatorBar", "JumpPadBase", "JumpSpring",
// "JumpPlate", "WordGate", "Multiplier1" … "Multiplier5", "LoseZone", "Meadow".
// With "MultiplierBlock" and "MultiplierSign1" … "MultiplierSign5", in the order MakeTrackPieces makes them.
std::vector<std::string> TrackPieceNames();
// The piece named `name` as MakeTrackPieces makes it; an empty piece for any other name.
TrackPiece MakeTrackPiece(const Font& font, std::string_view name);
std::vector<TrackPiece> MakeTrackPieces(const Font& font);

}  // namespace BRELLIX::Content
