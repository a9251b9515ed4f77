// Hostile and mistaken data files: nesting beyond the limits, numbers beyond a double, and problems
// reported where the designer wrote them (the level that overrides a prefab's value, the file that
// names something that is no prefab), including prefab cycles reached through a prefab field.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "DataFixture.h"
#include "engine/data/JsonReader.h"
#include "engine/scene/Transform.h"

namespace datatest {
namespace {

using engine::SceneLoader;

// `levels` objects, each the only child of the one before: {"name": "n1", "children": [...]}.
std::string Chain(int levels, const std::string& innermost = "") {
    std::string open, close;
    for (int i = 1; i <= levels; ++i) {
        open += R"({"name": "n)" + std::to_string(i) + "\"";
        if (i < levels)
            open += R"(, "children": [)";
        else if (!innermost.empty())
            open += R"(, "children": [)" + innermost + "]";
        close = (i < levels ? "]}" : "}") + close;
    }
    return open + close;
}

std::string ChildPointer(int count) {
    std::string p;
    for (int i = 0; i < count; ++i) p += "/children/0";
    return p;
}

TEST_F(DataTest, AHierarchyAtTheLimitLoads) {
    Write("scenes/T.json", R"({"objects": [)" + Chain(SceneLoader::MAX_HIERARCHY_DEPTH) + "]}");
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    int depth = 1;
    for (auto* t = result.roots[0]->transform(); !t->Children().empty(); t = t->Children()[0]) ++depth;
    EXPECT_EQ(depth, SceneLoader::MAX_HIERARCHY_DEPTH);
}

struct TooDeep {
    const char* name;
    std::string scene;
    std::string error;
};

void PrintTo(const TooDeep& c, std::ostream* os) { *os << c.name; }

const std::string SCENE = "assets/scenes/T.json: ";

// Before, each of these built (or tried to build) the whole tree: deep enough, the recursion
// overflowed the stack.
const TooDeep TOO_DEEP[] = {
    {"OneLevelTooMany", R"({"objects": [)" + Chain(101) + "]}",
     SCENE + "/objects/0" + ChildPointer(100) + ": objects nest deeper than 100 levels"},
    {"TenThousandLevels", R"({"objects": [)" + Chain(10000) + "]}",
     SCENE + "/objects/0" + ChildPointer(127) + ": arrays and objects nest deeper than 256 levels"},
    {"NumberTooLarge", R"({"objects": [{"position": [0, 1e400, 0]}]})",
     SCENE + "/objects/0/position/1: number 1e400 is too large (beyond the range of a double)"},
    {"NumberTooLargeInAField",
     R"({"objects": [{"components": [{"type": "Test.AllFields", "fields": {"notes": [{"count": -1e999}]}}]}]})",
     SCENE + "/objects/0/components/0/fields/notes/0/count: number -1e999 is too large (beyond the range of "
             "a double)"},
};

class TooDeepScenes : public DataTest, public ::testing::WithParamInterface<TooDeep> {};

TEST_P(TooDeepScenes, AreRefusedWithFileAndPointer) {
    Write("scenes/T.json", GetParam().scene);
    auto result = Load("scenes/T.json");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.roots.empty());
    EXPECT_EQ(result.errors, std::vector<std::string>{GetParam().error});
}

INSTANTIATE_TEST_SUITE_P(Table, TooDeepScenes, ::testing::ValuesIn(TOO_DEEP),
                         [](const auto& info) { return std::string(info.param.name); });

// No single file is deep, but prefab instances inside prefab instances add up.
TEST_F(DataTest, DepthAddsUpAcrossPrefabs) {
    Write("prefabs/Tall.json", R"({"root": )" + Chain(60) + "}");
    Write("prefabs/Taller.json", R"({"root": )" + Chain(50, R"({"prefab": "prefabs/Tall.json"})") + "}");
    Write("scenes/T.json", R"({"objects": [{"prefab": "prefabs/Taller.json"}]})");
    auto result = Load("scenes/T.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors, std::vector<std::string>{"assets/prefabs/Tall.json: /root" + ChildPointer(50) +
                                                      ": objects nest deeper than 100 levels"});
}

TEST_F(DataTest, IncludesNestedTooManyFilesDeepAreRefused) {
    const int files = SceneLoader::MAX_FILE_DEPTH + 5;
    for (int i = 0; i < files; ++i)
        Write("levels/L" + std::to_string(i) + ".json",
              R"({"objects": [{"include": "levels/L)" + std::to_string(i + 1) + R"(.json"}]})");
    Write("levels/L" + std::to_string(files) + ".json", R"({"objects": [{"name": "bottom"}]})");
    Write("scenes/T.json", R"({"objects": [{"include": "levels/L0.json"}]})");
    auto result = Load("scenes/T.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"assets/levels/L30.json: /objects/0/include: includes and prefab "
                                       "instances nest deeper than 32 files"});
}

// A sparse file: refused by its size, before anything is read or allocated.
TEST_F(DataTest, AFileLargerThanTheLimitIsRefusedUnread) {
    Write("scenes/T.json", R"({"objects": []})");
    std::filesystem::resize_file(File("scenes/T.json"), SceneLoader::MAX_FILE_BYTES + 1);
    auto result = Load("scenes/T.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"assets/scenes/T.json: the file is 257 MiB, more than the 256 MiB a data file may be"});
}

class PrefabPlaces : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Write(
            "prefabs/Ball.json",
            R"({"root": {"name": "Ball", "components": [{"type": "Test.Probe", "fields": {"value": 1}}]}})");
        Write("scenes/Game.json",
              R"({"objects": [{"name": "Level", "children": [{"include": "levels/L.json"}]}]})");
    }
};

// A check of the component's data blames whoever last set its values: the level's override when
// there is one (before, the prefab file was named for a value the level wrote), the prefab otherwise.
TEST_F(PrefabPlaces, ACheckFailedThroughAFieldOverrideNamesTheLevelAndPointer) {
    Write("levels/L.json", R"({"objects": [
        {"prefab": "prefabs/Ball.json", "name": "B1"},
        {"prefab": "prefabs/Ball.json", "name": "B2", "fields": {"Test.Probe": {"value": -3}}}
    ]})");
    auto result = Load("scenes/Game.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"assets/levels/L.json: /objects/1/fields/Test.Probe: Test.Probe on "
                                       "'B2': value below zero"});

    Write("prefabs/Ball.json",
          R"({"root": {"name": "Ball", "components": [{"type": "Test.Probe", "fields": {"value": -1}}]}})");
    Write("levels/L.json", R"({"objects": [{"prefab": "prefabs/Ball.json", "name": "B1"}]})");
    result = Load("scenes/Game.json");
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"assets/prefabs/Ball.json: /root/components/0: Test.Probe on "
                                       "'B1': value below zero"});
    // A good value from the level mends the prefab's bad one.
    Write("levels/L.json",
          R"({"objects": [{"prefab": "prefabs/Ball.json", "fields": {"Test.Probe": {"value": 2}}}]})");
    result = Load("scenes/Game.json");
    EXPECT_TRUE(result.ok) << result.errors.at(0);
}

// Before, the messages were about the target file's top-level keys.
TEST_F(PrefabPlaces, AnInstanceOfAFileThatIsNoPrefabNamesTheReferringFileAndPointer) {
    Write("levels/Other.json", R"({"objects": [{"name": "x"}]})");
    Write("levels/L.json", R"({"objects": [{"name": "a"}, {"prefab": "levels/Other.json", "name": "B"}]})");
    auto result = Load("scenes/Game.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"assets/levels/L.json: /objects/1/prefab: assets/levels/Other.json "
                                       "is not a prefab file (no \"root\")"});
}

struct FieldCycle {
    const char* name;
    std::vector<std::pair<std::string, std::string>> prefabs;  // file, text
    std::string problem;                                       // after the field's pointer; "" loads
};

void PrintTo(const FieldCycle& c, std::ostream* os) { *os << c.name; }

const std::string LOOP_SELF = R"({"root": {"children": [{"prefab": "prefabs/A.json"}]}})";
const FieldCycle FIELD_CYCLES[] = {
    {"ItselfAsAChild",
     {{"prefabs/A.json", LOOP_SELF}},
     "prefab assets/prefabs/A.json contains itself (assets/prefabs/A.json -> assets/prefabs/A.json)"},
    {"ThroughAnotherPrefab",
     {{"prefabs/A.json", R"({"root": {"children": [{"prefab": "prefabs/B.json"}]}})"},
      {"prefabs/B.json",
       R"({"root": {"name": "B", "children": [{"name": "x", "children": [{"prefab": "prefabs/A.json"}]}]}})"}},
     "prefab assets/prefabs/A.json contains itself (assets/prefabs/A.json -> assets/prefabs/B.json -> "
     "assets/prefabs/A.json)"},
    {"ThroughAnOverrideChild",
     {{"prefabs/A.json",
       R"({"root": {"children": [{"prefab": "prefabs/B.json", "overrides": {"x": {"children": [{"prefab": "prefabs/A.json"}]}}}]}})"},
      {"prefabs/B.json", R"({"root": {"children": [{"name": "x"}]}})"}},
     "prefab assets/prefabs/A.json contains itself (assets/prefabs/A.json -> assets/prefabs/A.json)"},
    {"ThroughAnInclude",
     {{"prefabs/A.json", R"({"root": {"children": [{"include": "levels/Part.json"}]}})"},
      {"levels/Part.json", R"({"objects": [{"prefab": "prefabs/A.json"}]})"}},
     "prefab assets/prefabs/A.json contains itself (assets/prefabs/A.json -> assets/levels/Part.json -> "
     "assets/prefabs/A.json)"},
    {"SharedTwiceIsNoCycle",
     {{"prefabs/A.json",
       R"({"root": {"children": [{"prefab": "prefabs/B.json"}, {"prefab": "prefabs/B.json"}]}})"},
      {"prefabs/B.json", R"({"root": {"name": "B"}})"}},
     ""},
};

class FieldCycles : public DataTest, public ::testing::WithParamInterface<FieldCycle> {};

// A scene only names the prefab in a field, so nothing builds it at load: before, the cycle showed
// as error lines at run time while the load succeeded.
TEST_P(FieldCycles, AreRefusedAtLoad) {
    for (auto& [file, text] : GetParam().prefabs) Write(file, text);
    Write("scenes/T.json", R"({"objects": [{"name": "spawner",
        "components": [{"type": "Test.AllFields", "fields": {"prefab": {"prefab": "prefabs/A.json"}}}]}]})");
    auto result = Load("scenes/T.json");
    if (GetParam().problem.empty()) {
        EXPECT_TRUE(result.ok) << result.errors.at(0);
        return;
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"assets/scenes/T.json: /objects/0/components/0/fields/prefab/"
                                       "prefab: " +
                                       GetParam().problem});
}

INSTANTIATE_TEST_SUITE_P(Table, FieldCycles, ::testing::ValuesIn(FIELD_CYCLES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace datatest
