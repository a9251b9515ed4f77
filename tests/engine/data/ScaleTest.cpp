// Loading and unloading a scene costs time in proportion to its objects: a file sixteen times as
// large may not take much more than sixteen times as long. Before, every root left the scene's root
// list with a search and a shift of the whole list, and a new child was searched for among all the
// roots, so a scene of 100k roots took seconds and one of 600k minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "DataFixture.h"
#include "engine/scene/Lifecycle.h"

namespace datatest {
namespace {

// Roots with an id, a name and a position; every tenth has two children.
std::string Roots(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ",";
        text += R"({"id": "r)" + std::to_string(i) + R"(", "name": "R", "position": [1, 2, 3])";
        if (i % 10 == 0) text += R"(, "children": [{"name": "a"}, {"name": "b"}])";
        text += "}";
    }
    return text + "]}";
}

class Scale : public DataTest {
protected:
    // The fastest of three loads and unloads of the file, in seconds.
    double LoadAndUnload(const std::string& relative, int expectedRoots) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            auto start = std::chrono::steady_clock::now();
            auto result = Load(relative);
            EXPECT_TRUE(result.ok);
            EXPECT_EQ(static_cast<int>(result.roots.size()), expectedRoots);
            engine::Lifecycle::Get().UnloadActiveScene();
            best = std::min(best,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }
};

TEST_F(Scale, LoadAndUnloadGrowLinearlyWithTheRoots) {
    constexpr int SMALL = 3000, LARGE = 16 * SMALL;
    Write("scenes/Small.json", Roots(SMALL));
    Write("scenes/Large.json", Roots(LARGE));
    double small = LoadAndUnload("scenes/Small.json", SMALL);
    double large = LoadAndUnload("scenes/Large.json", LARGE);
    // Linear is 16 times; quadratic would be 256. The margin absorbs caches and a busy machine.
    EXPECT_LT(large / small, 64.0) << "small " << small << " s, large " << large << " s";
}

}  // namespace
}  // namespace datatest
