#include "app/bot/AutoplayTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameOver.h"
#include "game/core/Tags.h"
#include "game/track/FinishLine.h"
#include "game/track/JumpTrigger.h"
#include "game/track/Multipliers.h"
#include "game/track/ObjectCollision.h"
#include "game/words/Ball.h"

namespace app {

using engine::Vector3;

namespace {
constexpr float NO_GROUND = std::numeric_limits<float>::quiet_NaN();
constexpr float GRID_HALF_WIDTH = 3.5f;
// Holes are looked for only on the road, not beside it.
constexpr float ROAD_HALF_WIDTH = 2.9f;
constexpr int FRAMES_PER_SAMPLE = 4;
// The ball's centre may come this close to a road edge across its way before it counts as falling.
constexpr float EDGE_MARGIN = 0.3f;
constexpr float LETTER_REACH = 0.05f;
// Letters farther along the track than this from the ball are not checked for a refusal: the plans
// that update their positions come every few frames, and the ball moves well under a unit between.
constexpr float LETTER_WATCH_REACH = 10.f;
constexpr float RETIRE_BEHIND = 4.f;
// A letter the word does not need would be refused and stop the ball like a wall.
constexpr int UNNEEDED_LETTER_BUMPS = 5;

AutoplayBox BoundsOf(engine::Collider& collider) {
    return AutoplayHazard::CurrentBounds(collider);
}

// The nearest whole cell to `v` (halves away from zero, as std::lround) when it lies in [0, count).
// The planner asks this some thousand times a frame, where a library call per coordinate showed.
bool RoundToCell(float v, int count, int& cell) {
    if (!(v > -1.f && v < static_cast<float>(count) + 1.f)) return false;  // also NaN
    int whole = static_cast<int>(v);                 // toward zero
    float rest = v - static_cast<float>(whole);      // exact: v and whole share their leading bits
    if (rest >= 0.5f)
        ++whole;
    else if (rest <= -0.5f)
        --whole;
    cell = whole;
    return whole >= 0 && whole < count;
}

float RadiusOf(const engine::GameObject& object, float fallback) {
    auto* sphere = object.GetComponent<engine::SphereCollider>();
    if (!sphere) return fallback;
    Vector3 s = object.transform()->LossyScale();
    return sphere->Radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

AutoplayTrack::AutoplayTrack() = default;
AutoplayTrack::~AutoplayTrack() = default;

void AutoplayTrack::AddHazard(engine::Collider& collider, AutoplayHazard::Kind kind) {
    _hazards.push_back(std::make_unique<AutoplayHazard>(collider, kind));
    _awake.push_back(_hazards.back().get());
}

void AutoplayTrack::Build() {
    _hazards.clear();
    _awake.clear();
    _asleep.clear();
    _behind.clear();
    _sleepCursor = 0;
    MeasureSleeping();
    _behindFront = -1e30f;
    _letters.clear();
    _pads.clear();
    _finishZ = 1e30f;
    for (auto* hazard : engine::FindObjectsOfType<BRELLIX::ObjectCollision>())
        for (auto* collider : hazard->gameObject()->GetComponents<engine::Collider>())
            AddHazard(*collider, AutoplayHazard::Kind::Lethal);
    for (auto* volume : engine::FindObjectsOfType<BRELLIX::GameOver>())
        for (auto* collider : volume->gameObject()->GetComponents<engine::Collider>())
            AddHazard(*collider, AutoplayHazard::Kind::Lethal);
    for (auto* ball : engine::FindObjectsOfType<BRELLIX::Ball>()) {
        // The finale's blocks carry letter balls too; they lie beyond the finish and do not count.
        if (ball->gameObject()->GetComponentInParent<BRELLIX::Multipliers>()) continue;
        Letter letter;
        letter.object = ball->gameObject();
        letter.ball = ball;
        letter.letter = ball->Character();
        letter.radius = RadiusOf(*ball->gameObject(), 0.5f);
        _letters.push_back(letter);
    }
    for (auto* pad : engine::FindObjectsOfType<BRELLIX::JumpTrigger>())
        for (auto* collider : pad->gameObject()->GetComponents<engine::Collider>())
            _pads.push_back(BoundsOf(*collider));
    for (auto* finish : engine::FindObjectsOfType<BRELLIX::FinishLine>())
        for (auto* collider : finish->gameObject()->GetComponents<engine::Collider>())
            _finishZ = std::min(_finishZ, BoundsOf(*collider).min.z);
    BuildGround();
}

void AutoplayTrack::BuildGround() {
    struct Slab {
        Vector3 centre;
        engine::Quaternion rotation;
        Vector3 half;
        AutoplayBox bounds;
    };
    std::vector<Slab> slabs;
    float zMin = 1e30f, zMax = -1e30f;
    for (auto* box : engine::FindObjectsOfType<engine::BoxCollider>()) {
        if (box->IsTrigger() || !box->gameObject()->CompareTag(BRELLIX::Tags::GROUND)) continue;
        const engine::Transform& t = *box->transform();
        Vector3 scale = t.LossyScale();
        Vector3 size = box->Size();
        Slab slab{t.TransformPoint(box->Center()),
                  t.Rotation(),
                  {0.5f * size.x * std::fabs(scale.x), 0.5f * size.y * std::fabs(scale.y),
                   0.5f * size.z * std::fabs(scale.z)},
                  BoundsOf(*box)};
        zMin = std::min(zMin, slab.bounds.min.z);
        zMax = std::max(zMax, slab.bounds.max.z);
        slabs.push_back(slab);
    }
    _ground.clear();
    _columns = _rows = 0;
    if (slabs.empty()) return;
    _x0 = -GRID_HALF_WIDTH;
    _z0 = zMin - 1.f;
    _columns = static_cast<int>(std::ceil(2.f * GRID_HALF_WIDTH / GRID_STEP)) + 1;
    _rows = static_cast<int>(std::ceil((zMax + 1.f - _z0) / GRID_STEP)) + 1;
    _ground.assign(static_cast<std::size_t>(_columns * _rows), NO_GROUND);
    for (const Slab& slab : slabs) {
        engine::Quaternion inverse = engine::Quaternion::Inverse(slab.rotation);
        float top = slab.bounds.max.y;
        int r0 = std::max(0, static_cast<int>((slab.bounds.min.z - _z0) / GRID_STEP));
        int r1 = std::min(_rows - 1, static_cast<int>((slab.bounds.max.z - _z0) / GRID_STEP) + 1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = 0; c < _columns; ++c) {
                Vector3 p{_x0 + GRID_STEP * static_cast<float>(c), slab.centre.y,
                          _z0 + GRID_STEP * static_cast<float>(r)};
                Vector3 local = inverse * (p - slab.centre);
                if (std::fabs(local.x) > slab.half.x || std::fabs(local.z) > slab.half.z) continue;
                float& cell = _ground[static_cast<std::size_t>(r * _columns + c)];
                cell = std::isnan(cell) ? top : std::max(cell, top);
            }
        }
    }
}

int AutoplayTrack::Column(float x) const {
    int c = 0;
    return RoundToCell((x - _x0) / GRID_STEP, _columns, c) ? c : -1;
}

int AutoplayTrack::Row(float z) const {
    int r = 0;
    return RoundToCell((z - _z0) / GRID_STEP, _rows, r) ? r : -1;
}

float AutoplayTrack::TopAt(int column, int row) const {
    return column < 0 || row < 0 ? NO_GROUND : _ground[static_cast<std::size_t>(row * _columns + column)];
}

int AutoplayTrack::Cell(float x, float z) const {
    const int c = Column(x), r = Row(z);
    return c < 0 || r < 0 ? -1 : r * _columns + c;
}

bool AutoplayTrack::HasGround(float x, float z) const {
    return !std::isnan(GroundTop(x, z));
}

float AutoplayTrack::GroundTop(float x, float z) const {
    int cell = Cell(x, z);
    return cell < 0 ? NO_GROUND : _ground[static_cast<std::size_t>(cell)];
}

void AutoplayTrack::Record(std::int64_t frame, float ballZ) {
    for (Letter& letter : _letters) {
        if (letter.inert) continue;
        // Only the ball refuses a letter, by touching it: one seen far from the ball at the last plan
        // (beside the road, or well ahead or behind) is not looked at.
        if (letter.placed && (std::fabs(letter.at.z - ballZ) > LETTER_WATCH_REACH ||
                              std::fabs(letter.at.x) > REACH_HALF_WIDTH))
            continue;
        if (letter.ball || !letter.object) continue;
        // A refused letter keeps its object and collider but lost its Ball: from now on it is in the way.
        letter.inert = true;
        for (auto* collider : letter.object->GetComponents<engine::Collider>())
            AddHazard(*collider, AutoplayHazard::Kind::Bump);
    }
    bool slept = false;
    std::size_t kept = 0;
    for (AutoplayHazard* hazard : _awake) {
        const AutoplayBox& e = hazard->Envelope();
        // Once the ball is past everything a hazard has covered it can no longer matter.
        if (!e.Empty() && hazard->PeriodFrames() > 0 && e.max.z < ballZ - RETIRE_BEHIND) {
            Retire(*hazard);
            continue;
        }
        const AutoplayBox& reach = hazard->Reach();
        if (hazard->Watching()) {
            // Beside the road only the space a hazard covers matters; once that comes near the road
            // (for one on the road, at its first look) it is recorded in full from this frame.
            hazard->Watch(frame);
            if (!reach.Empty() && reach.min.x <= REACH_HALF_WIDTH && reach.max.x >= -REACH_HALF_WIDTH)
                hazard->StartRecording();
        }
        hazard->Record(frame);
        // A motion that never comes near the road needs no look every frame.
        if (hazard->Watching() && hazard->Sleep()) {
            _asleep.push_back(hazard);
            slept = true;
            continue;
        }
        _awake[kept++] = hazard;
    }
    _awake.resize(kept);
    if (slept) MeasureSleeping();
    CheckSleeping(frame, ballZ);
}

void AutoplayTrack::Retire(AutoplayHazard& hazard) {
    hazard.Retire();
    _behind.push_back(&hazard);
    _behindFront = std::max(_behindFront, hazard.Envelope().max.z);
}

void AutoplayTrack::CheckSleeping(std::int64_t frame, float ballZ) {
    if (_asleep.empty()) return;
    const std::size_t share = (_asleep.size() + SLEEP_CHECK_FRAMES - 1) / SLEEP_CHECK_FRAMES;
    bool changed = false;
    for (std::size_t n = 0; n < share && !_asleep.empty(); ++n) {
        if (_sleepCursor >= _asleep.size()) _sleepCursor = 0;
        AutoplayHazard* hazard = _asleep[_sleepCursor];
        const bool behind = hazard->Envelope().max.z < ballZ - RETIRE_BEHIND;
        if (behind || hazard->Check(frame)) {
            if (behind)
                Retire(*hazard);
            else
                _awake.push_back(hazard);
            // Order among the sleepers does not matter: the last one takes the freed place.
            _asleep[_sleepCursor] = _asleep.back();
            _asleep.pop_back();
            changed = true;
            continue;
        }
        ++_sleepCursor;
    }
    if (changed) MeasureSleeping();
}

void AutoplayTrack::MeasureSleeping() {
    _asleepLeft = -1e30f;
    _asleepRight = 1e30f;
    for (const AutoplayHazard* hazard : _asleep) {
        const AutoplayBox& e = hazard->Envelope();
        if (e.min.x > 0.f)
            _asleepRight = std::min(_asleepRight, e.min.x);
        else
            _asleepLeft = std::max(_asleepLeft, e.max.x);
    }
}

float AutoplayTrack::HazardClearance(Vector3 centre, float radius) const {
    float best = 1e30f;
    auto consider = [&](const AutoplayHazard& hazard) {
        if (hazard.GetKind() != AutoplayHazard::Kind::Lethal) return;
        const AutoplayBox& e = hazard.Envelope();
        if (e.Empty() || e.Distance(centre) - radius > best || !hazard.Alive()) return;
        best = std::min(best, hazard.CurrentClearance(centre, radius));
    };
    for (const AutoplayHazard* hazard : _awake) consider(*hazard);
    // Sleepers keep beside the road and retired hazards behind the ball: each group is looked at only
    // when its nearest edge is closer than what was found.
    if (std::min(_asleepRight - centre.x, centre.x - _asleepLeft) - radius <= best)
        for (const AutoplayHazard* hazard : _asleep) consider(*hazard);
    if (centre.z - _behindFront - radius <= best)
        for (const AutoplayHazard* hazard : _behind) consider(*hazard);
    return best;
}

float AutoplayTrack::GapClearance(Vector3 centre) const {
    constexpr float REACH = 2.f;
    float best = REACH;
    if (_columns == 0) return best;
    for (float dz = -REACH; dz <= REACH; dz += GRID_STEP) {
        // The row is the same across the whole sweep in x: rounded once, and a row off the grid is skipped.
        const int row = Row(centre.z + dz);
        if (row < 0) continue;
        for (float dx = -REACH; dx <= REACH; dx += GRID_STEP) {
            float x = centre.x + dx;
            if (std::fabs(x) > ROAD_HALF_WIDTH) continue;
            const int column = Column(x);
            if (column < 0 || !std::isnan(TopAt(column, row))) continue;
            best = std::min(best, std::sqrt(dx * dx + dz * dz));
        }
    }
    return best;
}

AutoplayTrack::Plan AutoplayTrack::Simulate(const AutoplayBall& ball, float targetX,
                                            const std::string& needed, float horizon,
                                            float framesPerSecond) const {
    Plan plan;
    std::string want = needed;
    // Which of the near letters this plan has met already.
    _metLetters.assign(_nearLetters.size(), 0);
    const float dt = static_cast<float>(FRAMES_PER_SAMPLE) / framesPerSecond;
    Vector3 p = ball.position;
    bool airborne = ball.airborne;
    float vy = ball.velocity.y;
    bool padUsed = false;
    const float probe = ball.radius + SAFETY_MARGIN;
    const float probeSq = probe * probe;
    for (int step = 1; static_cast<float>(step) * dt <= horizon; ++step) {
        const float t = static_cast<float>(step) * dt;
        float dx = targetX - p.x;
        float move = ball.sideSpeed * dt;
        p.x += std::clamp(dx, -move, move);
        p.z += ball.forwardSpeed * dt;
        if (p.z >= _finishZ) break;
        // The ball's own column and row serve the edge checks below too: each coordinate is rounded once.
        const int column = Column(p.x), row = Row(p.z);
        float top = TopAt(column, row);
        if (airborne) {
            vy += ball.airborneAcceleration * dt;
            p.y += vy * dt;
            if (!std::isnan(top) && vy < 0.f && p.y <= top + ball.radius) {
                p.y = top + ball.radius;
                airborne = false;
            }
            if (p.y < -1.f) {
                plan.dangerTime = t;
                return plan;
            }
        } else {
            bool supported = !std::isnan(TopAt(Column(p.x - EDGE_MARGIN), row)) &&
                             !std::isnan(TopAt(Column(p.x + EDGE_MARGIN), row)) &&
                             !std::isnan(TopAt(column, Row(p.z + EDGE_MARGIN))) &&
                             !std::isnan(TopAt(column, Row(p.z - EDGE_MARGIN)));
            if (_columns > 0 && !supported) {
                plan.dangerTime = t;
                return plan;
            }
            if (!padUsed) {
                for (const AutoplayBox* pad : _nearPads) {
                    if (pad->SqrDistance(p) > ball.radius * ball.radius) continue;
                    airborne = true;
                    padUsed = true;
                    vy = ball.gravity + JUMP_VELOCITY;
                    break;
                }
            }
        }
        const auto sample = static_cast<std::size_t>(step - 1);
        const int ahead = sample < _aheadFrames.size() ? _aheadFrames[sample]
                                                       : static_cast<int>(std::lround(t * framesPerSecond));
        for (const AutoplayHazard* hazard : _nearHazards) {
            if (hazard->Envelope().SqrDistance(p) >= probeSq || hazard->Clearance(p, probe, ahead) >= 0.f)
                continue;
            if (hazard->GetKind() == AutoplayHazard::Kind::Lethal) {
                plan.dangerTime = t;
                return plan;
            }
            ++plan.bumps;  // per sample in contact: a longer scrape costs more
        }
        for (std::size_t k = 0; k < _nearLetters.size(); ++k) {
            const Letter* letter = _nearLetters[k];
            if (_metLetters[k]) continue;
            Vector3 d = _nearLetterPositions[k] - p;
            float reach = ball.radius + letter->radius + LETTER_REACH;
            if (Vector3::Dot(d, d) > reach * reach) continue;
            _metLetters[k] = 1;
            auto it = want.find(letter->letter);
            if (it == std::string::npos) {
                plan.bumps += UNNEEDED_LETTER_BUMPS;
            } else {
                want[it] = ' ';
                ++plan.letters;
            }
        }
    }
    return plan;
}

float AutoplayTrack::ChooseTargetX(const AutoplayBall& ball, const std::string& needed, float currentTargetX,
                                   float framesPerSecond) {
    const float side = std::max(ball.sideSpeed, 0.1f);
    const float laneGap = LANE_X[1] - LANE_X[0];
    const float horizon = std::clamp((LANE_X[3] - LANE_X[0]) / side + 0.6f, 2.f, 4.f);
    const float zFrom = ball.position.z - 3.f;
    const float zTo = ball.position.z + std::max(ball.forwardSpeed, 0.f) * horizon + 3.f;

    // The plans keep between the outer lanes and the ball; a hazard that never came within the probe
    // of that strip cannot touch any of them.
    const float laneFrom = std::min(LANE_X[0], ball.position.x);
    const float laneTo = std::max(LANE_X[3], ball.position.x);
    const float probe = ball.radius + SAFETY_MARGIN;
    const float xFrom = laneFrom - probe, xTo = laneTo + probe;
    _nearHazards.clear();
    for (const auto& hazard : _hazards) {
        const AutoplayBox& e = hazard->Envelope();
        if (e.Empty() || e.max.z < zFrom || e.min.z > zTo || e.max.x <= xFrom || e.min.x >= xTo) continue;
        if (hazard->Alive()) _nearHazards.push_back(hazard.get());
    }
    // A pad lifts the ball only where the plans can take it; and the frames ahead of each sample are
    // the same for every lane.
    _nearPads.clear();
    const float forward = ball.forwardSpeed * horizon;
    for (const AutoplayBox& pad : _pads)
        if (ball.forwardSpeed < 0.f || (pad.max.z >= ball.position.z - ball.radius &&
                                        pad.min.z <= ball.position.z + forward + ball.radius))
            _nearPads.push_back(&pad);
    _aheadFrames.clear();
    const float dt = static_cast<float>(FRAMES_PER_SAMPLE) / framesPerSecond;
    for (int step = 1; static_cast<float>(step) * dt <= horizon; ++step)
        _aheadFrames.push_back(
            static_cast<int>(std::lround(static_cast<float>(step) * dt * framesPerSecond)));
    _nearLetters.clear();
    _nearLetterPositions.clear();
    for (Letter& letter : _letters) {
        if (!letter.object || !letter.ball || letter.inert) continue;
        // Letters wait in place until taken: the position is worked out again only after a move.
        const engine::Transform* t = letter.object->transform();
        const std::uint64_t pose = t->PoseVersion();
        if (!letter.placed || pose != letter.pose) {
            letter.at = t->Position();
            letter.pose = pose;
            letter.placed = true;
        }
        const Vector3 at = letter.at;
        if (at.z < zFrom || at.z > zTo) continue;
        const float reach = ball.radius + letter.radius + LETTER_REACH;
        if (at.x - reach > laneTo || at.x + reach < laneFrom) continue;
        _nearLetters.push_back(&letter);
        _nearLetterPositions.push_back(at);
    }

    float bestX = currentTargetX;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (float x : LANE_X) {
        Plan plan = Simulate(ball, x, needed, horizon, framesPerSecond);
        float shift = std::fabs(x - ball.position.x);
        // Time to reach the lane and then still dodge one lane further.
        float escape = shift / side + laneGap / side + 0.2f;
        float score;
        if (plan.dangerTime < escape) {
            score = -1e6f + plan.dangerTime * 1000.f;
        } else {
            score = static_cast<float>(plan.letters) * 100.f - static_cast<float>(plan.bumps) * 100.f;
            if (plan.dangerTime < horizon) score -= (horizon - plan.dangerTime) * 20.f;
        }
        score -= shift * 2.f;
        if (std::fabs(x - currentTargetX) < 0.01f) score += 3.f;
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
        }
    }
    return bestX;
}

}  // namespace app
