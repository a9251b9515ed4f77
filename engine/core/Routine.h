// Multi-frame routines as C++20 coroutines: `Routine R() { co_await WaitSeconds(1); ... }`.
// A Behaviour starts them; the engine resumes them after Update each frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/CompatCoroutine.h"

namespace engine {

class AsyncOperation;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameTime, RealTime, Predicate } kind = Kind::NextFrame;
    double until = 0.0;
    std::uint64_t frame = 0;  // NextFrame: resume in a frame after this one
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = o._h;
            o._h = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }

private:
    Handle _h;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time.
detail::WaitAwaiter WaitSeconds(float seconds);
// Waits `seconds` of real time.
detail::WaitAwaiter WaitSecondsRealtime(float seconds);
// Resumes in the next frame.
detail::WaitAwaiter NextFrame();
// Resumes in the first frame in which `predicate` is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Resumes once the operation is done.
detail::WaitAwaiter Await(const std::shared_ptr<AsyncOperation>& op);

}  // namespace engine
