// Pictures of the ball shapes for the shape list and the unlock progress bar, drawn from the meshes
// themselves by a small software rasteriser (Gouraud-lit, supersampled for smooth edges).
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "game/content/ImageData.h"
#include "game/content/MeshData.h"

namespace BRELLIX::Content {

struct MeshPictureStyle {
    int size = 128;            // square picture, in pixels
    float fill = 0.84f;        // share of the picture the shape spans
    float yawDegrees = -28.f;  // a three-quarter view shows that the shapes are solid
    float pitchDegrees = 18.f;
    std::vector<engine::Color> subMeshColors = {engine::Color::White()};
    engine::Color silhouetteColor = {0.16f, 0.18f, 0.26f, 1.f};  // the progress bar's backdrop
};

struct MeshPictureResult {
    ImageData picture;     // lit, in the sub-mesh colours
    ImageData silhouette;  // the same outline in one flat colour
};

class MeshPicture {
public:
    // One rasterisation gives both pictures, named `name`.
    static MeshPictureResult Render(const MeshData& mesh, const MeshPictureStyle& style,
                                    const std::string& name);
};

}  // namespace BRELLIX::Content
