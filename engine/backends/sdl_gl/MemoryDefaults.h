// How a windowed run holds its memory: the C allocator's settings applied before the driver and the
// content threads start. glibc's default moves its mmap threshold up to the largest block freed so
// far, so after start-up throws away its big scratch buffers every later large buffer lands in the
// heap and stays resident when freed; a fixed threshold hands such buffers back to the system.
#pragma once

#include <cstddef>

namespace engine::gl {

struct MemoryDefaults {
    // Blocks from this size are mapped on their own and unmapped when freed.
    static constexpr std::size_t MMAP_THRESHOLD = 64 * 1024;
    // Free memory above this at the top of the heap goes back to the system.
    static constexpr std::size_t TRIM_THRESHOLD = 128 * 1024;

    // Applies the settings once per process; later calls do nothing. False where the C library
    // has no such settings (the run goes on with its defaults).
    static bool Apply();
};

}  // namespace engine::gl
