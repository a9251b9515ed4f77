// Clips everything below it to its rectangle: outside it nothing is drawn and nothing is hit.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
