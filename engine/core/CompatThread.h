// How work that may run beside the caller is started: on a thread of its own where the platform
// has threads, and inside the caller's wait where it has none (the browser build runs on one thread).
#pragma once

#include <future>

namespace engine::compat {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool HAS_THREADS = false;
inline constexpr std::launch PARALLEL_LAUNCH = std::launch::deferred;
#else
inline constexpr bool HAS_THREADS = true;
inline constexpr std::launch PARALLEL_LAUNCH = std::launch::async;
#endif

}  // namespace engine::compat
