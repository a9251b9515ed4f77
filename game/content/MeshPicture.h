// Pictures of the ball shapes for the shape list and the unlock progress bar, drawn from the meshes
// themselves by a small software rasteriser (Gouraud-lit, supersampled for smooth edges).
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "game/content/ImageData.h"
#include "game/content/MeshData.h"

namespace BRELLIX::Content {

struct MeshPictureStyle {
    int size = 128;                         // square picture, in pixels
    float fill = 0.84f;                     // share of the picture the shape spans
    float yawDegrees = -28.f;               // a three-quarter view shows that the shapes are solid
    float pitchDegrees = 18.f;
    std::vector<engine::Color> subMeshColors = {engine::Color::White()};
    bool silhouette = false;                // one flat colour (the first), for the progress bar's backdrop
};

class MeshPicture {
public:
    static ImageData Render(const MeshData& mesh, const MeshPictureStyle& style, std::string name);
};

}  // namespace BRELLIX::Content
