/*
 * Builds the awaiters a routine suspends on; each holds a wait condition fixed when the function
 * is called, with deadlines stored as absolute times.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace engine {

detail::WaitAwaiter WaitSeconds(float seconds) {
    return {{RoutineWait::Kind::GameTime, Time::TimeAsDouble() + seconds, 0, {}}};
}
detail::WaitAwaiter WaitSecondsRealtime(float seconds) {
    return {{RoutineWait::Kind::RealTime, Time::RealtimeAsDouble() + seconds, 0, {}}};
}
detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0, Time::FrameCount(), {}}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {{RoutineWait::Kind::Predicate, 0.0, 0, std::move(predicate)}};
}
detail::WaitAwaiter Await(const std::shared_ptr<AsyncOperation>& op) {
    // The predicate holds its own shared pointer, so the operation outlives the caller's; op must
    // not be null.
    return WaitUntil([op] { return op->IsDone(); });
}

}  // namespace engine
