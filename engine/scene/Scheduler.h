// Runs the routines and delayed calls that Behaviours start, in the frame's routine and
// delayed-call phases.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Behaviour;
class GameObject;

class Scheduler {
public:
    ~Scheduler();
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(Behaviour* owner, RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    // Stops every routine whose owner sits on `go` (deactivation or destruction).
    void StopAllOn(const GameObject* go);
    std::size_t RunningCount() const { return _routines.size(); }

    // A negative rate runs fn once; zero or more repeats it, at most once per RunDelayedCalls
    // pass.
    void Invoke(Behaviour* owner, const std::string& name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke(const Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string& name) const;

    void RunRoutines();
    void RunDelayedCalls();

private:
    struct Running {
        Ref<Behaviour> owner;
        // Compared by address in StopAllOn, never dereferenced.
        const GameObject* object;
        Routine::Handle handle;
        std::uint64_t id;
        // Once set, the routine is not resumed again; the entry itself goes at the end of a
        // RunRoutines pass.
        bool dead = false;
    };
    struct Delayed {
        Ref<Behaviour> owner;
        // Identifies the owner for CancelInvoke and IsInvoking; `owner` tells whether it is still
        // alive.
        const Behaviour* ownerPtr;
        std::string name;
        double due;
        double rate;  // < 0: once
        std::function<void()> fn;
        // Breaks ties between equal due times and finds the entry again during a pass.
        std::uint64_t seq;
        bool dead = false;
    };
    static bool Ready(Routine::Handle h);
    void Kill(Running& r);

    std::vector<Running> _routines;
    std::vector<Delayed> _delayed;
    std::uint64_t _nextId = 1;
    // While set, Kill only marks routines, as one of them may be on the call stack.
    bool _runningRoutines = false;
};

}  // namespace engine
