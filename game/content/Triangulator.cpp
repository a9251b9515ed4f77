#include "game/content/Triangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BRELLIX::Content {

using engine::Vector2;

namespace {

float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so that nothing slips through.
    return Cross(a, b, p) >= 0.f && Cross(b, c, p) >= 0.f && Cross(c, a, p) >= 0.f;
}

struct Vertex {
    std::uint32_t id;  // index into the concatenated contour points
    Vector2 p;
};

// Splices `hole` into `poly` through a bridge from the hole's rightmost point to a vertex of `poly` it
// can see, following Eberly's method: cast a ray to the right, take the nearer end of the edge hit, and
// prefer a reflex vertex inside the triangle so formed if there is one.
void BridgeHole(std::vector<Vertex>& poly, const std::vector<Vertex>& hole) {
    std::size_t m = 0;
    for (std::size_t i = 1; i < hole.size(); ++i) {
        if (hole[i].p.x > hole[m].p.x) m = i;
    }
    const Vector2 mp = hole[m].p;
    const std::size_t n = poly.size();
    float bestX = std::numeric_limits<float>::max();
    std::size_t visible = n;
    Vector2 hit;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = poly[i].p, b = poly[(i + 1) % n].p;
        if ((a.y > mp.y) == (b.y > mp.y) && a.y != mp.y && b.y != mp.y) continue;
        if (a.y == b.y) {
            // A horizontal edge on the ray: its nearer end is the hit.
            if (a.y != mp.y) continue;
            const float x = std::min(a.x, b.x);
            if (x >= mp.x && x < bestX) {
                bestX = x;
                visible = a.x < b.x ? i : (i + 1) % n;
                hit = {x, mp.y};
            }
            continue;
        }
        const float t = (mp.y - a.y) / (b.y - a.y);
        if (t < 0.f || t > 1.f) continue;
        const float x = a.x + t * (b.x - a.x);
        if (x < mp.x || x >= bestX) continue;
        bestX = x;
        hit = {x, mp.y};
        visible = a.x > b.x ? i : (i + 1) % n;
        if (t == 0.f) visible = i;
        if (t == 1.f) visible = (i + 1) % n;
    }
    if (visible == n) return;  // malformed input: the hole is not inside; leave it out
    if (poly[visible].p.x != hit.x || poly[visible].p.y != hit.y) {
        // Something may hide the edge's end: the reflex vertex inside (M, hit, P) closest in angle wins.
        const Vector2 pp = poly[visible].p;
        const bool ccw = Cross(mp, hit, pp) > 0.f;
        float bestCos = -2.f, bestDist = std::numeric_limits<float>::max();
        std::size_t chosen = visible;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 r = poly[i].p;
            const Vector2 prev = poly[(i + n - 1) % n].p, next = poly[(i + 1) % n].p;
            if (Cross(prev, r, next) > 0.f) continue;  // convex
            const bool inside = ccw ? InTriangle(r, mp, hit, pp) : InTriangle(r, mp, pp, hit);
            if (!inside || (r.x == mp.x && r.y == mp.y)) continue;
            const Vector2 d = r - mp;
            const float len = d.Magnitude();
            if (len <= 0.f) continue;
            const float c = d.x / len;
            if (c > bestCos + 1e-6f || (std::fabs(c - bestCos) <= 1e-6f && len < bestDist)) {
                bestCos = c;
                bestDist = len;
                chosen = i;
            }
        }
        visible = chosen;
    }
    // Earlier bridges repeat vertices; connect to the copy whose corner opens towards the hole, or the
    // new bridge would cross the old one.
    const Vector2 vp = poly[visible].p;
    for (std::size_t i = 0; i < n; ++i) {
        if (poly[i].p.x != vp.x || poly[i].p.y != vp.y) continue;
        const Vector2 prev = poly[(i + n - 1) % n].p, next = poly[(i + 1) % n].p;
        const bool leftOfIn = Cross(prev, vp, mp) > 0.f, leftOfOut = Cross(vp, next, mp) > 0.f;
        const bool convex = Cross(prev, vp, next) > 0.f;
        if (convex ? (leftOfIn && leftOfOut) : (leftOfIn || leftOfOut)) {
            visible = i;
            break;
        }
    }
    std::vector<Vertex> merged;
    merged.reserve(n + hole.size() + 2);
    merged.insert(merged.end(), poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(visible) + 1);
    for (std::size_t k = 0; k <= hole.size(); ++k) merged.push_back(hole[(m + k) % hole.size()]);
    merged.push_back(poly[visible]);
    merged.insert(merged.end(), poly.begin() + static_cast<std::ptrdiff_t>(visible) + 1, poly.end());
    poly = std::move(merged);
}

void EarClip(const std::vector<Vertex>& poly, std::vector<std::uint32_t>& out) {
    const std::size_t n = poly.size();
    if (n < 3) return;
    std::vector<std::size_t> prev(n), next(n);
    for (std::size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    auto isEar = [&](std::size_t i) {
        const Vector2 a = poly[prev[i]].p, b = poly[i].p, c = poly[next[i]].p;
        if (Cross(a, b, c) <= 0.f) return false;
        for (std::size_t j = next[next[i]]; j != prev[i]; j = next[j]) {
            const Vector2 p = poly[j].p;
            // Bridge ends appear twice; a copy of an ear corner does not block it.
            if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y))
                continue;
            if (InTriangle(p, a, b, c)) return false;
        }
        return true;
    };
    std::size_t remaining = n, cur = 0, sinceLastEar = 0;
    // Emits the triangle at `cur`, unlinks the corner and steps back to its neighbour.
    auto clip = [&] {
        out.push_back(poly[prev[cur]].id);
        out.push_back(poly[cur].id);
        out.push_back(poly[next[cur]].id);
        next[prev[cur]] = next[cur];
        prev[next[cur]] = prev[cur];
        --remaining;
        cur = prev[cur];
        sinceLastEar = 0;
    };
    while (remaining > 3) {
        if (isEar(cur)) {
            clip();
            continue;
        }
        cur = next[cur];
        if (++sinceLastEar > remaining) {
            // Nothing qualifies (rounding on nearly straight runs): clip the most convex corner so the
            // fill stays complete and every boundary edge is still used.
            std::size_t best = cur;
            float bestCross = -std::numeric_limits<float>::max();
            std::size_t j = cur;
            for (std::size_t k = 0; k < remaining; ++k, j = next[j]) {
                const float c = Cross(poly[prev[j]].p, poly[j].p, poly[next[j]].p);
                if (c > bestCross) {
                    bestCross = c;
                    best = j;
                }
            }
            cur = best;
            clip();
        }
    }
    out.push_back(poly[prev[cur]].id);
    out.push_back(poly[cur].id);
    out.push_back(poly[next[cur]].id);
}

}  // namespace

float Triangulator::SignedArea(const Contour& c) {
    double a = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vector2 p = c[i], q = c[(i + 1) % c.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

bool Triangulator::ContainsPoint(const Contour& c, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
        if ((c[i].y > p.y) != (c[j].y > p.y)) {
            const float x = c[j].x + (p.y - c[j].y) * (c[i].x - c[j].x) / (c[i].y - c[j].y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Contour Triangulator::Clean(const Contour& contour) {
    Contour c = contour;
    bool changed = true;
    while (changed && c.size() >= 3) {
        changed = false;
        Contour kept;
        kept.reserve(c.size());
        const std::size_t n = c.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = kept.empty() ? c[(i + n - 1) % n] : kept.back(), b = c[i], d = c[(i + 1) % n];
            const bool repeated = (b - a).SqrMagnitude() < 1e-12f;
            // A point on the straight line through its neighbours adds nothing.
            const float len = (d - a).Magnitude();
            const float forward = (b.x - a.x) * (d.x - b.x) + (b.y - a.y) * (d.y - b.y);
            const bool straight = len > 0.f && (d - b).SqrMagnitude() >= 1e-12f &&
                                  std::fabs(Cross(a, b, d)) / len < 1e-6f && forward >= 0.f;
            if (repeated || straight) {
                changed = true;
                continue;
            }
            kept.push_back(b);
        }
        c = std::move(kept);
    }
    if (c.size() < 3 || std::fabs(SignedArea(c)) < 1e-9f) return {};
    return c;
}

Triangulation Triangulator::Triangulate(const std::vector<Contour>& input) {
    Triangulation result;
    for (const auto& c : input) {
        Contour cleaned = Clean(c);
        if (!cleaned.empty()) result.contours.push_back(std::move(cleaned));
    }
    const std::size_t count = result.contours.size();
    std::vector<int> depth(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = 0; j < count; ++j) {
            if (i != j && ContainsPoint(result.contours[j], result.contours[i][0])) ++depth[i];
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const bool outline = depth[i] % 2 == 0;
        const float area = SignedArea(result.contours[i]);
        if ((outline && area < 0.f) || (!outline && area > 0.f)) {
            std::reverse(result.contours[i].begin(), result.contours[i].end());
        }
    }
    std::vector<std::vector<Vertex>> rings(count);
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& p : result.contours[i]) rings[i].push_back({id++, p});
    }
    for (std::size_t o = 0; o < count; ++o) {
        if (depth[o] % 2 != 0) continue;
        std::vector<std::size_t> holes;
        for (std::size_t h = 0; h < count; ++h) {
            if (depth[h] == depth[o] + 1 && ContainsPoint(result.contours[o], result.contours[h][0])) {
                holes.push_back(h);
            }
        }
        auto maxX = [&](std::size_t h) {
            float x = -std::numeric_limits<float>::max();
            for (const auto& p : result.contours[h]) x = std::max(x, p.x);
            return x;
        };
        std::sort(holes.begin(), holes.end(),
                  [&](std::size_t a, std::size_t b) { return maxX(a) > maxX(b); });
        std::vector<Vertex> poly = rings[o];
        for (std::size_t h : holes) BridgeHole(poly, rings[h]);
        EarClip(poly, result.indices);
    }
    return result;
}

}  // namespace BRELLIX::Content
