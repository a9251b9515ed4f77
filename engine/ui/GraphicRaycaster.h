// Lets the pointer hit the graphics of the canvas it sits on; a canvas without one is display only.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class GraphicRaycaster : public Behaviour {};

}  // namespace engine
