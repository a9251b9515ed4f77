/*
 * Supplies the GLSL text for the GPU programs, as vertex and fragment sources whose outputs and
 * inputs must match by name and type. None has a #version or precision line, so those have to go
 * in front at compile time. Vertex data uses shared slots: 0 position, 1 normal, 2 texture
 * coordinate, 3 colour, 4 to 10 instance matrices. The depth pair must run before the surface
 * pair, which compares against its map. Sky and smoothing read no vertex data: vertex numbers 0, 1
 * and 2 become (-1,-1), (3,-1) and (-1,3), one triangle that covers the screen.
 */
#include "engine/backends/sdl_gl/GlShaders.h"

namespace engine::gl::shaders {

// The mat4 and mat3 constructors take columns, so the instance data must be column-major, with the
// translation in iModel3. The 16 + 9 floats are the 25 of INSTANCE_FLOATS. Normals need their own
// matrix because the model matrix would tilt them under uneven scale: with x stretched by 2, a
// normal's x has to be halved, not doubled. vNormal leaves here at whatever length results, and
// SURFACE_FS normalizes it after interpolation. vWorld stays in world space because the shadow
// lookup, the highlight and the fog distance start from it.
const char* const SURFACE_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix's columns, then the normal matrix's.
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Lambert plus a Blinn highlight from one directional light, trilight ambient by the normal's
// height, a 3x3 PCF shadow, then linear distance fog towards the sky's horizon colour.
const char* const SURFACE_FS = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform mat4 uLightViewProjection;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGlossiness;
uniform int uLit;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec4 uFog;  // x on, y start, z end
uniform vec3 uFogColor;
out vec4 fragColor;

float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    // Worked out per pixel rather than passed from the vertex: a software rasteriser pays for
    // every varying on every triangle.
    vec4 light = uLightViewProjection * vec4(vWorld, 1.0);
    vec3 p = light.xyz / light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, -uLightDirection), 0.0);
    p.z -= 0.0015 + 0.004 * slope;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z));
    return sum / 9.0;
}

void main() {
    vec4 base = uColor * vColor;
    if (uHasTexture != 0) base *= texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                                  : mix(uAmbientEquator, uAmbientGround, -n.y);
        vec3 toLight = -uLightDirection;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 halfway = normalize(toLight + toEye);
        float power = exp2(10.0 * uGlossiness + 1.0);
        float specular = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), power) * uGlossiness * 0.5 : 0.0;
        float lit = Shadow(n);
        rgb = rgb * (ambient + uLightColor * diffuse * lit) + uLightColor * specular * lit;
    }
    rgb += uEmission;
    if (uFog.x > 0.5) {
        float d = distance(uCameraPosition, vWorld);
        float f = clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Position and model columns sit at the same locations as in SURFACE_VS, so one mesh and instance
// layout can feed both programs; the normal matrix in slots 8 to 10 is simply not read.
// uLightViewProjection has to be the matrix SURFACE_FS gets under that name, or its lookups land
// on the wrong texels. Depth is stored without an offset: the bias against self-shadowing is
// subtracted at lookup, from 0.0015 where a surface faces the light to 0.0055 where it is edge-on.
const char* const DEPTH_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0); }
)";

// The result that matters is the depth written by the rasteriser, which SURFACE_FS compares
// against through a sampler2DShadow; the white is only a placeholder output. GLSL ES programs need
// a fragment stage to link, so this one exists even with nothing to compute. It reads no texture
// or alpha and discards nothing, so a caster throws the shadow of its whole geometry, including
// parts a texture would show as see-through.
const char* const DEPTH_FS = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the screen; each pixel looks up its view ray's height to pick the colour.
const char* const SKY_VS = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is unprojected to the far plane and the camera position subtracted, which gives its
// view ray; the division by w is needed because the inverse projection leaves w different from 1.
// Both branches give uHorizon at dir.y = 0, so there is no seam. Upwards the 0.6 power leaves the
// horizon colour quickly: dir.y = 0.5 is already about 0.66 of the way to uTop. Downwards uGround
// is reached in full at dir.y = -0.25. The matrix must be the inverse of the one the meshes are
// drawn with, or the horizon drifts against them.
const char* const SKY_FS = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uGround, clamp(-dir.y * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Corners arrive in world space and no model matrix is applied, so the quads must be turned
// towards the camera before upload, and corners built for one camera do not face another. The same
// position goes on as vWorld to measure fog distance.
const char* const PARTICLE_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Particles take no light or shadow: the colour is vertex colour times tint times texture. The fog
// formula repeats the one in SURFACE_FS, and the two must change together or a particle and a mesh
// at the same distance would fade differently. With start 10 and end 50, a distance of 30 gives
// 0.5. The 0.001 floor avoids a division by zero when start equals end, which then acts as a sharp
// cut. Fog changes rgb only, so alpha keeps the particle's shape.
const char* const PARTICLE_FS = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uTint * texture(uTexture, vUv);
    if (uFog.x > 0.5) {
        float d = distance(uCameraPosition, vWorld);
        float f = clamp((d - uFog.y) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

// One triangle over the screen that reads the 3D picture texel for texel.
const char* const SMOOTH_VS = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Edge smoothing after the picture is drawn, instead of multisampling. A pixel whose neighbours
// differ enough in brightness lies on an edge: the edge is taken as horizontal or vertical by where
// the brightness changes most, followed along both ways until the contrast across it ends, and the
// pixel is blended with its neighbour across the edge by how far it sits from the edge's nearer end
// (a stair step becomes a ramp). Lone bright or dark pixels are blended by how much they stand out.
// Flat areas keep their pixel untouched.
const char* const SMOOTH_FS = R"(
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float LumaAt(vec2 uv) { return Luma(texture(uPicture, uv).rgb); }
#define LUMA_OFF(x, y) Luma(textureOffset(uPicture, vUv, ivec2(x, y)).rgb)
const float STEPS[6] = float[6](1.0, 1.5, 2.0, 2.0, 4.0, 12.0);
void main() {
    vec3 m = texture(uPicture, vUv).rgb;
    float lumaM = Luma(m);
    float lumaN = LUMA_OFF(0, 1), lumaS = LUMA_OFF(0, -1);
    float lumaE = LUMA_OFF(1, 0), lumaW = LUMA_OFF(-1, 0);
    float hi = max(max(max(lumaN, lumaS), max(lumaE, lumaW)), lumaM);
    float lo = min(min(min(lumaN, lumaS), min(lumaE, lumaW)), lumaM);
    float range = hi - lo;
    if (range < max(0.0625, hi * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    float lumaNw = LUMA_OFF(-1, 1), lumaNe = LUMA_OFF(1, 1);
    float lumaSw = LUMA_OFF(-1, -1), lumaSe = LUMA_OFF(1, -1);
    // Second differences across rows (a horizontal edge) and across columns (a vertical one).
    float acrossRows = abs(lumaNw + lumaSw - 2.0 * lumaW) + 2.0 * abs(lumaN + lumaS - 2.0 * lumaM) +
                       abs(lumaNe + lumaSe - 2.0 * lumaE);
    float acrossColumns = abs(lumaNw + lumaNe - 2.0 * lumaN) + 2.0 * abs(lumaW + lumaE - 2.0 * lumaM) +
                          abs(lumaSw + lumaSe - 2.0 * lumaS);
    bool horizontal = acrossRows >= acrossColumns;
    float average = (2.0 * (lumaN + lumaS + lumaE + lumaW) + lumaNw + lumaNe + lumaSw + lumaSe) / 12.0;
    // The two neighbours across the edge, below/left and above/right; the edge lies on the side
    // that differs more.
    float lumaNeg = horizontal ? lumaS : lumaW;
    float lumaPos = horizontal ? lumaN : lumaE;
    float texelAcross = horizontal ? uTexel.y : uTexel.x;
    bool towardsNeg = abs(lumaNeg - lumaM) >= abs(lumaPos - lumaM);
    float stepAcross = towardsNeg ? -texelAcross : texelAcross;
    float gradient = max(abs(lumaNeg - lumaM), abs(lumaPos - lumaM));
    float lumaEdge = 0.5 * (lumaM + (towardsNeg ? lumaNeg : lumaPos));
    // Walk along the edge, on the line between this pixel and the one across it.
    vec2 along = horizontal ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    vec2 onEdge = vUv + (horizontal ? vec2(0.0, 0.5 * stepAcross) : vec2(0.5 * stepAcross, 0.0));
    vec2 posNeg = onEdge, posPos = onEdge;
    float endNeg = 0.0, endPos = 0.0;
    bool doneNeg = false, donePos = false;
    float threshold = gradient * 0.25;
    for (int i = 0; i < 6; ++i) {
        if (!doneNeg) {
            posNeg -= along * STEPS[i];
            endNeg = LumaAt(posNeg) - lumaEdge;
            doneNeg = abs(endNeg) >= threshold;
        }
        if (!donePos) {
            posPos += along * STEPS[i];
            endPos = LumaAt(posPos) - lumaEdge;
            donePos = abs(endPos) >= threshold;
        }
        if (doneNeg && donePos) break;
    }
    float distNeg = horizontal ? vUv.x - posNeg.x : vUv.y - posNeg.y;
    float distPos = horizontal ? posPos.x - vUv.x : posPos.y - vUv.y;
    bool nearerNeg = distNeg < distPos;
    // Blend only when the edge's nearer end turns the way that makes this pixel the step's inside.
    bool mInside = lumaM - lumaEdge < 0.0;
    bool good = nearerNeg ? (endNeg < 0.0) != mInside : (endPos < 0.0) != mInside;
    float offset = good ? 0.5 - min(distNeg, distPos) / (distNeg + distPos) : 0.0;
    float lone = clamp(abs(average - lumaM) / range, 0.0, 1.0);
    lone = (-2.0 * lone + 3.0) * lone * lone;
    offset = max(offset, lone * lone * 0.75);
    vec2 uv = vUv + (horizontal ? vec2(0.0, offset * stepAcross) : vec2(offset * stepAcross, 0.0));
    fragColor = vec4(texture(uPicture, uv).rgb, 1.0);
}
)";

// Maps positions given in the units of uScreen to clip space: with uScreen 800 by 600, (0,0) goes
// to (-1,-1), the lower left corner in GL, (400,300) to the centre and (800,600) to the upper
// right, so y grows upwards. uScreen must not be zero in either component. The incoming z is
// dropped and the whole UI lies at one depth, so overlap has to come from draw order.
const char* const UI_VS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Font atlases are single-channel coverage; everything else is RGBA.
const char* const UI_FS = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uCoverage != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace engine::gl::shaders
