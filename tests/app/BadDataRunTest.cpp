// Hostile and mistaken data files through the program: a run on such a scene ends with exit 3 and a
// message naming the file and the JSON pointer, never a crash or a run that carries on, and
// --validate lists every problem instead of stopping at the first odd one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/data/AssetRoot.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// `levels` objects, each the only child of the one before.
std::string Chain(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

class BadDataRun : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testsupport::MakeScratchDir("baddata");
        ASSERT_FALSE(_dir.empty());
        _oldRoot = engine::AssetRoot();
        engine::SetAssetRoot(_dir / "assets");
        Write("scenes/Good.json", R"({"objects": [{"name": "Hello"}]})");
        Write("prefabs/Ball.json", R"({"root": {"name": "Ball", "components": [{"type": "BRELLIX.Ball", "fields": {"_character": "A"}}]}})");
        Write("prefabs/Loop.json", R"({"root": {"name": "Loop", "children": [{"prefab": "prefabs/Loop.json"}]}})");
    }
    void TearDown() override {
        engine::SetAssetRoot(_oldRoot);
        fs::remove_all(_dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = _dir / "assets" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    int Main(const std::vector<std::string>& args) {
        _out.str("");
        _err.str("");
        return testsupport::RunMain(args, _out, _err);
    }
    std::vector<std::string> Headless(const std::string& scene) {
        return {"--headless", "--seconds", "0.1", "--save-dir", (_dir / "saves").string(), "--scene", scene};
    }

    fs::path _dir;
    fs::path _oldRoot;
    std::ostringstream _out, _err;
};

struct BadRun {
    const char* name;
    std::string scene;  // scenes/Bad.json
    std::string level;  // levels/L.json, included by the scene when given
    std::string said;   // what stderr must contain
};

void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

// Before: the deep scene crashed (SIGSEGV, or a stack overflow under ASan), 1e400 ended with exit 1
// and no position, the override and the non-prefab named the wrong file, and the cycle reached
// through a prefab field ran with exit 0.
const BadRun BAD_RUNS[] = {
    {"TenThousandLevels", R"({"objects": [)" + Chain(10000) + "]}", "",
     "assets/scenes/Bad.json: /objects/0/children/0/children/0/"},
    {"NumberTooLarge", R"({"objects": [{"name": "x", "position": [0, 0, 1e400]}]})", "",
     "assets/scenes/Bad.json: /objects/0/position/2: number 1e400 is too large"},
    {"NumberTooLargeInALevel", R"({"objects": [{"include": "levels/L.json"}]})",
     R"({"objects": [{"name": "x"}, {"prefab": "prefabs/Ball.json", "fields": {"BRELLIX.Ball": {"_lane": 1e400}}}]})",
     "assets/levels/L.json: /objects/1/fields/BRELLIX.Ball/_lane: number 1e400 is too large"},
    {"BadLetterThroughAnOverride", R"({"objects": [{"include": "levels/L.json"}]})",
     R"({"objects": [{"prefab": "prefabs/Ball.json", "name": "B", "fields": {"BRELLIX.Ball": {"_character": "1"}}}]})",
     "assets/levels/L.json: /objects/0/fields/BRELLIX.Ball: BRELLIX.Ball on 'B': letter '1' is not a letter A-Z"},
    {"InstanceOfANonPrefab", R"({"objects": [{"include": "levels/L.json"}]})",
     R"({"objects": [{"prefab": "scenes/Good.json"}]})",
     "assets/levels/L.json: /objects/0/prefab: assets/scenes/Good.json is not a prefab file"},
    {"CycleThroughAPrefabField",
     R"({"objects": [{"name": "alerts", "components": [{"type": "BRELLIX.AlertManager", "fields": {"alertPrefab": {"prefab": "prefabs/Loop.json"}}}]}]})",
     "", "assets/scenes/Bad.json: /objects/0/components/0/fields/alertPrefab/prefab: prefab assets/prefabs/Loop.json contains itself"},
};

class BadRuns : public BadDataRun, public ::testing::WithParamInterface<BadRun> {};

TEST_P(BadRuns, EndWithInvalidDataNamingFileAndPointer) {
    Write("scenes/Bad.json", GetParam().scene);
    if (!GetParam().level.empty()) Write("levels/L.json", GetParam().level);
    EXPECT_EQ(Main(Headless("Bad")), 3) << _err.str();
    EXPECT_NE(_err.str().find(GetParam().said), std::string::npos) << _err.str();
}

INSTANTIATE_TEST_SUITE_P(Table, BadRuns, ::testing::ValuesIn(BAD_RUNS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadDataRun, ValidateGoesOnPastANumberTooLarge) {
    EXPECT_EQ(Main(Headless("Good")), 0) << _err.str();
    Write("scenes/Huge.json", R"({"objects": [{"name": "x", "scale": [1e400, 1, 1]}]})");
    Write("scenes/Typo.json", R"({"objects": [{"name": "B", "compnents": []}]})");
    Write("scenes/Deep.json", R"({"objects": [)" + Chain(300) + "]}");
    EXPECT_EQ(Main({"--validate"}), 3) << _out.str() << _err.str();
    for (const char* line : {"assets/scenes/Huge.json: /objects/0/scale/0: number 1e400 is too large",
                             "assets/scenes/Typo.json: /objects/0/compnents: unknown key",
                             "assets/scenes/Deep.json: /objects/0/children/0/",
                             "assets/prefabs/Loop.json: /root/children/0/prefab: prefab assets/prefabs/Loop.json contains itself",
                             "validate: 4 problems"})
        EXPECT_NE(_out.str().find(line), std::string::npos) << line << "\n" << _out.str();
}

}  // namespace
