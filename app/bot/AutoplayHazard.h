// One collider the autoplay bot must keep clear of (a hazard part, a lose volume, a refused letter
// ball), with a short history of its world shape. Hazards move in endless cycles, so once the cycle
// length is found in the history, the shape at a future frame is the one recorded whole cycles ago;
// until then the bot treats everything the shape has covered so far as occupied. A hazard starts out
// watched: only the space it covers (its reach) is kept, which is all the bot needs of one beside the
// road; once its reach comes near the road it is recorded in full. A watched hazard whose reach has
// stopped growing may be put to sleep: it is then only looked at now and then, to see whether it
// still keeps inside its reach.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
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
    // Whether `o` lies inside this box grown by `slack` on every side.
    bool Contains(const AutoplayBox& o, float slack = 0.f) const;
    // Distance from a point to the box (0 inside). Inline: the planner asks it for every hazard and pad
    // at every step it thinks ahead.
    float Distance(engine::Vector3 p) const { return std::sqrt(SqrDistance(p)); }
    // Its square, for the quick tests that only compare it.
    float SqrDistance(engine::Vector3 p) const {
        float dx = std::max({min.x - p.x, 0.f, p.x - max.x});
        float dy = std::max({min.y - p.y, 0.f, p.y - max.y});
        float dz = std::max({min.z - p.z, 0.f, p.z - max.z});
        return dx * dx + dy * dy + dz * dz;
    }
};

class AutoplayHazard {
public:
    enum class Kind : std::uint8_t { Lethal, Bump };
    static constexpr int HISTORY_FRAMES = 720;  // 12 s at 60 frames per second
    // Shorter lags would take a slow mover for a still one.
    static constexpr int MIN_PERIOD_FRAMES = 30;
    static constexpr int CHECK_WINDOW_FRAMES = 90;
    static constexpr float MATCH_TOLERANCE = 0.2f;
    // A watched hazard is looked at once in so many frames: beside the road it would have to cover
    // the two units between there and the lanes within that time to slip past the watch.
    static constexpr int WATCH_EVERY_FRAMES = 5;
    // A hazard whose reach has not grown for this long has shown all of its motion. Longer than any
    // hazard's cycle: a still phase (a spike held up) must not pass for the whole motion.
    static constexpr int SETTLE_FRAMES = 360;

    AutoplayHazard(engine::Collider& collider, Kind kind);

    // The collider's world bounds as it stands now.
    static AutoplayBox CurrentBounds(engine::Collider& collider);

    // Records the collider's current shape as the sample of `frame` (frames count up by one); nothing
    // while it is watched.
    void Record(std::int64_t frame);
    // Adds the collider's current shape to the reach of a watched hazard, at its first call and then
    // every WATCH_EVERY_FRAMES frames.
    void Watch(std::int64_t frame);
    bool Watching() const { return _watching; }
    // Ends the watch: from the next Record on, the shape is recorded in full.
    void StartRecording();
    // Stops recording: the ball is past it for good.
    void Retire() { _retired = true; }
    bool Retired() const { return _retired; }
    // Whether the reach has not grown for SETTLE_FRAMES frames of watching or recording.
    bool Settled() const { return _seen >= 0 && _seen - _grownAt >= SETTLE_FRAMES; }
    // Stops looking at a settled hazard; its reach, now also its envelope, then stands for it. False
    // (and still awake) while it is not settled.
    bool Sleep();
    bool Asleep() const { return _asleep; }
    // Looks at a sleeping hazard once: when its shape has left its envelope (its motion changed), it
    // wakes and records afresh from `frame`, and the answer is true.
    bool Check(std::int64_t frame);
    // Distance from a sphere to the shape `framesAhead` frames from the last record; negative when
    // they overlap. Without a known cycle the whole covered envelope counts, and while watched or
    // asleep the envelope is the reach.
    float Clearance(engine::Vector3 centre, float radius, int framesAhead) const;
    // The same against the shape as last recorded.
    float CurrentClearance(engine::Vector3 centre, float radius) const;

    bool Alive() const;
    Kind GetKind() const { return _kind; }
    engine::Collider* Collider() const { return _collider.Get(); }
    // Everything the shape has covered since its present motion was first recorded.
    const AutoplayBox& Envelope() const { return _envelope; }
    // Everything it has covered since it was first recorded, or since it last woke.
    const AutoplayBox& Reach() const { return _reach; }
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

    // What the world shape is computed from; while none of it changes the last shape still holds.
    struct ShapeInputs {
        std::uint64_t pose = 0;
        engine::Vector3 centre;
        engine::Vector3 dimensions;  // box size; sphere radius; capsule radius, height and direction
        bool operator==(const ShapeInputs&) const = default;
    };

    Shape Measure() const;
    ShapeInputs InputsNow() const;
    AutoplayBox Bounds(const Shape& s) const;
    float ShapeClearance(const Shape& s, engine::Vector3 centre, float radius) const;
    // Whether two shapes differ by no more than `tolerance` in their centres and half axes.
    static bool Within(const Shape& a, const Shape& b, float tolerance);
    const Shape& Sample(std::int64_t frame) const {
        return _history[static_cast<std::size_t>(frame % HISTORY_FRAMES)];
    }
    void FindPeriod();
    void Grow(const AutoplayBox& bounds, std::int64_t frame);

    engine::Ref<engine::Collider> _collider;
    Kind _kind;
    Form _form = Form::Box;
    std::vector<Shape> _history;
    std::int64_t _first = -1;    // frame of the oldest usable sample
    std::int64_t _last = -1;     // frame of the newest sample
    std::int64_t _seen = -1;     // frame of the newest look, watched or recorded
    std::int64_t _grownAt = -1;  // frame the reach last grew
    int _period = 0;             // frames; 0 while unknown
    int _sinceSearch = 0;
    bool _retired = false;
    bool _asleep = false;
    bool _watching = true;
    AutoplayBox _envelope;
    AutoplayBox _reach;
    AutoplayBox _settledReach;  // the reach when it last grew by more than rounding
    ShapeInputs _measuredFrom;  // of the newest sample
};

}  // namespace app
