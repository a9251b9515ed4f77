// Forward declarations of the tween module, for headers that only pass tweens around.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t;
enum class LoopType : std::uint8_t;
class Tween;
class Tweens;
class TweenCallback;
class TweenService;
struct TweenTarget;

}  // namespace engine
