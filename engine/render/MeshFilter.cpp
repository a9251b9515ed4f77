/*
 * Describes the held mesh by name, or says there is none.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

std::string MeshFilter::DumpSummary() const {
    return _mesh ? "mesh " + _mesh->Name() : "no mesh";
}

}  // namespace engine
