/*
 * Sets glibc's two thresholds through mallopt under a once flag and keeps the outcome for later
 * callers; the second is tried only if the first was accepted.
 */
#include "engine/backends/sdl_gl/MemoryDefaults.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::gl {

bool MemoryDefaults::Apply() {
#if defined(__GLIBC__)
    static std::once_flag once;
    static bool applied = false;
    std::call_once(once, [] {
        applied = mallopt(M_MMAP_THRESHOLD, static_cast<int>(MMAP_THRESHOLD)) == 1 &&
                  mallopt(M_TRIM_THRESHOLD, static_cast<int>(TRIM_THRESHOLD)) == 1;
    });
    return applied;
#else
    return false;
#endif
}

}  // namespace engine::gl
