// Small solids that the track pieces are assembled from: boxes, cylinders, cones and coil springs, each
// added to a mesh at a place and turn.
#pragma once

#include "engine/math/Quaternion.h"
#include "game/content/MeshData.h"

namespace BRELLIX::Content::MeshShapes {

using engine::Quaternion;
using engine::Vector3;

// A flat-shaded box of half size `half` centred at `centre`.
void AddBox(MeshData& mesh, Vector3 centre, Vector3 half, std::size_t subMesh,
            Quaternion rotation = Quaternion::Identity());
// A closed cylinder along the local +y axis from `base`, smooth sides and flat caps.
void AddCylinder(MeshData& mesh, Vector3 base, float radius, float height, int segments, std::size_t subMesh,
                 Quaternion rotation = Quaternion::Identity());
// A closed cone along the local +y axis from its base at `base` to its tip `height` above.
void AddCone(MeshData& mesh, Vector3 base, float radius, float height, int segments, std::size_t subMesh,
             Quaternion rotation = Quaternion::Identity());
// A coil spring along local +y from `base`, `height` tall: a tube of radius `wire` wound `turns` times
// at radius `radius`, closed at both ends.
void AddSpring(MeshData& mesh, Vector3 base, float radius, float wire, float height, float turns,
               std::size_t subMesh, Quaternion rotation = Quaternion::Identity());
// Another mesh, turned, scaled and moved, into sub-meshes from `firstSubMesh` on.
void AddMesh(MeshData& mesh, const MeshData& part, Vector3 offset, Vector3 scale, std::size_t firstSubMesh,
             Quaternion rotation = Quaternion::Identity());

}  // namespace BRELLIX::Content::MeshShapes
