// The window's allocator settings: a large buffer freed after start-up goes back to the system even
// when a larger one was freed before it (glibc's default would keep it in the heap from then on).
#include "engine/backends/sdl_gl/MemoryDefaults.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

using engine::gl::MemoryDefaults;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void* Touched(std::size_t bytes) {
    void* volatile p = std::malloc(bytes);
    std::memset(p, 0x5a, bytes);
    return p;
}

}  // namespace

#if defined(__GLIBC__)
TEST(MemoryDefaultsTest, LargeBuffersFreedLaterLeaveTheProcess) {
    ASSERT_TRUE(MemoryDefaults::Apply());
    EXPECT_TRUE(MemoryDefaults::Apply()) << "a second call keeps the settings";
    // A big scratch buffer thrown away, as content generation does at start-up.
    std::free(Touched(16u << 20));
    struct Case {
        std::size_t bytes;
    };
    for (const Case c : {Case{1u << 20}, Case{4u << 20}, Case{12u << 20}}) {
        void* block = Touched(c.bytes);
        // Something allocated after it, so the block is not simply the top of the heap.
        void* pin = Touched(64);
        const long before = ResidentKb();
        std::free(block);
        const long after = ResidentKb();
        std::free(pin);
        // Nearly all of it: the reading itself may touch a page or two.
        EXPECT_GE(before - after, static_cast<long>(c.bytes / 1024) * 9 / 10) << c.bytes << " bytes";
    }
}
#endif
