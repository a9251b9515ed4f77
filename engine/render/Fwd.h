// Forward declarations of the render model.
#pragma once

namespace engine {
// Lets headers name these types in pointers and references without including their definitions;
// code that uses their members still needs the full headers.
struct Bounds;
struct Matrix4x4;
struct GradientColorKey;
struct GradientAlphaKey;
class Gradient;
struct MinMaxCurve;
struct MinMaxGradient;
class Texture2D;
class Shader;
class Material;
class Mesh;
class MeshFilter;
class Renderer;
class MeshRenderer;
class ParticleSystemRenderer;
class Camera;
class Light;
class RenderSettings;
class ParticleSystem;
class RenderService;
class Screen;
}  // namespace engine
