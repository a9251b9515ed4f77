// Draws the 3D world for one camera: the gradient sky, a shadow map from the first directional
// light, lit and unlit meshes (sub-mesh k with material k), transparent ones back to front, and
// particles as camera-facing quads, with distance fog that fades into the sky's horizon.
#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl_gl/GlProgram.h"

namespace engine {
class Camera;
class Material;
class Mesh;
}  // namespace engine

namespace engine::gl {

class GlResourceCache;

struct SceneStats {
    int drawCalls = 0;
    int meshes = 0;
    int culled = 0;  // renderers outside the view (or lost in the fog)
    int particles = 0;
};

class GlSceneRenderer {
public:
    // 6 cm a texel over the shadow map's 32 units: the filtered edges look as they did at 1024 (the
    // pixels that differ are in the penumbrae only) and the map holds 0.5 MB instead of 2 MB.
    static constexpr int SHADOW_SIZE = 512;
    // Half the side of the square the shadow map covers around the point the camera looks at.
    static constexpr float SHADOW_EXTENT = 16.f;
    // Model matrix (16) and normal matrix (9) per instance.
    static constexpr int INSTANCE_FLOATS = 25;

    explicit GlSceneRenderer(GlResourceCache& cache);
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    bool Init(bool gles, std::string& error);
    // Draws every enabled camera in depth order into the bound framebuffer of `width` x `height`.
    // With no camera the screen is cleared to the default sky colour.
    void Render(int width, int height, GLuint framebuffer);
    const SceneStats& Stats() const { return _stats; }

private:
    struct Draw {
        Mesh* mesh;
        const Material* material;
        int subMesh;
        glm::mat4 model;
        float distance;
        glm::vec3 centre, extents;  // world-space box around the mesh
        bool receiveShadows = true;
    };
    struct Frame;

    void RenderCamera(const Camera& camera, int width, int height, GLuint framebuffer);
    void Collect(const Frame& f);
    void ShadowPass(const Frame& f);
    void DrawSky(const Frame& f);
    void DrawSurfaces(const Frame& f, const std::vector<Draw>& draws, bool transparent);
    void DrawParticles(const Frame& f);
    GLuint ParticleTexture();
    // Per-instance matrices of `draws`, in order, into the instance buffer.
    void UploadInstances(const std::vector<Draw>& draws);
    // Draws `count` instances of d's mesh starting at instance `first` of the uploaded list.
    void DrawInstances(const Draw& d, size_t first, size_t count);

    GlResourceCache& _cache;
    GlProgram _surface, _depth, _sky, _particle;
    struct SurfaceUniforms {
        GLint viewProjection, lightViewProjection, color, emission, glossiness, lit, hasTexture, texture,
            lightDirection, lightColor, ambientSky, ambientEquator, ambientGround, cameraPosition, shadows,
            shadowMap, shadowTexel, fog, fogColor;
    } _u{};
    GLint _depthLight = -1;
    GLint _skyInverse = -1, _skyCamera = -1, _skyTop = -1, _skyHorizon = -1, _skyGround = -1;
    GLint _partViewProjection = -1, _partTexture = -1, _partTint = -1, _partCamera = -1, _partFog = -1,
          _partFogColor = -1;
    GLuint _emptyVao = 0;
    GLuint _shadowFbo = 0, _shadowTexture = 0;
    GLuint _particleVao = 0, _particleVbo = 0, _particleEbo = 0, _particleTexture = 0;
    std::size_t _particleCapacity = 0;
    std::vector<Draw> _opaque, _transparent, _casters;
    std::vector<float> _particleVertices;
    std::vector<float> _instanceData;
    GLuint _instanceVbo = 0;
    SceneStats _stats;
};

}  // namespace engine::gl
