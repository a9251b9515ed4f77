/*
 * Creates, steps and ends tweens that drive a float or a game object's transform. A tween is one
 * index shared by _core and _payload, and its slot maps the handle to that index, so code that
 * moves a record must keep all three in step. Each frame Step adds time, calls Begin once the
 * delay is used up, then applies progress through Advance or a shorter path. Retire only marks a
 * record dead and frees its handle; Compact removes it later. While _stepping is set nothing is
 * compacted, so indices stay valid, but references into the arrays may not survive a callback.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchCurve.h"

namespace engine {

namespace {

// Set by the constructor and cleared by the destructor, so Get can skip the engine's service
// lookup.
TweenService* s_instance = nullptr;

// Frame times are sums of float steps; within a microsecond of a boundary counts as on it.
constexpr double TIME_EPSILON = 1e-6;

// Relies on the order of TweenKind: both punch and both shake kinds come last, so a kind of
// another sort must be added before PunchScale.
bool IsPunch(TweenKind k) {
    return k >= TweenKind::PunchScale;
}
bool IsPositionProperty(TweenKind k) {
    return k == TweenKind::PunchPosition || k == TweenKind::ShakePosition;
}

// Axes left out of the mask add nothing: from (0,0,0) to (3,4,0) the result is 5 with mask 7, but
// 3 with mask 1.
float MaskedDistance(Vector3 a, Vector3 b, std::uint8_t axes) {
    float sum = 0.f;
    for (int k = 0; k < 3; ++k)
        if (axes & (1u << k)) sum += (b[k] - a[k]) * (b[k] - a[k]);
    return std::sqrt(sum);
}

// Lands exactly on `b` at full progress, exactly on `a` at none.
float Lerp(float a, float b, float e) {
    return e >= 1.f ? b : (e <= 0.f ? a : a + (b - a) * e);
}

// Axes outside the mask keep what `current` holds. Callers that pass the live transform value
// therefore leave those axes free for other tweens or the game to move.
Vector3 MaskedLerp(Vector3 current, Vector3 a, Vector3 b, float e, std::uint8_t axes) {
    for (int k = 0; k < 3; ++k)
        if (axes & (1u << k)) current[k] = Lerp(a[k], b[k], e);
    return current;
}

}  // namespace

TweenService::TweenService() {
    s_instance = this;
    // The phase callback captures this, so the destructor has to take it out again by the token
    // kept here.
    _phaseToken = Engine::Get().AddPhase(Phase::Tweens, [this] { Step(); });
    _core.reserve(1024);
    _payload.reserve(1024);
    _slots.reserve(1024);
    _rests.reserve(32);
}

TweenService::~TweenService() {
    // The engine may already be gone at this point, and then there is no phase list to remove
    // from.
    if (Engine::Exists()) Engine::Get().RemovePhase(_phaseToken);
    // Clears the pointer only if it is still this service's, since a service built later would
    // have replaced it.
    if (s_instance == this) s_instance = nullptr;
}

TweenService& TweenService::Get() {
    if (s_instance) return *s_instance;
    return Engine::Get().Service<TweenService>();
}

// ---- slots, lists, callbacks ----

std::uint32_t TweenService::AllocateSlot() {
    // Free slots form a list threaded through `dense`; the newest freed slot is reused first and
    // keeps the generation Retire gave it.
    if (_freeSlot != NONE) {
        std::uint32_t s = _freeSlot;
        _freeSlot = _slots[s].dense;
        return s;
    }
    // Generations start at 1 because Find treats generation 0 as no tween.
    _slots.push_back({NONE, 1, NONE, NONE});
    return static_cast<std::uint32_t>(_slots.size() - 1);
}

// Puts the tween at the head of its target's list. The head table is indexed by the target's
// handle slot and at least doubles when too short, with NONE marking the new, empty lists.
void TweenService::Link(std::uint32_t slot, std::uint32_t targetSlot) {
    if (targetSlot >= _targetHead.size())
        _targetHead.resize(std::max<std::size_t>(targetSlot + 1, _targetHead.size() * 2), NONE);
    std::uint32_t head = _targetHead[targetSlot];
    _slots[slot].prev = NONE;
    _slots[slot].next = head;
    if (head != NONE) _slots[head].prev = slot;
    _targetHead[targetSlot] = slot;
}

// Needs no search, as the slot holds both neighbours. A tween without a predecessor is the head,
// so the table entry itself moves on to the next one.
void TweenService::Unlink(std::uint32_t slot, std::uint32_t targetSlot) {
    Slot& s = _slots[slot];
    if (s.prev != NONE)
        _slots[s.prev].next = s.next;
    else if (targetSlot < _targetHead.size())
        _targetHead[targetSlot] = s.next;
    if (s.next != NONE) _slots[s.next].prev = s.prev;
    s.prev = s.next = NONE;
}

std::int32_t TweenService::AllocateCallback() {
    if (!_freeCallbacks.empty()) {
        std::int32_t i = _freeCallbacks.back();
        _freeCallbacks.pop_back();
        return i;
    }
    // Chunks never move, so a callback may safely create tweens (and callbacks) while it runs.
    if (static_cast<std::size_t>(_callbackCount) == _callbackChunks.size() * CALLBACK_CHUNK)
        _callbackChunks.push_back(std::make_unique<TweenCallback[]>(CALLBACK_CHUNK));
    // Indices count through the chunks: with 1024 to a chunk, index 1024 is the first callback of
    // the second chunk, which is added when the count reaches 1024.
    return _callbackCount++;
}

// Retire may already have done this before Compact reaches the same dead record; the flag keeps an
// index from entering the free list twice, where two tweens would end up sharing one callback.
void TweenService::FreeCallbacks(std::size_t i) {
    Core& c = _core[i];
    Payload& p = _payload[i];
    if (c.flags & FLAG_CALLBACKS_FREED) return;
    c.flags |= FLAG_CALLBACKS_FREED;
    for (std::int32_t* index : {&p.onStart, &c.onUpdate, &p.onComplete}) {
        if (*index == NO_CALLBACK) continue;
        CallbackAt(*index).Reset();
        _freeCallbacks.push_back(*index);
        *index = NO_CALLBACK;
    }
}

// Retire raises the slot's generation, so handles to an ended tween fail here even after the slot
// has been given to a new one. The pointer returned is good only until _core grows or is
// compacted.
TweenService::Core* TweenService::Find(Tween tween) {
    if (tween._generation == 0 || tween._index >= _slots.size()) return nullptr;
    const Slot& s = _slots[tween._index];
    if (s.generation != tween._generation || s.dense == NONE) return nullptr;
    return &_core[s.dense];
}

const TweenService::Core* TweenService::Find(Tween tween) const {
    return const_cast<TweenService*>(this)->Find(tween);
}

TweenService::Payload* TweenService::FindPayload(Tween tween) {
    Core* c = Find(tween);
    // The record's position in _core is also its position in _payload.
    return c ? &_payload[static_cast<std::size_t>(c - _core.data())] : nullptr;
}

// Hands out the callback for one event, taking a fresh one from the pool on first request. Null if
// the tween has ended. The pool entry goes back when the tween's record is freed, so the pointer
// must not be kept beyond that.
TweenCallback* TweenService::CallbackFor(Tween tween, Tween::Event event) {
    auto indexOf = [&]() -> std::int32_t* {
        Core* c = Find(tween);
        if (!c) return nullptr;
        Payload& p = _payload[static_cast<std::size_t>(c - _core.data())];
        return event == Tween::Event::Start    ? &p.onStart
               : event == Tween::Event::Update ? &c->onUpdate
                                               : &p.onComplete;
    };
    std::int32_t* index = indexOf();
    if (!index) return nullptr;
    if (*index == NO_CALLBACK) {
        std::int32_t fresh = AllocateCallback();
        // Allocation does not move records, but re-find to be independent of that.
        index = indexOf();
        *index = fresh;
    }
    return &CallbackAt(*index);
}

// ---- creation and killing ----

Tween TweenService::Create(const TweenDef& def) {
    if (!def.target) return {};
    // Packs the arrays once at least half the records are dead, for example 500 of 1000, so
    // killing and creating between steps doesn't grow them without end. It must come before the
    // new record's index is taken from the array size below.
    if (_dead > 0 && !_stepping && static_cast<std::size_t>(_dead) * 2 >= _core.size()) Compact();

    std::uint32_t slot = AllocateSlot();
    const std::uint32_t targetSlot = def.target->HandleIndex();
    Core c{};
    c.time = 0.0;
    SetDuration(c, def.duration);
    c.from = def.from;
    c.to = def.to;
    c.targetSlot = targetSlot;
    c.targetGen = def.target->HandleGeneration();
    c.loops = 1;
    c.onUpdate = NO_CALLBACK;
    c.kind = def.kind;
    c.ease = Ease::OutExpo;
    c.loopType = LoopType::Restart;
    c.flags = def.local ? FLAG_LOCAL : 0;

    // Zeroed, so speed is 0 and Begin keeps the duration from the definition unless a speed is set
    // before the tween starts.
    Payload p{};
    p.handle = slot;
    p.createdFrame = static_cast<std::uint32_t>(Time::FrameCount());
    p.onStart = p.onComplete = NO_CALLBACK;
    p.end = def.end;
    p.vibrato = def.vibrato;
    p.elasticity = std::clamp(def.elasticity, 0.f, 1.f);
    p.axes = def.axes;
    if (c.kind == TweenKind::ShakeScale || c.kind == TweenKind::ShakePosition) {
        // Unsigned arithmetic wraps, and each shake moves the counter on, so shakes created one
        // after another get different seeds.
        _seedCounter = _seedCounter * 1664525u + 1013904223u;
        p.seed = _seedCounter;
    }

    // Taken before the push, when the size is still the index the new record is about to get.
    _slots[slot].dense = static_cast<std::uint32_t>(_core.size());
    _core.push_back(c);
    _payload.push_back(p);
    Link(slot, targetSlot);
    ++_alive;
    return Tween(slot, _slots[slot].generation);
}

// The handle is released and the tween unlinked before the completion callback runs, so inside
// that callback the tween already counts as ended and a new one on the same target may reuse its
// slot. The record stays in place, marked dead, until Compact.
void TweenService::Retire(std::size_t i, bool completed, float finalValue) {
    Core& c = _core[i];
    if (c.flags & FLAG_DEAD) return;
    c.flags |= FLAG_DEAD;
    --_alive;
    ++_dead;
    const std::uint32_t slot = _payload[i].handle;
    Unlink(slot, c.targetSlot);
    Slot& s = _slots[slot];
    s.dense = _freeSlot;
    // On wrap-around 0 is skipped, since a handle with generation 0 is never found.
    if (++s.generation == 0) s.generation = 1;
    _freeSlot = slot;
    // Only a started punch has taken a share in the rest value; one killed during its delay has
    // none to give back.
    if (IsPunch(c.kind) && (c.flags & FLAG_STARTED)) ReleaseRest(c, completed);

    const std::int32_t onComplete = _payload[i].onComplete;
    // The index was copied to a local first, because the callback may create tweens and so move
    // the record that `c` refers to.
    if (completed && onComplete != NO_CALLBACK) CallbackAt(onComplete).Invoke(finalValue);
    // A callback may still be running further up the stack while stepping; free them afterwards.
    if (!_stepping) FreeCallbacks(i);
}

void TweenService::Kill(Tween tween) {
    if (Core* c = Find(tween)) Retire(static_cast<std::size_t>(c - _core.data()), false);
}

void TweenService::Kill(const GameObject* target) {
    if (!target) return;
    std::uint32_t targetSlot = target->HandleIndex();
    if (targetSlot >= _targetHead.size()) return;
    std::uint32_t s = _targetHead[targetSlot];
    while (s != NONE) {
        // Read before Retire, which unlinks the tween and clears its links.
        std::uint32_t next = _slots[s].next;
        Retire(_slots[s].dense, false);
        s = next;
    }
}

void TweenService::KillAll() {
    // No completion callbacks run here, and records already dead are passed over by Retire. During
    // a step they are left for the Compact at its end.
    for (std::size_t i = 0; i < _core.size(); ++i) Retire(i, false);
    if (!_stepping) Compact();
}

bool TweenService::IsActive(Tween tween) const {
    // A destroyed target ends its tweens at once, even before the next step sweeps them up.
    const Core* c = Find(tween);
    return c && HandleTable::Resolve(c->targetSlot, c->targetGen) != nullptr;
}

int TweenService::CountOn(const GameObject* target) const {
    if (!target || target->HandleIndex() >= _targetHead.size()) return 0;
    int n = 0;
    // A handle slot can be reused by a later object while tweens of the earlier one still wait to
    // be swept up, so the list is filtered by generation.
    for (std::uint32_t s = _targetHead[target->HandleIndex()]; s != NONE; s = _slots[s].next)
        if (_core[_slots[s].dense].targetGen == target->HandleGeneration()) ++n;
    return n;
}

// Slides the living records down over the dead ones, keeping creation order. With records A, B, C
// and B dead, C moves from index 2 to 1 and its slot is pointed there.
void TweenService::Compact() {
    if (_dead == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < _core.size(); ++r) {
        // A dead record's slot is not touched: Retire has freed it, and it may already belong to
        // another tween.
        if (_core[r].flags & FLAG_DEAD) {
            FreeCallbacks(r);
            continue;
        }
        if (w != r) {
            _core[w] = _core[r];
            _payload[w] = _payload[r];
            _slots[_payload[w].handle].dense = static_cast<std::uint32_t>(w);
        }
        ++w;
    }
    _core.resize(w);
    _payload.resize(w);
    _dead = 0;
}

// ---- punch rest values ----

TweenService::PunchRest* TweenService::FindRest(std::uint32_t slot, std::uint32_t gen, bool position) {
    for (auto& r : _rests)
        if (r.targetSlot == slot && r.targetGen == gen && r.position == position) return &r;
    return nullptr;
}

void TweenService::AcquireRest(const Core& c, GameObject* go) {
    bool position = IsPositionProperty(c.kind);
    // Only the first punch reads the transform. A later one would read a value that already
    // contains the first one's offset and take that for the rest.
    if (PunchRest* r = FindRest(c.targetSlot, c.targetGen, position)) {
        ++r->active;
        return;
    }
    Transform* t = go->transform();
    _rests.push_back(
        {c.targetSlot, c.targetGen, position, position ? t->LocalPosition() : t->LocalScale(), 1});
}

void TweenService::ReleaseRest(const Core& c, bool completed) {
    bool position = IsPositionProperty(c.kind);
    PunchRest* r = FindRest(c.targetSlot, c.targetGen, position);
    // Only the last punch to end goes further; until then the others still have offsets on the
    // target.
    if (!r || --r->active > 0) return;
    // The offsets of all punches have come back out; snap away the rounding they leave behind,
    // but never undo a real change another tween or the game made meanwhile.
    auto* go = static_cast<GameObject*>(HandleTable::Resolve(c.targetSlot, c.targetGen));
    // The tolerance grows with the value: a rest of 9 allows a difference of 0.001. If a single
    // axis is further off, no axis is snapped.
    if (completed && go) {
        Transform* t = go->transform();
        Vector3 v = position ? t->LocalPosition() : t->LocalScale();
        bool close = true;
        for (int k = 0; k < 3; ++k)
            close = close && std::fabs(v[k] - r->rest[k]) <= 1e-4f * (1.f + std::fabs(r->rest[k]));
        if (close) {
            if (position)
                t->SetLocalPosition(r->rest);
            else
                t->SetLocalScale(r->rest);
        }
    }
    *r = _rests.back();
    // The last entry was just copied over this one, so removal shifts nothing; the order of _rests
    // carries no meaning.
    _rests.pop_back();
}

// ---- stepping ----

float TweenService::Distance(const Core& c, const Payload& p) const {
    switch (c.kind) {
        case TweenKind::Value:
            return std::fabs(c.to - c.from);
        case TweenKind::Move:
        case TweenKind::Scale:
        case TweenKind::Rotate:
            return MaskedDistance(p.start, p.end, p.axes);
        default:
            return p.end.Magnitude();
    }
}

bool TweenService::Begin(std::size_t i, GameObject* go) {
    Core& c = _core[i];
    Payload& p = _payload[i];
    // Set before the rest is acquired and the start callback runs, so that a kill inside the
    // callback releases the rest again.
    c.flags |= FLAG_STARTED;
    Transform* t = go->transform();
    const bool local = (c.flags & FLAG_LOCAL) != 0;
    switch (c.kind) {
        case TweenKind::Value:
            break;
        case TweenKind::Move:
            p.start = local ? t->LocalPosition() : t->Position();
            break;
        case TweenKind::Scale:
            p.start = t->LocalScale();
            break;
        case TweenKind::Rotate:
            p.start = local ? t->LocalEulerAngles() : t->EulerAngles();
            // Turn the short way: -62 from a rest of 10 is 72 degrees, not 288.
            for (int k = 0; k < 3; ++k)
                if (p.axes & (1u << k)) p.end[k] = p.start[k] + Mathf::DeltaAngle(p.start[k], p.end[k]);
            break;
        case TweenKind::RotateBy:
            p.lastCycle = 0;
            // Progress applied so far starts at none, and lastStep and lastTurn start as a
            // matching pair, because Advance reuses lastTurn whenever the step equals lastStep.
            p.lastEased = 0.f;
            p.lastStep = Vector3::Zero();
            p.lastTurn = Quaternion::Euler(p.lastStep);
            break;
        default:
            p.applied = Vector3::Zero();
            AcquireRest(c, go);
            break;
    }
    // Has to follow the switch, which fills in the start value and turns a rotation's end the
    // short way. A distance of 6 at speed 3 gives 2 seconds; a distance of 0 gives an instant
    // tween.
    if (p.speed > 0.f) SetDuration(c, Distance(c, p) / p.speed);
    // Depends on the final duration, so it comes after the speed has been turned into one.
    if (IsPunch(c.kind)) p.segments = PunchCurve::TargetCount(c.duration, p.vibrato);

    const std::int32_t onStart = p.onStart;
    if (onStart == NO_CALLBACK) return true;
    CallbackAt(onStart).Invoke(c.kind == TweenKind::Value ? c.from : 0.f);
    // Looked up again by index, since the callback may have created tweens and moved the arrays
    // under `c` and `p`.
    return (_core[i].flags & FLAG_DEAD) == 0;
}

// Zero, negative and NaN durations all become 0, an instant tween. Both fields must change
// together, as Progress tests one and multiplies by the other.
void TweenService::SetDuration(Core& c, float duration) {
    c.duration = duration > 0.f ? duration : 0.f;
    c.invDuration = c.duration > 0.f ? 1.0 / static_cast<double>(c.duration) : 0.0;
}

namespace {

// Which play the tween is in and how far through it (raw, before easing); true once the last
// play is over.
template <class C>
inline bool Progress(const C& c, std::int64_t& cycle, float& raw) {
    const bool pingPong = c.loopType == LoopType::PingPong;
    const int plays = c.loops;
    if (c.duration <= 0.f ||
        (plays >= 0 && c.time >= static_cast<double>(plays) * c.duration - TIME_EPSILON)) {
        // The final play decides where the tween rests: two ping-pong plays end on cycle 1, which
        // runs backwards, so raw is 0 and the tween finishes at its start. An endless instant
        // tween shows its end and never reports being over.
        cycle = plays < 0 ? 0 : plays - 1;
        raw = (pingPong && (cycle & 1)) ? 0.f : 1.f;
        return plays >= 0;
    }
    // With a duration of 2 at time 3.5, q is 1.75: cycle 1, three quarters through. Restart gives
    // raw 0.75, ping-pong 0.25 because odd cycles run backwards.
    const double q = c.time * c.invDuration;
    cycle = static_cast<std::int64_t>(q);
    double local = q - static_cast<double>(cycle);
    // A frame that lands on a loop boundary shows the end of the play just finished.
    if (cycle > 0 && local * c.duration < TIME_EPSILON) {
        // At time 4 with a duration of 2, q is 2 and would show the start of cycle 2; stepping
        // back gives cycle 1 at 1.0 instead.
        --cycle;
        local = 1.0;
    }
    raw = (pingPong && (cycle & 1)) ? static_cast<float>(1.0 - local) : static_cast<float>(local);
    return false;
}

}  // namespace

inline bool TweenService::AdvanceValue(std::size_t i, const std::vector<HandleTable::Slot>& handles) {
    const Core& c = _core[i];
    std::int64_t cycle = 0;
    float raw = 0.f;
    // Leaves before anything is changed or called, so the caller can hand the same frame to
    // Advance, which works the progress out again.
    if (c.duration <= 0.f || Progress(c, cycle, raw)) return false;
    const float eased = c.ease == Ease::Linear ? raw : EaseEvaluate(c.ease, raw);
    if (c.onUpdate != NO_CALLBACK) CallbackAt(c.onUpdate).Invoke(Lerp(c.from, c.to, eased), handles);
    return true;
}

inline bool TweenService::AdvanceLocal(std::size_t i, GameObject* go,
                                       const std::vector<HandleTable::Slot>& handles) {
    const Core& c = _core[i];
    std::int64_t cycle = 0;
    float raw = 0.f;
    if (c.duration <= 0.f || Progress(c, cycle, raw)) return false;
    const float eased = c.ease == Ease::Linear ? raw : EaseEvaluate(c.ease, raw);
    const Payload& p = _payload[i];
    Transform* t = go->transform();
    // Step sends only scales and local moves here, so whatever is not a scale is a local move.
    if (c.kind == TweenKind::Scale)
        t->SetLocalScale(MaskedLerp(t->LocalScale(), p.start, p.end, eased, p.axes));
    else
        t->SetLocalPosition(MaskedLerp(t->LocalPosition(), p.start, p.end, eased, p.axes));
    if (c.onUpdate != NO_CALLBACK) CallbackAt(c.onUpdate).Invoke(eased, handles);
    return true;
}

// The general path, taken on a tween's first and last frames and by kinds without a shorter one.
// Applies this frame's progress, reports it to the update callback and retires the tween when its
// last play is over.
void TweenService::Advance(std::size_t i, GameObject* go) {
    Core& c = _core[i];
    const bool pingPong = c.loopType == LoopType::PingPong;
    std::int64_t cycle = 0;
    float raw = 1.f;
    const bool done = Progress(c, cycle, raw);
    const float eased = c.ease == Ease::Linear ? raw : EaseEvaluate(c.ease, raw);

    // Callbacks get the interpolated number from a value tween, eased progress from moves, scales
    // and rotations, and raw progress from punches and shakes.
    float reported = eased;
    if (c.kind == TweenKind::Value) {
        reported = Lerp(c.from, c.to, eased);
    } else {
        Payload& p = _payload[i];
        Transform* t = go->transform();
        const bool local = (c.flags & FLAG_LOCAL) != 0;
        switch (c.kind) {
            case TweenKind::Move:
                if (local)
                    t->SetLocalPosition(MaskedLerp(t->LocalPosition(), p.start, p.end, eased, p.axes));
                else
                    t->SetPosition(MaskedLerp(t->Position(), p.start, p.end, eased, p.axes));
                break;
            case TweenKind::Scale:
                t->SetLocalScale(MaskedLerp(t->LocalScale(), p.start, p.end, eased, p.axes));
                break;
            case TweenKind::Rotate: {
                // Built from the angles saved at the start, not from the live rotation, so axes
                // outside the mask are held at their starting angle.
                Quaternion q = Quaternion::Euler(MaskedLerp(p.start, p.start, p.end, eased, p.axes));
                if (local)
                    t->SetLocalRotation(q);
                else
                    t->SetRotation(q);
                break;
            }
            case TweenKind::RotateBy: {
                // Relative: add only what this frame contributes, so restarts never snap back.
                double laps = pingPong ? 0.0 : static_cast<double>(cycle - p.lastCycle);
                // Going from 0.9 in one play to 0.1 in the next gives 1 + 0.1 - 0.9 = 0.2, or 18
                // degrees of a 90 degree turn. Ping-pong counts no laps, so its way back gives
                // negative steps that undo the turn.
                double delta = laps + static_cast<double>(eased) - static_cast<double>(p.lastEased);
                if (!pingPong) p.lastCycle = cycle;
                p.lastEased = eased;
                if (delta != 0.0) {
                    Vector3 step = p.end * static_cast<float>(delta);
                    if (!(step == p.lastStep)) {
                        p.lastStep = step;
                        p.lastTurn = Quaternion::Euler(step);
                    }
                    // Multiplying onto the rotation every frame builds up rounding error, which
                    // normalizing keeps from distorting it.
                    t->SetLocalRotation((t->LocalRotation() * p.lastTurn).Normalized());
                }
                break;
            }
            default: {
                // Punches and shakes follow their own curve; the ease setting does not bend it.
                reported = raw;
                Vector3 offset = c.kind == TweenKind::PunchScale || c.kind == TweenKind::PunchPosition
                                     ? PunchCurve::PunchOffset(p.end, raw, p.segments, p.elasticity)
                                     : PunchCurve::ShakeOffset(p.end, raw, p.segments, p.seed);
                // Takes the whole remaining offset out on the last frame, whatever the curve
                // returns there.
                if (done) offset = Vector3::Zero();
                // Only the change since the last frame is added: with 0.3 applied and a new offset
                // of 0.1, the target moves by -0.2. Overlapping punches and other changes to the
                // same property therefore add up instead of overwriting each other.
                Vector3 delta = offset - p.applied;
                p.applied = offset;
                if (IsPositionProperty(c.kind))
                    t->SetLocalPosition(t->LocalPosition() + delta);
                else
                    t->SetLocalScale(t->LocalScale() + delta);
                break;
            }
        }
    }

    const std::int32_t onUpdate = c.onUpdate;
    if (onUpdate != NO_CALLBACK) {
        CallbackAt(onUpdate).Invoke(reported);
        // A tween killed by its own last update ends there and does not run its completion
        // callback.
        if (_core[i].flags & FLAG_DEAD) return;
    }
    if (done) Retire(i, true, reported);
}

void TweenService::Step() {
    // While this is set, Create and KillAll do not compact and Retire keeps callbacks, so index
    // `i` and any callback still running stay valid.
    _stepping = true;
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    const auto frame = static_cast<std::uint32_t>(Time::FrameCount());
    // The table itself stays put; callbacks that create objects may only move its contents.
    const std::vector<HandleTable::Slot>& handles = HandleTable::Slots();
    // Tweens created during this pass wait for the next frame: their time starts now.
    const std::size_t count = _core.size();
    for (std::size_t i = 0; i < count; ++i) {
        Core& c = _core[i];
        if (c.flags & FLAG_DEAD) continue;
        // Only a tween not yet started can be this frame's: it starts in a later frame's pass.
        if (!(c.flags & FLAG_STARTED) && _payload[i].createdFrame == frame) continue;
        const HandleTable::Slot& target = handles[c.targetSlot];
        // A destroyed target, or another object now in its handle slot, ends the tween without a
        // completion callback.
        if (target.generation != c.targetGen || !target.ptr) {
            Retire(i, false);
            continue;
        }
        auto* go = static_cast<GameObject*>(target.ptr);
        // Time is not added while the target is inactive, so the tween pauses, even in its delay,
        // and picks up where it stopped.
        if (!go->ActiveInHierarchy()) continue;
        // What is left of the frame after the delay counts towards the play: from -0.02, a step of
        // 0.03 starts the tween 0.01 seconds in.
        c.time += (c.flags & FLAG_UNSCALED) ? unscaled : scaled;
        if (c.time < 0.0) continue;
        // The short paths need the start values Begin records, so a tween's first frame never
        // takes them.
        if (c.kind == TweenKind::Value && (c.flags & FLAG_STARTED) && AdvanceValue(i, handles)) continue;
        if ((c.flags & FLAG_STARTED) &&
            (c.kind == TweenKind::Scale || (c.kind == TweenKind::Move && (c.flags & FLAG_LOCAL))) &&
            AdvanceLocal(i, go, handles))
            continue;
        if (!(c.flags & FLAG_STARTED)) {
            // False means the start callback killed the tween, so nothing more may be applied to
            // the target.
            if (!Begin(i, go)) continue;
            // The start callback may have destroyed the target at once, or grown the arrays.
            go = static_cast<GameObject*>(HandleTable::Resolve(_core[i].targetSlot, _core[i].targetGen));
            if (!go) {
                Retire(i, false);
                continue;
            }
        }
        Advance(i, go);
    }
    _stepping = false;
    // No callback of this pass is running any more, so dead records can be removed and their
    // callbacks returned to the pool.
    Compact();
}

}  // namespace engine
