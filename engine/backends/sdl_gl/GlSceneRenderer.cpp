/*
 * Draws the 3D world for each camera in order of depth. For one camera, RenderCamera fills a Frame
 * with matrices, light, fog and sky colours, Collect sorts the visible meshes into opaque,
 * transparent and shadow-casting lists, and the passes then run: shadow map, clear or sky, opaque,
 * transparent, particles. Mesh passes upload one list of per-instance data and then draw runs of
 * equal neighbours from it, so a list must not be reordered between the two steps. The lists,
 * buffers and counters are members reused from camera to camera.
 */
#include "engine/backends/sdl_gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backends/sdl_gl/GlResourceCache.h"
#include "engine/backends/sdl_gl/GlShaders.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::gl {

namespace {

// make_mat4 reads the 16 floats column by column, so the matrix data has to be laid out that way.
glm::mat4 ToGlm(const Matrix4x4& m) {
    return glm::make_mat4(m.Data());
}
glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// The object's full local-to-world matrix, parents included (TRS per level, so rotated parents
// with non-uniform scale come out right too).
glm::mat4 LocalToWorld(const Transform* t) {
    // Walks from the object up to the root and multiplies each parent in from the left, so the
    // local transform acts first. A null transform gives the identity.
    glm::mat4 m(1.f);
    for (; t; t = t->Parent())
        m = ToGlm(Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale())) * m;
    return m;
}

void SetColor(GLint location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

// The six planes of a view-projection's frustum (inside: dot(plane, (p, 1)) >= 0).
struct Frustum {
    glm::vec4 planes[6];
    // After the transpose, t[i] is row i of the matrix. A point is inside when -w <= x <= w, and
    // likewise for y and z, which gives row 3 plus or minus rows 0, 1 and 2. The planes are not
    // normalised; only the sign of the result is used.
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    // Reach is how far the box extends along the plane's normal. For the plane x >= -10, a box
    // centred at x = -12 with half-width 3 gives -12 + 10 + 3 = 1 and touches; with half-width 1
    // it gives -1 and is out. A box near a frustum corner may pass although it lies outside, which
    // costs a draw but loses nothing.
    bool Touches(const glm::vec3& centre, const glm::vec3& extents) const {
        for (const glm::vec4& p : planes) {
            float reach = glm::dot(extents, glm::abs(glm::vec3(p)));
            if (glm::dot(glm::vec3(p), centre) + p.w + reach < 0.f) return false;
        }
        return true;
    }
};

}  // namespace

// What the passes need to know about one camera. RenderCamera fills it before Collect runs, and
// the passes only read it.
struct GlSceneRenderer::Frame {
    glm::mat4 view, projection, viewProjection, lightViewProjection{1.f};
    glm::vec3 eye, right, up;
    float cullDistance = 0.f;  // beyond it everything is fog; 0 when there is no fog
    bool shadows = false;
    // Without a directional light these defaults stay: a downward direction and a black light,
    // leaving only ambient light.
    glm::vec3 lightDirection{0.f, -1.f, 0.f};
    glm::vec3 lightColor{0.f};
    glm::vec3 skyTop, skyHorizon, skyGround;
    // Holds on or off as 1 or 0, then start and end distance; the last component is unused.
    glm::vec4 fog{0.f};
    glm::vec3 fogColor{0.f};
    glm::vec3 ambientSky, ambientEquator, ambientGround;
};

GlSceneRenderer::GlSceneRenderer(GlResourceCache& cache) : _cache(cache) {}

// The GL context that made these objects must still be current.
GlSceneRenderer::~GlSceneRenderer() {
    GLuint vaos[] = {_emptyVao, _particleVao};
    glDeleteVertexArrays(2, vaos);
    GLuint buffers[] = {_particleVbo, _particleEbo, _instanceVbo};
    glDeleteBuffers(3, buffers);
    GLuint textures[] = {_shadowTexture, _particleTexture};
    glDeleteTextures(2, textures);
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
}

// Stops at the first program that fails, with its message in the error string. Drawing needs this
// to have returned true.
bool GlSceneRenderer::Init(bool gles, std::string& error) {
    if (!_surface.Build(shaders::SURFACE_VS, shaders::SURFACE_FS, gles, error) ||
        !_depth.Build(shaders::DEPTH_VS, shaders::DEPTH_FS, gles, error) ||
        !_sky.Build(shaders::SKY_VS, shaders::SKY_FS, gles, error) ||
        !_particle.Build(shaders::PARTICLE_VS, shaders::PARTICLE_FS, gles, error))
        return false;
    GlProgram& s = _surface;
    // Filled by position, so this order must match the order in which the struct declares its
    // members. A location of -1 is harmless: GL ignores writes to it.
    _u = {s.Uniform("uViewProjection"), s.Uniform("uLightViewProjection"),
          s.Uniform("uColor"),          s.Uniform("uEmission"),
          s.Uniform("uGlossiness"),     s.Uniform("uLit"),
          s.Uniform("uHasTexture"),     s.Uniform("uTexture"),
          s.Uniform("uLightDirection"), s.Uniform("uLightColor"),
          s.Uniform("uAmbientSky"),     s.Uniform("uAmbientEquator"),
          s.Uniform("uAmbientGround"),  s.Uniform("uCameraPosition"),
          s.Uniform("uShadows"),        s.Uniform("uShadowMap"),
          s.Uniform("uShadowTexel"),    s.Uniform("uFog"),
          s.Uniform("uFogColor")};
    _depthLight = _depth.Uniform("uLightViewProjection");
    _skyInverse = _sky.Uniform("uInverseViewProjection");
    _skyCamera = _sky.Uniform("uCameraPosition");
    _skyTop = _sky.Uniform("uTop");
    _skyHorizon = _sky.Uniform("uHorizon");
    _skyGround = _sky.Uniform("uGround");
    _partViewProjection = _particle.Uniform("uViewProjection");
    _partTexture = _particle.Uniform("uTexture");
    _partTint = _particle.Uniform("uTint");
    _partCamera = _particle.Uniform("uCameraPosition");
    _partFog = _particle.Uniform("uFog");
    _partFogColor = _particle.Uniform("uFogColor");

    // Uniforms are written to the program in use. These three never change, so they are set once:
    // the material texture on unit 0, the shadow map on unit 1, and the size of one shadow texel.
    _surface.Use();
    glUniform1i(_u.texture, 0);
    glUniform1i(_u.shadowMap, 1);
    glUniform1f(_u.shadowTexel, 1.f / SHADOW_SIZE);

    // The sky triangle reads no vertex buffer, yet a core profile still wants a vertex array
    // bound.
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceVbo);

    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // 16 bits resolve the light's 119-unit depth range in steps of 2 mm, far finer than the bias.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SHADOW_SIZE, SHADOW_SIZE, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling compares a reference depth with the stored one and returns the result, 1 when the
    // reference is not farther. With linear filtering the driver can blend neighbouring results,
    // which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // The framebuffer has depth only. Without switching colour output and reading off, desktop GL
    // may report it as incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleVbo);
    glGenBuffers(1, &_particleEbo);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _particleEbo);
    // Each corner is 3 position, 2 uv and 4 colour floats, 36 bytes, with uv at byte 12 and colour
    // at byte 20. The locations match the mesh layout; 1, the normal, is left out.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

GLuint GlSceneRenderer::ParticleTexture() {
    if (_particleTexture) return _particleTexture;
    // A soft round dot: particles without a texture of their own read as glowing specks.
    constexpr int N = 64;
    std::vector<std::uint8_t> pixels(N * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Maps pixel centres to the range -1 to 1: x = 0 gives -0.984 and x = 63 gives 0.984,
            // so the dot is symmetric.
            float dx = (static_cast<float>(x) + 0.5f) / N * 2.f - 1.f;
            float dy = (static_cast<float>(y) + 0.5f) / N * 2.f - 1.f;
            float d = std::sqrt(dx * dx + dy * dy);
            // Alpha falls from the centre to zero at the rim; corners lie farther than 1 away and
            // clamp to 0. The cubic then eases both ends: 0.25 becomes 0.156 while 0.5 stays 0.5.
            float a = std::clamp(1.f - d, 0.f, 1.f);
            a = a * a * (3.f - 2.f * a);
            std::uint8_t* p = &pixels[static_cast<size_t>((y * N + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.f);
        }
    glGenTextures(1, &_particleTexture);
    glBindTexture(GL_TEXTURE_2D, _particleTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, N, N, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return _particleTexture;
}

// Counters start afresh here and add up over all cameras. Cameras of equal depth keep their listed
// order, and later ones draw over earlier ones.
void GlSceneRenderer::Render(int width, int height, GLuint framebuffer) {
    _stats = {};
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // Without a camera nothing else would clear the target, and the previous picture would show
    // through.
    if (cameras.empty()) {
        glClearColor(0.19f, 0.3f, 0.47f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const Camera* camera : cameras) RenderCamera(*camera, width, height, framebuffer);
}

// Needs the matrices, eye, shadow flag and cull distance of the frame to be set already. Pointers
// in the lists are borrowed and meant for this camera's passes only.
void GlSceneRenderer::Collect(const Frame& f) {
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
    const Frustum view(f.viewProjection);
    const Frustum light(f.lightViewProjection);
    for (Renderer* r : Engine::Get().Service<RenderService>().Renderers()) {
        if (!r->As<MeshRenderer>()) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
        // Renderers with no mesh or an empty one are left out of the counters as well.
        if (!mesh || mesh->VertexCount() == 0) continue;
        const auto& materials = r->SharedMaterials();
        glm::mat4 model = LocalToWorld(r->transform());
        glm::vec3 centre = glm::vec3(model * glm::vec4(ToGlm(mesh->GetBounds().center), 1.f));
        glm::vec3 local = ToGlm(mesh->GetBounds().extents);
        // Builds an axis-aligned world box around the turned and scaled local one by summing the
        // absolute axes. Half-sizes (2, 1, 1) turned 90 degrees about y become (1, 1, 2); turned
        // 45 degrees, x grows to 2.12.
        glm::mat3 axes(model);
        glm::vec3 extents =
            glm::abs(axes[0]) * local.x + glm::abs(axes[1]) * local.y + glm::abs(axes[2]) * local.z;
        float distance = glm::length(centre - f.eye);
        ++_stats.meshes;
        // Outside the view nothing shows, and wholly past the fog's end it would be fog on fog;
        // it may still cast a shadow into view when it lies in the shadow map's box.
        const float nearest = distance - glm::length(extents);
        // The box's half-diagonal is taken off the distance, so an object goes only when all of it
        // is past the fog. With the fog ending at 100 and a half-diagonal of 5, a centre at 103
        // stays and one at 106 goes.
        const bool seen =
            view.Touches(centre, extents) && !(f.cullDistance > 0.f && nearest > f.cullDistance);
        const bool casts = f.shadows && light.Touches(centre, extents);
        // Counts whole renderers hidden from the camera, including those kept as shadow casters.
        if (!seen) ++_stats.culled;
        if (!seen && !casts) continue;
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            // A renderer with fewer materials than sub-meshes leaves the rest undrawn, as the
            // editor would; an empty slot is drawn with the default look.
            if (!materials.empty() && s >= static_cast<int>(materials.size())) break;
            const Material* material = materials.empty() ? nullptr : materials[static_cast<size_t>(s)].get();
            bool transparent = material && material->IsTransparent();
            Draw d{mesh, material, s, model, distance, centre, extents, r->ReceiveShadows()};
            // Transparent parts cast no shadow. One opaque sub-mesh can be in both the caster and
            // the opaque list.
            if (casts && !transparent) _casters.push_back(d);
            if (seen) (transparent ? _transparent : _opaque).push_back(d);
        }
    }
    // Farthest first, because blending depends on what is already behind. The distance is to the
    // box's centre, so large or interlocking objects are ordered only roughly.
    std::stable_sort(_transparent.begin(), _transparent.end(),
                     [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
    // Opaque order is free: grouping by material and mesh turns repeats into instanced draws.
    std::stable_sort(_opaque.begin(), _opaque.end(), [](const Draw& a, const Draw& b) {
        // DrawSurfaces joins only neighbours that agree on all four of these keys. Pointer order
        // has no meaning of its own; it just brings equal entries together.
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.subMesh < b.subMesh;
    });
}

void GlSceneRenderer::RenderCamera(const Camera& camera, int width, int height, GLuint framebuffer) {
    Frame f;
    const Transform* ct = camera.transform();
    // Height must not be zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    f.view = ToGlm(camera.ViewMatrix());
    f.projection =
        ToGlm(camera.Orthographic() ? Matrix4x4::Orthographic(camera.OrthographicSize(), aspect,
                                                              camera.NearClipPlane(), camera.FarClipPlane())
                                    : Matrix4x4::Perspective(camera.FieldOfView(), aspect,
                                                             camera.NearClipPlane(), camera.FarClipPlane()));
    f.viewProjection = f.projection * f.view;
    f.eye = ToGlm(ct->Position());
    f.right = ToGlm(ct->Right());
    f.up = ToGlm(ct->Up());

    const RenderSettingsData& settings = RenderSettings::Data();
    // Ambient light is sampled for normals facing up, sideways and down.
    f.ambientSky = Rgb(RenderSettings::AmbientFor(1.f));
    f.ambientEquator = Rgb(RenderSettings::AmbientFor(0.f));
    f.ambientGround = Rgb(RenderSettings::AmbientFor(-1.f));
    f.fog = {settings.fog ? 1.f : 0.f, settings.fogStart, settings.fogEnd, 0.f};
    f.fogColor = Rgb(settings.fogColor);
    Color background = camera.BackgroundColor();
    f.skyTop = Rgb(background);
    // With fog, the horizon takes the fog's colour so that distant geometry melts into the sky.
    // Without it, the background moves 45% towards white: a channel of 0.2 becomes 0.56, and the
    // ground below 0.448.
    f.skyHorizon = settings.fog ? f.fogColor : Rgb(Color::Lerp(background, Color::White(), 0.45f));
    f.skyGround = f.skyHorizon * 0.8f;

    // The first active directional light is the sun; further ones are ignored.
    const Light* sun = nullptr;
    for (Light* l : Engine::Get().Service<RenderService>().Lights())
        if (l->GetType() == LightType::Directional && l->IsActiveAndEnabled()) {
            sun = l;
            break;
        }
    if (sun) {
        f.lightDirection = glm::normalize(ToGlm(sun->Direction()));
        f.lightColor = Rgb(sun->Color()) * sun->Intensity();
    }

    if (sun) {
        // The map covers a square around the point a little ahead of the camera, where the play is.
        glm::vec3 focus = f.eye + ToGlm(ct->Forward()) * (SHADOW_EXTENT * 0.75f);
        // Looking along the up vector gives no usable sideways axis, so a light within about 8
        // degrees of vertical uses z as up instead.
        glm::vec3 up =
            std::fabs(f.lightDirection.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
        // The light's eye sits 50 units before the focus. With planes at 1 and 120, the map
        // reaches from 49 units before the focus to 70 beyond it.
        glm::mat4 lightView = glm::lookAtLH(focus - f.lightDirection * 50.f, focus, up);
        glm::mat4 lightProjection =
            glm::orthoLH_NO(-SHADOW_EXTENT, SHADOW_EXTENT, -SHADOW_EXTENT, SHADOW_EXTENT, 1.f, 120.f);
        glm::mat4 vp = lightProjection * lightView;
        // Snap to whole texels so the shadow edges hold still while the camera glides.
        glm::vec4 origin = vp * glm::vec4(0.f, 0.f, 0.f, 1.f) * (SHADOW_SIZE * 0.5f);
        // Measures where the world origin falls in the map, in texels, and moves it to the nearest
        // whole one. At 310.3 the shift is -0.3 texel, converted back to clip units, where the map
        // is 2 wide.
        glm::vec2 offset = (glm::round(glm::vec2(origin)) - glm::vec2(origin)) * (2.f / SHADOW_SIZE);
        // The projection is orthographic, so w stays 1 and adding to its translation column moves
        // the whole map evenly. The combined matrix has to be multiplied again afterwards.
        lightProjection[3][0] += offset.x;
        lightProjection[3][1] += offset.y;
        f.lightViewProjection = lightProjection * lightView;
        f.shadows = true;
    }
    f.cullDistance = settings.fog ? settings.fogEnd : 0.f;
    Collect(f);
    if (f.shadows && !_casters.empty()) ShadowPass(f);

    // The shadow pass leaves its own framebuffer and viewport bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    // glClear obeys both the depth mask and the scissor box, so leftovers from the UI or an
    // earlier pass could leave parts uncleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    // The sky covers every pixel, so only depth is cleared before it. Clearing depth alone keeps
    // the colours of earlier cameras and lets this one draw on top of them.
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(f);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(background.r, background.g, background.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    // Opaque surfaces fill the depth buffer first; transparent ones and particles are then tested
    // against it without writing to it.
    DrawSurfaces(f, _opaque, false);
    DrawSurfaces(f, _transparent, true);
    DrawParticles(f);
}

void GlSceneRenderer::ShadowPass(const Frame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, SHADOW_SIZE, SHADOW_SIZE);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces cast: open meshes (planes, glyph caps) would otherwise let light through.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more so on steep slopes, so that surfaces do
    // not shade themselves through rounding.
    glPolygonOffset(1.5f, 3.f);
    _depth.Use();
    glUniformMatrix4fv(_depthLight, 1, GL_FALSE, glm::value_ptr(f.lightViewProjection));
    // Casters that share a mesh go out as one instanced draw; their materials do not matter here.
    std::stable_sort(_casters.begin(), _casters.end(), [](const Draw& a, const Draw& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.subMesh < b.subMesh;
    });
    // Must follow the sort, because DrawInstances finds its data by position in the list.
    UploadInstances(_casters);
    for (size_t i = 0; i < _casters.size();) {
        size_t end = i + 1;
        // Casters A, A, B give one draw of two instances from 0 and one draw of a single instance
        // from 2.
        while (end < _casters.size() && _casters[end].mesh == _casters[i].mesh &&
               _casters[end].subMesh == _casters[i].subMesh)
            ++end;
        DrawInstances(_casters[i], i, end - i);
        i = end;
    }
    // Left on, the offset would shift the depth of the surfaces drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Writes 25 floats per draw, 16 for the model matrix and 9 for the normal matrix; INSTANCE_FLOATS
// has to agree. The buffer's content is replaced, so a list must be drawn before the next one is
// uploaded.
void GlSceneRenderer::UploadInstances(const std::vector<Draw>& draws) {
    _instanceData.clear();
    _instanceData.reserve(draws.size() * INSTANCE_FLOATS);
    for (const Draw& d : draws) {
        const float* m = glm::value_ptr(d.model);
        _instanceData.insert(_instanceData.end(), m, m + 16);
        // The inverse transpose keeps normals upright on stretched surfaces: with a scale of (2,
        // 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        const float* n = glm::value_ptr(normalMatrix);
        _instanceData.insert(_instanceData.end(), n, n + 9);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceData.size() * sizeof(float)),
                 _instanceData.data(), GL_STREAM_DRAW);
}

// Draws count copies of one sub-mesh, starting at entry first of the list uploaded last.
void GlSceneRenderer::DrawInstances(const Draw& d, size_t first, size_t count) {
    // This may upload the mesh, which changes the bound vertex array and buffer, so both are bound
    // afterwards.
    const GpuMesh& gpu = _cache.Mesh(*d.mesh);
    const auto& range = gpu.subMeshes[static_cast<size_t>(d.subMesh)];
    if (range.count == 0) return;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const GLsizei stride = INSTANCE_FLOATS * sizeof(float);
    // GL 3.3 and ES 3.0 have no draw call with a starting instance, so the attribute pointers are
    // moved to the first entry instead.
    const std::size_t base = first * INSTANCE_FLOATS * sizeof(float);
    // A matrix attribute takes one location per column: 4 to 7 hold the model's columns at floats
    // 0, 4, 8 and 12, and 8 to 10 the normal matrix's at 16, 19 and 22. For first = 2 and k = 5
    // the offset is (50 + 19) * 4 = 276 bytes.
    for (GLuint k = 0; k < 7; ++k) {
        const GLuint location = 4 + k;
        const std::size_t offset = base + (k < 4 ? k * 4 : 16 + (k - 4) * 3) * sizeof(float);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, k < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.offset), static_cast<GLsizei>(count));
    ++_stats.drawCalls;
}

// Runs before the surfaces and leaves depth untouched, so everything drawn later covers it.
void GlSceneRenderer::DrawSky(const Frame& f) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    _sky.Use();
    // Leads from clip space back into the world, which lets a screen position be turned into a
    // view direction.
    glm::mat4 inverse = glm::inverse(f.viewProjection);
    glUniformMatrix4fv(_skyInverse, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_skyCamera, 1, glm::value_ptr(f.eye));
    glUniform3fv(_skyTop, 1, glm::value_ptr(f.skyTop));
    glUniform3fv(_skyHorizon, 1, glm::value_ptr(f.skyHorizon));
    glUniform3fv(_skyGround, 1, glm::value_ptr(f.skyGround));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glDepthMask(GL_TRUE);
}

// Takes either list in its sorted order and never reorders it, so transparent draws stay back to
// front.
void GlSceneRenderer::DrawSurfaces(const Frame& f, const std::vector<Draw>& draws, bool transparent) {
    if (draws.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind clockwise seen from outside (left-handed world, no mirroring projection).
    glFrontFace(GL_CW);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha uses a factor of one so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Otherwise a near pane could hide a surface behind it that is drawn later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    _surface.Use();
    glUniformMatrix4fv(_u.viewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniformMatrix4fv(_u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(f.lightViewProjection));
    glUniform3fv(_u.lightDirection, 1, glm::value_ptr(f.lightDirection));
    glUniform3fv(_u.lightColor, 1, glm::value_ptr(f.lightColor));
    glUniform3fv(_u.ambientSky, 1, glm::value_ptr(f.ambientSky));
    glUniform3fv(_u.ambientEquator, 1, glm::value_ptr(f.ambientEquator));
    glUniform3fv(_u.ambientGround, 1, glm::value_ptr(f.ambientGround));
    glUniform3fv(_u.cameraPosition, 1, glm::value_ptr(f.eye));
    glUniform1i(_u.shadows, f.shadows ? 1 : 0);
    glUniform4fv(_u.fog, 1, glm::value_ptr(f.fog));
    glUniform3fv(_u.fogColor, 1, glm::value_ptr(f.fogColor));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // Unit 0 must be active again before the loop: a texture upload in the cache binds to the
    // active unit and would displace the shadow map.
    glActiveTexture(GL_TEXTURE0);

    UploadInstances(draws);
    const Material* lastMaterial = nullptr;
    // Null is a valid material here, so comparing with lastMaterial alone would skip the set-up
    // when the first draw has none.
    bool first = true;
    for (size_t i = 0; i < draws.size();) {
        const Draw& d = draws[i];
        size_t end = i + 1;
        while (end < draws.size() && draws[end].mesh == d.mesh && draws[end].subMesh == d.subMesh &&
               draws[end].material == d.material && draws[end].receiveShadows == d.receiveShadows)
            ++end;
        // Set for each run, since receiving shadows belongs to the renderer and can differ under
        // one material.
        glUniform1i(_u.shadows, f.shadows && d.receiveShadows ? 1 : 0);
        if (first || d.material != lastMaterial) {
            first = false;
            lastMaterial = d.material;
            const Material* m = d.material;
            SetColor(_u.color, m ? m->Color() : Color::White());
            Color e = m ? m->GetColor("_EmissionColor") : Color::Black();
            glUniform3f(_u.emission, e.r, e.g, e.b);
            glUniform1f(_u.glossiness, m ? m->GetFloat("_Glossiness") : 0.5f);
            // A missing material or shader counts as lit.
            glUniform1i(_u.lit, !m || !m->GetShader() || m->GetShader()->IsLit() ? 1 : 0);
            Texture2D* texture = m ? m->MainTexture().get() : nullptr;
            glUniform1i(_u.hasTexture, texture ? 1 : 0);
            // The cache call finishes any upload before the outer bind happens. Untextured draws
            // get the white texture, so the sampler has something valid bound.
            glBindTexture(GL_TEXTURE_2D, texture ? _cache.Texture(*texture) : _cache.White());
        }
        DrawInstances(d, i, end - i);
        i = end;
    }
    glDepthMask(GL_TRUE);
}

// Builds camera-facing quads on the CPU and issues one draw per system. Neither the systems nor
// the particles within one are sorted by distance.
void GlSceneRenderer::DrawParticles(const Frame& f) {
    std::vector<ParticleSystem*> systems = Engine::Get().Service<RenderService>().ParticleSystems();
    if (systems.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _particle.Use();
    glUniformMatrix4fv(_partViewProjection, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniform3fv(_partCamera, 1, glm::value_ptr(f.eye));
    glUniform4fv(_partFog, 1, glm::value_ptr(f.fog));
    glUniform3fv(_partFogColor, 1, glm::value_ptr(f.fogColor));
    glUniform1i(_partTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // Bound first because the index buffer binding belongs to the vertex array; the index upload
    // below goes through it.
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _particleEbo);
    for (ParticleSystem* system : systems) {
        if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0) continue;
        auto* renderer = system->GetComponent<ParticleSystemRenderer>();
        // A system without a renderer component is still drawn, with the default dot and a white
        // tint; only a disabled one is skipped.
        if (renderer && !renderer->Enabled()) continue;
        const Material* material = renderer ? renderer->SharedMaterial().get() : nullptr;
        _particleVertices.clear();
        for (const Particle& p : system->Particles()) {
            glm::vec3 c = ToGlm(system->WorldPosition(p));
            float h = p.size * 0.5f;
            glm::vec3 r = f.right * h, u = f.up * h;
            // The corners run bottom left, top left, top right, bottom right along the camera's
            // axes; the index pattern and the uvs rely on this order.
            const glm::vec3 corners[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
            const float uvs[4][2] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
            for (int k = 0; k < 4; ++k)
                _particleVertices.insert(_particleVertices.end(),
                                         {corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1],
                                          p.color.r, p.color.g, p.color.b, p.color.a});
        }
        const std::size_t quads = static_cast<std::size_t>(system->ParticleCount());
        // The index pattern is the same for any system, so the buffer is rebuilt only to grow, at
        // least doubling. With room for 100 quads, a need for 130 makes it 200.
        if (quads > _particleCapacity) {
            _particleCapacity = std::max<std::size_t>(quads, _particleCapacity * 2);
            std::vector<std::uint32_t> indices;
            indices.reserve(_particleCapacity * 6);
            // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and
            // 4, 6, 7.
            for (std::uint32_t q = 0; q < _particleCapacity; ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                         GL_STATIC_DRAW);
        }
        // Replaces the previous system's vertices, which is why each system is drawn before the
        // next is built.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particleVertices.size() * sizeof(float)),
                     _particleVertices.data(), GL_STREAM_DRAW);
        Color tint = Color::White();
        if (material) {
            Color a = material->GetColor("_TintColor"), b = material->Color();
            // Without the property the looked-up colour is dropped for white, so the product below
            // is just the material's colour.
            if (!material->HasProperty("_TintColor")) a = Color::White();
            tint = {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
        }
        SetColor(_partTint, tint);
        Texture2D* texture = material ? material->MainTexture().get() : nullptr;
        glBindTexture(GL_TEXTURE_2D, texture ? _cache.Texture(*texture) : ParticleTexture());
        // Uses only the first part of the index buffer, six indices per quad, however large it has
        // grown.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++_stats.drawCalls;
        _stats.particles += static_cast<int>(quads);
    }
    // Unbinding keeps later index buffer bindings from being recorded in the particle vertex
    // array.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
