#include "app/bot/AutoplayHazard.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace app {

using engine::Vector3;

namespace {
constexpr int SEARCH_EVERY_FRAMES = 15;
// Deeper hierarchies are measured through the transform's own calls.
constexpr std::size_t MEASURE_DEPTH = 32;
// A recorded cycle that stops matching by more than this is dropped (the hazard changed its motion,
// e.g. an idle rotator that starts turning with the game).
constexpr float BREAK_TOLERANCE = 0.35f;
// A sleeping hazard's shape may stray this far outside its envelope (rounding from frame to frame)
// before it counts as moving differently.
constexpr float SLEEP_TOLERANCE = 0.05f;

float Length(Vector3 v) {
    return std::sqrt(Vector3::Dot(v, v));
}
}  // namespace

bool AutoplayBox::Contains(const AutoplayBox& o, float slack) const {
    return o.min.x >= min.x - slack && o.min.y >= min.y - slack && o.min.z >= min.z - slack &&
           o.max.x <= max.x + slack && o.max.y <= max.y + slack && o.max.z <= max.z + slack;
}

void AutoplayBox::Add(const AutoplayBox& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
}

AutoplayHazard::AutoplayHazard(engine::Collider& collider, Kind kind) : _collider(&collider), _kind(kind) {
    if (collider.As<engine::SphereCollider>())
        _form = Form::Sphere;
    else if (collider.As<engine::CapsuleCollider>())
        _form = Form::Capsule;
}

bool AutoplayHazard::Alive() const {
    const engine::Collider* collider = _collider.Get();
    return collider && collider->gameObject()->ActiveInHierarchy();
}

AutoplayHazard::Shape AutoplayHazard::Measure() const {
    const engine::Collider& c = *_collider;
    const engine::Transform& t = *c.transform();
    Shape s;
    engine::Quaternion q;
    Vector3 scale;
    // Centre, rotation and scale from one walk up the hierarchy, combined in the same order as the
    // transform's own TransformPoint, Rotation and LossyScale (so to the same bits), which would walk
    // it three times.
    std::array<const engine::Transform*, MEASURE_DEPTH> chain;
    std::size_t depth = 0;
    const engine::Transform* up = &t;
    for (; up && depth < chain.size(); up = up->Parent()) chain[depth++] = up;
    if (up) {
        s.centre = t.TransformPoint(c.Center());
        q = t.Rotation();
        scale = t.LossyScale();
    } else {
        s.centre = c.Center();
        for (std::size_t k = 0; k < depth; ++k)
            s.centre = chain[k]->LocalPosition() +
                       chain[k]->LocalRotation() * Vector3::Scale(chain[k]->LocalScale(), s.centre);
        q = chain[depth - 1]->LocalRotation();
        scale = chain[depth - 1]->LocalScale();
        for (std::size_t k = depth - 1; k-- > 0;) {
            q = q * chain[k]->LocalRotation();
            scale = Vector3::Scale(scale, chain[k]->LocalScale());
        }
    }
    s.axis = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    scale = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (_form) {
        case Form::Box: {
            Vector3 size = static_cast<const engine::BoxCollider&>(c).Size();
            s.half = {0.5f * size.x * scale.x, 0.5f * size.y * scale.y, 0.5f * size.z * scale.z};
            break;
        }
        case Form::Sphere:
            s.half = {static_cast<const engine::SphereCollider&>(c).Radius() *
                          std::max({scale.x, scale.y, scale.z}),
                      0.f, 0.f};
            break;
        case Form::Capsule: {
            const auto& capsule = static_cast<const engine::CapsuleCollider&>(c);
            int dir = std::clamp(capsule.Direction(), 0, 2);
            float along = dir == 0 ? scale.x : dir == 1 ? scale.y : scale.z;
            float across = dir == 0   ? std::max(scale.y, scale.z)
                           : dir == 1 ? std::max(scale.x, scale.z)
                                      : std::max(scale.x, scale.y);
            float radius = capsule.Radius() * across;
            std::swap(s.axis[0], s.axis[static_cast<std::size_t>(dir)]);
            s.half = {radius, std::max(0.5f * capsule.Height() * along - radius, 0.f), 0.f};
            break;
        }
    }
    return s;
}

AutoplayHazard::ShapeInputs AutoplayHazard::InputsNow() const {
    const engine::Collider& c = *_collider;
    ShapeInputs in;
    in.pose = c.transform()->PoseVersion();
    in.centre = c.Center();
    switch (_form) {
        case Form::Box: in.dimensions = static_cast<const engine::BoxCollider&>(c).Size(); break;
        case Form::Sphere: in.dimensions = {static_cast<const engine::SphereCollider&>(c).Radius(), 0.f, 0.f}; break;
        case Form::Capsule: {
            const auto& capsule = static_cast<const engine::CapsuleCollider&>(c);
            in.dimensions = {capsule.Radius(), capsule.Height(), static_cast<float>(capsule.Direction())};
            break;
        }
    }
    return in;
}

AutoplayBox AutoplayHazard::Bounds(const Shape& s) const {
    Vector3 ext;
    switch (_form) {
        case Form::Box:
            for (int k = 0; k < 3; ++k) {
                const Vector3& a = s.axis[static_cast<std::size_t>(k)];
                float h = k == 0 ? s.half.x : k == 1 ? s.half.y : s.half.z;
                ext = ext + Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)} * h;
            }
            break;
        case Form::Sphere:
            ext = {s.half.x, s.half.x, s.half.x};
            break;
        case Form::Capsule: {
            Vector3 a = s.axis[0] * s.half.y;
            ext = Vector3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)} +
                  Vector3{s.half.x, s.half.x, s.half.x};
            break;
        }
    }
    return {s.centre - ext, s.centre + ext};
}

float AutoplayHazard::ShapeClearance(const Shape& s, Vector3 centre, float radius) const {
    Vector3 d = centre - s.centre;
    switch (_form) {
        case Form::Box: {
            float sum = 0.f;
            const float half[3] = {s.half.x, s.half.y, s.half.z};
            for (int k = 0; k < 3; ++k) {
                float q = Vector3::Dot(d, s.axis[static_cast<std::size_t>(k)]);
                float out = std::fabs(q) - half[k];
                if (out > 0.f) sum += out * out;
            }
            return std::sqrt(sum) - radius;
        }
        case Form::Sphere:
            return Length(d) - s.half.x - radius;
        case Form::Capsule: {
            float along = std::clamp(Vector3::Dot(d, s.axis[0]), -s.half.y, s.half.y);
            return Length(d - s.axis[0] * along) - s.half.x - radius;
        }
    }
    return 1e30f;
}

bool AutoplayHazard::Within(const Shape& a, const Shape& b, float tolerance) {
    // The centres' distance and each axis's within the tolerance, stopping at the first part off by
    // more (most lags of a cycle search fail on the first); compared squared, without a square root
    // per part. A box turned half a turn about one of its axes covers the same space: axes are
    // compared either way.
    const float limit = tolerance * tolerance;
    const auto square = [](Vector3 v) { return Vector3::Dot(v, v); };
    if (!(square(a.centre - b.centre) <= limit)) return false;
    const float half[3] = {a.half.x, a.half.y, a.half.z};
    for (int k = 0; k < 3; ++k) {
        Vector3 pa = a.axis[static_cast<std::size_t>(k)] * half[k];
        Vector3 pb = b.axis[static_cast<std::size_t>(k)] * half[k];
        if (!(std::min(square(pa - pb), square(pa + pb)) <= limit)) return false;
    }
    return true;
}

AutoplayBox AutoplayHazard::CurrentBounds(engine::Collider& collider) {
    AutoplayHazard probe(collider, Kind::Bump);
    return probe.Bounds(probe.Measure());
}

void AutoplayHazard::Grow(const AutoplayBox& bounds, std::int64_t frame) {
    _reach.Add(bounds);
    // Against the reach as it stood at the last real growth, so that neither rounding at a cycle's
    // ends nor a slow creep of a few hundredths a frame passes for a settled motion.
    if (!_settledReach.Contains(bounds, SLEEP_TOLERANCE)) {
        _settledReach = _reach;
        _grownAt = frame;
    }
}

void AutoplayHazard::Watch(std::int64_t frame) {
    if (_retired || _asleep || !_watching) return;
    if (_seen >= 0 && frame - _seen < WATCH_EVERY_FRAMES) return;
    if (!Alive()) return;
    ShapeInputs inputs = InputsNow();
    const bool unmoved = _seen >= 0 && inputs == _measuredFrom;
    _seen = frame;
    if (unmoved) return;
    _measuredFrom = inputs;
    Grow(Bounds(Measure()), frame);
    _envelope = _reach;
}

void AutoplayHazard::StartRecording() {
    if (!_watching) return;
    _watching = false;
    _envelope = AutoplayBox{};
}

void AutoplayHazard::Record(std::int64_t frame) {
    if (_retired || _asleep || _watching || !Alive()) return;
    if (_history.empty()) _history.resize(HISTORY_FRAMES);
    // Most hazards stand still or move in steps: one that did not move since the last frame keeps its
    // shape without working it out again through the hierarchy.
    ShapeInputs inputs = InputsNow();
    const bool unmoved = _last >= 0 && inputs == _measuredFrom;
    Shape s = unmoved ? Sample(_last) : Measure();
    _measuredFrom = inputs;
    if (_last >= 0 && frame != _last + 1) {
        _first = frame;  // a hole in the record: what came before no longer lines up
        _period = 0;
    }
    if (_first < 0) _first = frame;
    _last = _seen = frame;
    _history[static_cast<std::size_t>(frame % HISTORY_FRAMES)] = s;
    _first = std::max(_first, _last - HISTORY_FRAMES + 1);
    if (!unmoved) {  // the same shape again adds nothing
        const AutoplayBox bounds = Bounds(s);
        _envelope.Add(bounds);
        Grow(bounds, frame);
    }

    if (_period > 0) {
        if (_last - _period >= _first && !Within(s, Sample(_last - _period), BREAK_TOLERANCE)) {
            _period = 0;
            // Only the motion from now on counts for the next search.
            _first = _last;
            _envelope = Bounds(s);
        }
        return;
    }
    if (++_sinceSearch >= SEARCH_EVERY_FRAMES) {
        _sinceSearch = 0;
        FindPeriod();
    }
}

void AutoplayHazard::FindPeriod() {
    const std::int64_t count = _last - _first + 1;
    for (int lag = MIN_PERIOD_FRAMES;; ++lag) {
        int window = std::min(lag, CHECK_WINDOW_FRAMES);
        if (lag + window > count) return;
        bool match = true;
        for (int j = 0; j < window && match; ++j)
            match = Within(Sample(_last - j), Sample(_last - j - lag), MATCH_TOLERANCE);
        if (match) {
            _period = lag;
            return;
        }
    }
}

bool AutoplayHazard::Sleep() {
    if (!Settled() || _retired) return false;
    _asleep = true;
    _envelope = _reach;
    return true;
}

bool AutoplayHazard::Check(std::int64_t frame) {
    if (!_asleep || _retired || !Alive()) return false;
    if (_reach.Contains(Bounds(Measure()), SLEEP_TOLERANCE)) return false;
    // What was seen before no longer describes the motion: start over as a new hazard would.
    _asleep = false;
    _watching = true;
    _envelope = _reach = _settledReach = AutoplayBox{};
    _period = 0;
    _sinceSearch = 0;
    _first = _last = _seen = _grownAt = -1;
    Watch(frame);
    return true;
}

float AutoplayHazard::CurrentClearance(Vector3 centre, float radius) const {
    if (!Alive()) return 1e30f;
    if (_asleep || _watching) return _envelope.Empty() ? 1e30f : _envelope.Distance(centre) - radius;
    if (_last < 0) return 1e30f;
    return ShapeClearance(Sample(_last), centre, radius);
}

float AutoplayHazard::Clearance(Vector3 centre, float radius, int framesAhead) const {
    if (!Alive()) return 1e30f;
    if (_asleep || _watching) return _envelope.Empty() ? 1e30f : _envelope.Distance(centre) - radius;
    if (_last < 0) return 1e30f;
    if (framesAhead <= 0) return ShapeClearance(Sample(_last), centre, radius);
    if (_period > 0) {
        std::int64_t cycles = (framesAhead + _period - 1) / _period;
        std::int64_t source = _last + framesAhead - cycles * _period;
        if (source >= _first) return ShapeClearance(Sample(source), centre, radius);
    }
    return _envelope.Distance(centre) - radius;
}

}  // namespace app
