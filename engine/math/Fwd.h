// Forward declarations of the math types.
#pragma once

namespace engine {
struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;
struct Color32;
struct Rect;
struct Mathf;
}  // namespace engine
