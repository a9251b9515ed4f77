// Scratch directories for tests: a fresh, empty directory under /tmp for one test's save store,
// asset root, traces or dumps, with a name no other test process can take.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// Makes /tmp/spell-<kind>-XXXXXX; empty when the directory could not be made. The caller removes it.
inline std::filesystem::path MakeScratchDir(const std::string& kind) {
    std::string pattern = "/tmp/spell-" + kind + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

// A scratch directory removed with the object, for a test body that needs one of its own.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& kind) : _path(MakeScratchDir(kind)) {}
    ~ScratchDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when the directory could not be made.
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace testsupport
