// Scratch directories for tests: a fresh, empty directory under /tmp for one test's save store,
// asset root, traces or dumps, with a name no other test process can take.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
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

// A fixture with a scratch directory of its own, made before each test and removed after it (and
// again by a test that calls TearDown and SetUp to start over).
class ScratchTest : public ::testing::Test {
protected:
    // `kind` names the directory.
    explicit ScratchTest(std::string kind) : _kind(std::move(kind)) {}

    void SetUp() override {
        _dir = MakeScratchDir(_kind);
        ASSERT_FALSE(_dir.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
        _dir.clear();
    }
    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::string _kind;
    std::filesystem::path _dir;
};

}  // namespace testsupport
