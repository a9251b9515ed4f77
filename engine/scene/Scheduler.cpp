/*
 * Keeps two lists, routines and timed calls, and advances each in its own pass. Start runs a
 * routine up to its first suspension and lists it only if it has more to do; RunRoutines then
 * resumes those whose wait is over. Stopping or cancelling only marks entries dead, and the end of
 * the matching pass erases them, so a callback that stops others does not shrink a list being
 * walked.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& r : _routines)
        if (r.handle) r.handle.destroy();
}

bool Scheduler::Ready(Routine::Handle h) {
    const RoutineWait& w = h.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return Time::FrameCount() > w.frame;
        // The tolerance absorbs rounding in summed frame times: a wait until 1.0 ends at
        // 0.9999999999 instead of a frame later.
        case RoutineWait::Kind::GameTime: return Time::TimeAsDouble() >= w.until - 1e-9;
        case RoutineWait::Kind::RealTime: return Time::RealtimeAsDouble() >= w.until;
        case RoutineWait::Kind::Predicate: return !w.predicate || w.predicate();
    }
    return true;
}

RoutineHandle Scheduler::Start(Behaviour* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint64_t id = _nextId++;
    h.resume();
    // A routine that has finished, or whose object is inactive, is freed here and never listed, so
    // its id matches nothing in Stop.
    if (h.done() || !owner->gameObject()->ActiveInHierarchy()) {
        h.destroy();
        return {id};
    }
    _routines.push_back({owner, owner->gameObject(), h, id});
    return {id};
}

void Scheduler::Kill(Running& r) {
    if (r.dead) return;
    r.dead = true;
    // A routine may stop itself while running; its frame is freed once it has suspended.
    if (!_runningRoutines && r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::Stop(Behaviour* owner, RoutineHandle handle) {
    for (auto& r : _routines)
        if (r.id == handle.id && r.owner.Get() == owner) Kill(r);
}

void Scheduler::StopAll(const Behaviour* owner) {
    for (auto& r : _routines)
        if (r.owner.Get() == owner || !r.owner) Kill(r);
}

void Scheduler::StopAllOn(const GameObject* go) {
    // Matches by address alone, so it works even when the owner component no longer resolves.
    for (auto& r : _routines)
        if (r.object == go) Kill(r);
}

void Scheduler::RunRoutines() {
    _runningRoutines = true;
    // Routines started during this pass wait for the next frame.
    std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (_routines[i].dead) continue;
        if (!_routines[i].owner) {
            _routines[i].dead = true;
            continue;
        }
        // Indexing and a copied handle are needed because the resumed routine may call Start,
        // which can reallocate the list.
        Routine::Handle h = _routines[i].handle;
        if (!Ready(h)) continue;
        h.resume();
        if (h.done()) _routines[i].dead = true;
    }
    _runningRoutines = false;
    for (auto& r : _routines)
        if (r.dead && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(_routines, [](const Running& r) { return r.dead; });
}

void Scheduler::Invoke(Behaviour* owner, const std::string& name, double delay, double rate,
                       std::function<void()> fn) {
    _delayed.push_back({owner, owner, name, Time::TimeAsDouble() + delay, rate, std::move(fn), _nextId++});
}

void Scheduler::CancelInvoke(const Behaviour* owner, const std::string* name) {
    for (auto& d : _delayed)
        if (d.ownerPtr == owner && (!name || d.name == *name)) d.dead = true;
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
    for (auto& d : _delayed)
        if (!d.dead && d.ownerPtr == owner && d.name == name && d.owner) return true;
    return false;
}

void Scheduler::RunDelayedCalls() {
    double now = Time::TimeAsDouble();
    // Due calls run in order of due time, then of scheduling.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < _delayed.size(); ++i) {
        auto& d = _delayed[i];
        if (!d.dead && d.owner && d.due <= now + 1e-9) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        if (_delayed[a].due != _delayed[b].due) return _delayed[a].due < _delayed[b].due;
        return _delayed[a].seq < _delayed[b].seq;
    });
    // Calls are kept by seq and looked up afresh, since each fn may add entries or cancel ones
    // still waiting in this pass.
    std::vector<std::uint64_t> seqs;
    for (auto i : due) seqs.push_back(_delayed[i].seq);
    for (auto seq : seqs) {
        auto it = std::find_if(_delayed.begin(), _delayed.end(), [seq](const Delayed& d) { return d.seq == seq; });
        if (it == _delayed.end() || it->dead || !it->owner) continue;
        // Copied because fn may call Invoke and move the entry while it runs.
        auto fn = it->fn;
        // Done before fn runs, since the iterator may not survive it. Repeats step from the due
        // time, not from now: due 2.0 at rate 0.5 becomes 2.5 even if now is 2.7, and the next
        // pass runs it again.
        if (it->rate >= 0.0)
            it->due += it->rate > 0.0 ? it->rate : 1e-6;
        else
            it->dead = true;
        fn();
    }
    std::erase_if(_delayed, [](const Delayed& d) { return d.dead || !d.owner; });
}

}  // namespace engine
