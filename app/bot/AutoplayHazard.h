// One collider the autoplay bot must keep clear of (a hazard part, a lose volume, a refused letter
// ball), with a short history of its world shape. Hazards move in endless cycles, so once the cycle
// length is found in the history, the shape at a future frame is the one recorded whole cycles ago;
// until then the bot treats everything the shape has covered so far as occupied.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"

namespace app {

// An axis-aligned box in world space.
struct AutoplayBox {
    engine::Vector3 min{1e30f, 1e30f, 1e30f};
    engine::Vector3 max{-1e30f, -1e30f, -1e30f};
    bool Empty() const { return min.x > max.x; }
    void Add(const AutoplayBox& o);
    // Distance from a point to the box (0 inside).
    float Distance(engine::Vector3 p) const;
};

class AutoplayHazard {
public:
    enum class Kind : std::uint8_t { Lethal, Bump };
    static constexpr int HISTORY_FRAMES = 720;  // 12 s at 60 frames per second
    // Shorter lags would take a slow mover for a still one.
    static constexpr int MIN_PERIOD_FRAMES = 30;
    static constexpr int CHECK_WINDOW_FRAMES = 90;
    static constexpr float MATCH_TOLERANCE = 0.2f;

    AutoplayHazard(engine::Collider& collider, Kind kind);

    // The collider's world bounds as it stands now.
    static AutoplayBox CurrentBounds(engine::Collider& collider);

    // Records the collider's current shape as the sample of `frame` (frames count up by one).
    void Record(std::int64_t frame);
    // Stops recording: the ball is past it for good.
    void Retire() { _retired = true; }
    bool Retired() const { return _retired; }
    // Distance from a sphere to the shape `framesAhead` frames from the last record; negative when
    // they overlap. Without a known cycle the whole covered envelope counts.
    float Clearance(engine::Vector3 centre, float radius, int framesAhead) const;
    // The same against the shape as last recorded.
    float CurrentClearance(engine::Vector3 centre, float radius) const;

    bool Alive() const;
    Kind GetKind() const { return _kind; }
    engine::Collider* Collider() const { return _collider.Get(); }
    // Everything the shape has covered since it was first recorded.
    const AutoplayBox& Envelope() const { return _envelope; }
    int PeriodFrames() const { return _period; }

private:
    // The shape in world space: a box (centre, unit axes, half extents), a sphere (centre, radius in
    // half.x) or a capsule (segment centre ± axis[0] * half.y, radius half.x).
    struct Shape {
        engine::Vector3 centre;
        std::array<engine::Vector3, 3> axis;
        engine::Vector3 half;
    };
    enum class Form : std::uint8_t { Box, Sphere, Capsule };

    Shape Measure() const;
    AutoplayBox Bounds(const Shape& s) const;
    float ShapeClearance(const Shape& s, engine::Vector3 centre, float radius) const;
    static float Difference(const Shape& a, const Shape& b);
    const Shape& Sample(std::int64_t frame) const {
        return _history[static_cast<std::size_t>(frame % HISTORY_FRAMES)];
    }
    void FindPeriod();

    engine::Ref<engine::Collider> _collider;
    Kind _kind;
    Form _form = Form::Box;
    std::vector<Shape> _history;
    std::int64_t _first = -1;  // frame of the oldest usable sample
    std::int64_t _last = -1;   // frame of the newest sample
    int _period = 0;           // frames; 0 while unknown
    int _sinceSearch = 0;
    bool _retired = false;
    AutoplayBox _envelope;
};

}  // namespace app
