/*
 * Makes the demo's meshes and textures in code. The mesh functions collect vertices and triangles
 * in a Builder, whose Finish copies them into a Mesh; the submesh numbers keep parts apart so that
 * they can have different materials. RoundedRect and Disc hand Paint a function for the alpha at a
 * point, while Checker writes its coloured pixels itself.
 */
#include "app/DemoMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace app::DemoMeshes {

namespace {

using engine::Vector2;
using engine::Vector3;

// Positions, normals and uvs run in parallel: Add appends to all three and returns the shared
// index. Tri reads positions and normals, so a triangle's vertices must be added before it.
struct Builder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<std::vector<std::uint32_t>> subMeshes;

    std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Winds the triangle clockwise as seen from outside (its normals' side), as the renderer culls.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, size_t sub) {
        if (subMeshes.size() <= sub) subMeshes.resize(sub + 1);
        Vector3 n = normals[a] + normals[b] + normals[c];
        Vector3 face = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        // A negative product means the triangle faces away from its normals, and swapping two
        // corners turns it round. Callers can therefore pass the corners in either order, but the
        // normals must point outwards.
        if (Vector3::Dot(face, n) < 0.f) std::swap(b, c);
        subMeshes[sub].insert(subMeshes[sub].end(), {a, b, c});
    }
    // A rectangle centred at `c` with half extents along u and v; it faces u × v.
    void Quad(Vector3 c, Vector3 u, Vector3 v, Vector2 uvScale, size_t sub) {
        // The order of u and v decides the side: u along z and v along x gives a face looking up.
        // Each quad has four vertices of its own, so its normal stays flat and edges between quads
        // stay sharp.
        Vector3 n = Vector3::Cross(u, v).Normalized();
        std::uint32_t q0 = Add(c - u - v, n, {0.f, 0.f});
        std::uint32_t q1 = Add(c + u - v, n, {uvScale.x, 0.f});
        std::uint32_t q2 = Add(c + u + v, n, {uvScale.x, uvScale.y});
        std::uint32_t q3 = Add(c - u + v, n, {0.f, uvScale.y});
        Tri(q0, q1, q2, sub);
        Tri(q0, q2, q3, sub);
    }
    // `h` holds half extents. The two directions of each face are ordered so that their cross
    // product points out of the box, such as Y × Z for +x and Z × Y for -x.
    void BoxAt(Vector3 c, Vector3 h, size_t sub) {
        const Vector3 X{h.x, 0.f, 0.f}, Y{0.f, h.y, 0.f}, Z{0.f, 0.f, h.z};
        Quad(c + X, Y, Z, {1.f, 1.f}, sub);
        Quad(c - X, Z, Y, {1.f, 1.f}, sub);
        Quad(c + Y, Z, X, {1.f, 1.f}, sub);
        Quad(c - Y, X, Z, {1.f, 1.f}, sub);
        Quad(c + Z, X, Y, {1.f, 1.f}, sub);
        Quad(c - Z, Y, X, {1.f, 1.f}, sub);
    }
    std::shared_ptr<engine::Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<engine::Mesh>(name);
        mesh->SetVertices(positions);
        mesh->SetNormals(normals);
        mesh->SetUv(uvs);
        mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
        for (size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(subMeshes[s], static_cast<int>(s));
        mesh->RecalculateBounds();
        return mesh;
    }
};

// Samples at pixel centres. `alphaAt` may return values outside 0 to 1, which are clamped, so
// shapes can simply return a distance to their edge. The pixels are white so that a tint alone
// sets the colour.
std::shared_ptr<engine::Texture2D> Paint(int w, int h, auto alphaAt) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    std::vector<engine::Color32> pixels(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a =
                std::clamp(alphaAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.f, 1.f);
            pixels[static_cast<size_t>(y * w + x)] = {255, 255, 255,
                                                      static_cast<std::uint8_t>(a * 255.f + 0.5f)};
        }
    texture->SetPixels(pixels);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->Apply();
    return texture;
}

}  // namespace

std::shared_ptr<engine::Mesh> Box(Vector3 size) {
    Builder b;
    b.BoxAt({}, size * 0.5f, 0);
    return b.Finish("Box");
}

// Rows run from the bottom pole to the top one. The last column repeats the first one's positions
// so that u can reach 1 at the seam: 8 rings and 12 segments make 9 × 13 = 117 vertices. Rings and
// segments must be at least 1, as both are divided by.
std::shared_ptr<engine::Mesh> Sphere(float radius, int rings, int segments, int bands) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        float lat = engine::Mathf::PI * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
        for (int s = 0; s <= segments; ++s) {
            float lon = 2.f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            b.Add(n * radius, n,
                  {static_cast<float>(s) / static_cast<float>(segments),
                   static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            auto i = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // Spreads the bands over the rings and alternates two submeshes: with 8 rings and 4
            // bands, rings 0 and 1 go to submesh 0, 2 and 3 to 1, 4 and 5 to 0, 6 and 7 to 1.
            size_t sub = bands > 1 ? static_cast<size_t>((r * bands / rings) % 2) : 0;
            b.Tri(i, i + row, i + row + 1, sub);
            b.Tri(i, i + row + 1, i + 1, sub);
        }
    // With a single ring only submesh 0 is filled; a banded sphere still gets its second one,
    // though empty.
    if (bands > 1 && b.subMeshes.size() < 2) b.subMeshes.resize(2);
    return b.Finish("Sphere");
}

std::shared_ptr<engine::Mesh> Track(float halfWidth, float length) {
    Builder b;
    // The texture repeats every 2 metres both ways: a track 60 long and 6 wide gets 30 by 3
    // repeats.
    b.Quad({0.f, 0.f, length * 0.5f}, {0.f, 0.f, length * 0.5f}, {halfWidth, 0.f, 0.f},
           {length / 2.f, halfWidth}, 0);
    // The lines lie 0.01 above the floor so that the two surfaces do not flicker through each
    // other. They are 1.5 apart, which puts the outer lanes' centres at 2.25, the limit of
    // DemoBall's steering.
    for (float x : {-1.5f, 0.f, 1.5f})
        b.Quad({x, 0.01f, length * 0.5f}, {0.f, 0.f, length * 0.5f}, {0.04f, 0.f, 0.f}, {1.f, 1.f}, 1);
    // Each side wall is 0.3 wide with its inner face on the floor's edge, and reaches from 0.15
    // below the floor to 0.45 above it.
    for (float side : {-1.f, 1.f})
        b.BoxAt({side * (halfWidth + 0.15f), 0.15f, length * 0.5f}, {0.15f, 0.3f, length * 0.5f}, 2);
    return b.Finish("Track");
}

std::shared_ptr<engine::Mesh> Panel(float width, float height) {
    Builder b;
    // Up × right points along -z, so the panel faces a viewer who looks along +z.
    b.Quad({}, {0.f, height * 0.5f, 0.f}, {width * 0.5f, 0.f, 0.f}, {1.f, 1.f}, 0);
    return b.Finish("Panel");
}

std::shared_ptr<engine::Texture2D> Checker(int size, int cells, engine::Color a, engine::Color b) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    std::vector<engine::Color32> pixels(static_cast<size_t>(size * size));
    // At least one pixel, since with more cells than pixels the division would give 0 and the loop
    // would divide by it.
    const int cell = std::max(1, size / cells);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<size_t>(y * size + x)] =
                engine::Color32::From(((x / cell + y / cell) % 2) ? a : b);
    texture->SetPixels(pixels);
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture2D> RoundedRect(int width, int height, float radius) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    return Paint(width, height, [=](float x, float y) {
        // How far the point lies outside the rectangle left after taking the radius off every
        // side; 0 within it. Only near a corner are both parts above 0, which makes the corner
        // round. The radius should not exceed half the shorter side.
        float dx = std::max(std::fabs(x - w * 0.5f) - (w * 0.5f - radius), 0.f);
        float dy = std::max(std::fabs(y - h * 0.5f) - (h * 0.5f - radius), 0.f);
        // The edge fades over one pixel: alpha is 1 half a pixel inside the radius, 0.5 on it and
        // 0 half a pixel outside.
        return radius + 0.5f - std::sqrt(dx * dx + dy * dy);
    });
}

// A `ring` above 0 is the thickness of a hollow ring; otherwise the disc is filled.
std::shared_ptr<engine::Texture2D> Disc(int size, float ring) {
    const auto r = static_cast<float>(size) * 0.5f;
    return Paint(size, size, [=](float x, float y) {
        float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r));
        // The outer edge sits half a pixel inside the texture so that its fade is not cut off.
        // With size 64 and ring 8, the ring is solid from 24.5 to 31 pixels off the centre and
        // gone at 23.5 and 32.
        float outer = r - 0.5f - d;
        float inner = ring > 0.f ? d - (r - ring) : 1.f;
        return std::min(outer, inner) + 0.5f;
    });
}

}  // namespace app::DemoMeshes
