// The renderer's GLSL sources: lit/unlit surfaces with shadow, ambient and fog; the shadow depth
// pass; the gradient sky; camera-facing particles; the edge-smoothing pass over the finished 3D
// picture; and the UI. All stay inside GLSL ES 3.00.
#pragma once

namespace engine::gl::shaders {

extern const char* const SURFACE_VS;
extern const char* const SURFACE_FS;
extern const char* const DEPTH_VS;
extern const char* const DEPTH_FS;
extern const char* const SKY_VS;
extern const char* const SKY_FS;
extern const char* const PARTICLE_VS;
extern const char* const PARTICLE_FS;
extern const char* const SMOOTH_VS;
extern const char* const SMOOTH_FS;
extern const char* const UI_VS;
extern const char* const UI_FS;

}  // namespace engine::gl::shaders
