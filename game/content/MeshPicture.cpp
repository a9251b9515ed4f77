/*
 * Turns a mesh into a lit picture and a matching flat silhouette on the CPU. Render rotates the
 * vertices and fits them to the square, fills the triangles into a depth and a colour buffer at
 * twice the picture's width and height, then averages each 2 x 2 block into one pixel. The fit
 * needs the bounds of the rotated vertices, so rotation has to come first. Both images take their
 * alpha from the same coverage, so their outlines agree.
 */
#include "game/content/MeshPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace BRELLIX::Content {

using engine::Color;
using engine::Vector3;

namespace {

// 2 x 2 samples per pixel: smooth enough at tile size, and four times cheaper than 4 x 4.
constexpr int SUPERSAMPLE = 2;

// Yaw turns about y first, then pitch about x, so the tilt towards the screen does not depend on
// the yaw. Being a pure rotation it keeps lengths, so it serves normals as well as positions.
Vector3 Rotate(Vector3 v, float yaw, float pitch) {
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const Vector3 r{cy * v.x + sy * v.z, v.y, -sy * v.x + cy * v.z};
    return {r.x, cp * r.y - sp * r.z, sp * r.y + cp * r.z};
}

}  // namespace

MeshPictureResult MeshPicture::Render(const MeshData& mesh, const MeshPictureStyle& style,
                                      const std::string& name) {
    const int big = style.size * SUPERSAMPLE;
    const float yaw = style.yawDegrees * engine::Mathf::Deg2Rad,
                pitch = style.pitchDegrees * engine::Mathf::Deg2Rad;
    // The loop below reads the normal at each position's index, so the mesh needs one normal per
    // position.
    std::vector<Vector3> pos(mesh.positions.size()), nrm(mesh.normals.size());
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i < pos.size(); ++i) {
        pos[i] = Rotate(mesh.positions[i], yaw, pitch);
        nrm[i] = Rotate(mesh.normals[i], yaw, pitch);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], pos[i][k]);
            hi[k] = std::max(hi[k], pos[i][k]);
        }
    }
    // The longer side sets the scale for both axes, which keeps the proportions. At size 128 and
    // fill 0.84, a shape 2 units wide and 1 high gets 0.84 * 256 / 2 = 107.52 samples per unit.
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    const float scale = style.fill * static_cast<float>(big) / extent;
    const float cx = (lo.x + hi.x) * 0.5f, cy = (lo.y + hi.y) * 0.5f;
    // Screen space: x right, y down, depth growing away from the viewer (who looks along +z).
    for (auto& p : pos) {
        p = {(p.x - cx) * scale + static_cast<float>(big) * 0.5f,
             (cy - p.y) * scale + static_cast<float>(big) * 0.5f, p.z};
    }
    // Light travels down, to the right and away from the viewer: the shapes are lit from the upper left.
    const Vector3 light = Vector3{0.45f, -0.6f, 0.65f}.Normalized();
    std::vector<float> depth(static_cast<std::size_t>(big * big), std::numeric_limits<float>::max());
    std::vector<Color> color(static_cast<std::size_t>(big * big), Color::Clear());

    for (std::size_t s = 0; s < mesh.subMeshes.size(); ++s) {
        // Sub-meshes past the end of the colour list reuse its last colour, so the list must hold
        // at least one.
        const Color base = style.subMeshColors[std::min(s, style.subMeshColors.size() - 1)];
        const auto& list = mesh.subMeshes[s];
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const std::uint32_t idx[3] = {list[t], list[t + 1], list[t + 2]};
            const Vector3 a = pos[idx[0]], b = pos[idx[1]], c = pos[idx[2]];
            // Twice the signed area. Its sign follows the winding, and dividing the weights by it
            // cancels that sign, so triangles seen from either side are filled and the depth test
            // hides the farther ones.
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (std::fabs(area) < 1e-9f) continue;
            const float invArea = 1.f / area;
            float shade[3];
            for (int k = 0; k < 3; ++k) {
                // Normals stay in the same y-up space as the light; only the positions were
                // flipped to y down. A face turned away keeps 0.38, one facing the light squarely
                // reaches 1.
                const float diffuse = std::max(0.f, Vector3::Dot(nrm[idx[k]], -light));
                shade[k] = 0.38f + 0.62f * diffuse;
            }
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                    const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) * invArea;
                    const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) * invArea;
                    const float w2 = 1.f - w0 - w1;
                    // A weight of exactly 0 still counts as inside, so samples on an edge shared
                    // by two triangles are not lost. Where both give the same depth, the first one
                    // drawn keeps the sample.
                    if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
                    const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                    const auto at = static_cast<std::size_t>(y * big + x);
                    if (z >= depth[at]) continue;
                    depth[at] = z;
                    const float l = w0 * shade[0] + w1 * shade[1] + w2 * shade[2];
                    color[at] = {base.r * l, base.g * l, base.b * l, 1.f};
                }
            }
        }
    }
    // Box-filter the supersamples down (premultiplied, so edges blend with transparency correctly).
    MeshPictureResult result;
    for (ImageData* img : {&result.picture, &result.silhouette}) {
        img->name = name;
        img->width = img->height = style.size;
        img->rgba.resize(static_cast<std::size_t>(style.size * style.size * 4));
    }
    constexpr float inv = 1.f / (SUPERSAMPLE * SUPERSAMPLE);
    auto byte = [](float v) {
        // Half up, as std::lround rounds here, but without a library call per channel: in double the
        // sum is exact. Anything not a number comes out 0, as before.
        const float c = std::clamp(v, 0.f, 1.f) * 255.f;
        return static_cast<std::uint8_t>(c >= 0.f ? static_cast<int>(static_cast<double>(c) + 0.5) : 0);
    };
    const Color flat = style.silhouetteColor;
    for (int y = 0; y < style.size; ++y) {
        for (int x = 0; x < style.size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SUPERSAMPLE; ++sy) {
                for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
                    const Color& c =
                        color[static_cast<std::size_t>((y * SUPERSAMPLE + sy) * big + x * SUPERSAMPLE + sx)];
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // Taken before `a` is scaled, so colour is averaged over the covered samples alone.
            // With one white sample out of four, the colour stays 255 and alpha becomes 0.25,
            // stored as 64. An uncovered pixel comes out all 0.
            const float un = a > 0.f ? 1.f / a : 0.f;
            a *= inv;
            const auto at = static_cast<std::size_t>((y * style.size + x) * 4);
            std::uint8_t* px = &result.picture.rgba[at];
            px[0] = byte(r * un);
            px[1] = byte(g * un);
            px[2] = byte(b * un);
            px[3] = byte(a);
            // The flat colour is written even where nothing was drawn; the outline lives in the
            // alpha alone.
            std::uint8_t* sil = &result.silhouette.rgba[at];
            sil[0] = byte(flat.r);
            sil[1] = byte(flat.g);
            sil[2] = byte(flat.b);
            sil[3] = byte(a * flat.a);
        }
    }
    return result;
}

}  // namespace BRELLIX::Content
