// Forward declarations of the input module.
#pragma once

namespace engine {
class Input;
class InputState;
struct AxisDefinition;
struct PointerEvent;
enum class PointerEventType;
}  // namespace engine
