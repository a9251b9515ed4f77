// Makes independent pieces of content side by side. Every piece is pure data made from its own
// inputs, so the results are the same as making them one after the other, in the same order.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/CompatThread.h"

namespace BRELLIX::Content {

// Calls make(i) for every i in [0, count) on up to one thread per core (the caller's among them;
// only the caller's where the platform has no threads)
// and returns the results in index order. The first exception any call throws is rethrown once
// every call has finished.
template <class F>
auto ParallelMap(std::size_t count, F&& make) -> std::vector<decltype(make(std::size_t{}))> {
    using T = decltype(make(std::size_t{}));
    if (count == 0) return {};
    std::vector<std::optional<T>> made(count);
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                made[i].emplace(make(i));
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    if constexpr (engine::compat::HAS_THREADS) {
        const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> helpers;
        for (std::size_t k = 1; k < std::min(count, cores); ++k) helpers.emplace_back(work);
        work();
        for (std::thread& h : helpers) h.join();  // work() catches everything, so each one returns
    } else {
        work();
    }
    if (failure) std::rethrow_exception(failure);
    std::vector<T> out;
    out.reserve(count);
    for (auto& m : made) out.push_back(std::move(*m));
    return out;
}

}  // namespace BRELLIX::Content
