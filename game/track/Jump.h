// A marker component for jump-pad objects in level data; it carries no data and does nothing.
#pragma once

#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class Jump : public engine::Behaviour {};

}  // namespace BRELLIX
