// One pointer or touch transition as the window, the input script or a test delivered it; the UI's
// event system drains these in the frame's input phase.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;
    Vector2 position;  // screen pixels, origin bottom-left
};

}  // namespace engine
