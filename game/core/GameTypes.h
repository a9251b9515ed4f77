// Registers every game component, record and asset type for scene data; idempotent.
#pragma once

namespace BRELLIX {

void RegisterGameTypes();

}  // namespace BRELLIX
