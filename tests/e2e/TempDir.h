// A fresh scratch directory under /tmp for one end-to-end run (its save store, trace and dumps).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// Empty when the directory could not be made.
inline std::filesystem::path TempDir(const char* kind) {
    std::string pattern = std::string("/tmp/spell-e2e-") + kind + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

}  // namespace e2e
