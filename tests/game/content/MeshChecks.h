// Geometry checks shared by the content tests: closed-surface edge counts, volume and size.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/MeshData.h"

namespace BRELLIX::Content::Testing {

// Welds vertices that sit within 1e-4 of each other, so seams that duplicate vertices for normals or
// UVs count as one surface.
inline std::vector<int> WeldIds(const MeshData& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    out.reserve(mesh.positions.size());
    for (const auto& p : mesh.positions) {
        auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        auto it = ids.emplace(key, static_cast<int>(ids.size())).first;
        out.push_back(it->second);
    }
    return out;
}

struct ClosureReport {
    int boundaryEdges = 0;     // used by one triangle only
    int overusedEdges = 0;     // used by three or more
    int misorientedEdges = 0;  // two triangles running the same way along it
    int degenerateTriangles = 0;
    bool Closed() const { return boundaryEdges == 0 && overusedEdges == 0 && misorientedEdges == 0; }
    std::string Describe() const {
        return "boundary " + std::to_string(boundaryEdges) + ", overused " + std::to_string(overusedEdges) +
               ", misoriented " + std::to_string(misorientedEdges) + ", degenerate " +
               std::to_string(degenerateTriangles);
    }
};

// Every edge of a closed, consistently wound surface is used exactly twice, once in each direction.
inline ClosureReport CheckClosed(const MeshData& mesh) {
    const auto ids = WeldIds(mesh);
    std::map<std::pair<int, int>, std::pair<int, int>> edges;  // (min,max) -> (forward, backward) uses
    ClosureReport report;
    for (const auto& list : mesh.subMeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            int v[3] = {ids[list[t]], ids[list[t + 1]], ids[list[t + 2]]};
            if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) {
                ++report.degenerateTriangles;
                continue;
            }
            for (int e = 0; e < 3; ++e) {
                int a = v[e], b = v[(e + 1) % 3];
                auto& use = edges[{std::min(a, b), std::max(a, b)}];
                (a < b ? use.first : use.second)++;
            }
        }
    }
    for (const auto& [edge, use] : edges) {
        const int total = use.first + use.second;
        if (total == 1)
            ++report.boundaryEdges;
        else if (total > 2)
            ++report.overusedEdges;
        else if (use.first != 1)
            ++report.misorientedEdges;
    }
    return report;
}

inline double SignedVolume(const MeshData& mesh) {
    double v = 0.0;
    for (const auto& list : mesh.subMeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const auto a = mesh.positions[list[t]], b = mesh.positions[list[t + 1]],
                       c = mesh.positions[list[t + 2]];
            v += engine::Vector3::Dot(a, engine::Vector3::Cross(b, c)) / 6.0;
        }
    }
    return v;
}

// Fraction of triangles whose geometric normal points the same way as their vertex normals.
inline double FractionFacingNormals(const MeshData& mesh, float minDot) {
    int good = 0, total = 0;
    for (const auto& list : mesh.subMeshes) {
        for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
            const auto a = mesh.positions[list[t]], b = mesh.positions[list[t + 1]],
                       c = mesh.positions[list[t + 2]];
            const auto face = engine::Vector3::Cross(b - a, c - a);
            const float len = face.Magnitude();
            if (len < 1e-12f) continue;
            ++total;
            const auto fn = face / len;
            bool ok = true;
            for (int k = 0; k < 3; ++k)
                ok = ok && engine::Vector3::Dot(fn, mesh.normals[list[t + k]]) >= minDot;
            good += ok ? 1 : 0;
        }
    }
    return total ? static_cast<double>(good) / total : 0.0;
}

}  // namespace BRELLIX::Content::Testing
