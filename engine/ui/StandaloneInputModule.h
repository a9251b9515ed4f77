// Marks the event system's pointer-and-keyboard input source. Pointer routing itself lives in the
// EventSystem; scene data carries this component beside it.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class StandaloneInputModule : public Behaviour {};

}  // namespace engine
