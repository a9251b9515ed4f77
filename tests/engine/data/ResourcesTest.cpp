// Resources (registered and file-backed settings assets) and the whole-folder asset check.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/data/ValidateAssets.h"

namespace datatest {
namespace {

using engine::Resources;

// Shares only the engine::Object base with Shape, which gives the typed lookups something to
// reject: an Other is left out of a Shape query but counted in an engine::Object one.
class Other : public engine::Object {};

TEST_F(DataTest, RegisteredAssetsLoadByPathAndFolderInRegistrationOrder) {
    auto sphere = std::make_shared<Shape>("Sphere");
    auto cube = std::make_shared<Shape>("Cube");
    auto heart = std::make_shared<Shape>("Heart");
    Resources::Register("Shapes/Sphere", sphere);
    Resources::Register("Shapes/Cube", cube);
    // "ShapesExtra" begins with the same letters as "Shapes" but is another folder, so a lookup
    // that compared bare text prefixes would wrongly return Star from LoadAll("Shapes").
    Resources::Register("ShapesExtra/Star", std::make_shared<Shape>("Star"));
    Resources::Register("Sounds/Merge", std::make_shared<Other>());
    // Heart is registered after assets of other folders. The expected sphere, cube, heart is
    // therefore registration order; sorting by path would put Cube first and Sphere last.
    Resources::Register("Shapes/Heart", heart);

    EXPECT_EQ(Resources::Load<Shape>("Shapes/Cube"), cube);
    EXPECT_EQ(Resources::Load<Other>("Shapes/Cube"), nullptr);  // wrong type
    EXPECT_EQ(Resources::Load<Shape>("Shapes/Nope"), nullptr);
    EXPECT_EQ(Resources::LoadAll<Shape>("Shapes"), (std::vector<std::shared_ptr<Shape>>{sphere, cube, heart}));
    // An empty path spans all folders: Sphere, Cube, Star and Heart make 4 shapes, and the one
    // Other brings the engine::Object count to 5.
    EXPECT_EQ(Resources::LoadAll<Shape>("").size(), 4u);
    EXPECT_EQ(Resources::LoadAll<engine::Object>("").size(), 5u);
    EXPECT_EQ(Resources::PathOf(heart.get()), "Shapes/Heart");

    // Registering a path again replaces the asset in its place.
    auto sphere2 = std::make_shared<Shape>("Sphere2");
    Resources::Register("Shapes/Sphere", sphere2);
    // Checking the front pins the position as well as the replacement. Had the new asset been
    // appended instead, Cube would now come first.
    EXPECT_EQ(Resources::LoadAll<Shape>("Shapes").front(), sphere2);
}

TEST_F(DataTest, SettingsAssetsLoadFromTheResourcesFolder) {
    Write("resources/Settings.json", R"({"type": "Test.Settings", "fields": {
        "url": "https://play.example/app", "useTestAds": true, "mode": "Fast", "delays": [1.5, 60],
        "notes": [{"title": "Come back", "count": 1}]}})");
    // The key is the path below resources without ".json", and the asset takes its name from it.
    auto s = Resources::Load<Settings>("Settings");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name(), "Settings");
    EXPECT_EQ(s->url, "https://play.example/app");
    EXPECT_TRUE(s->useTestAds);
    EXPECT_EQ(s->mode, Mode::Fast);
    EXPECT_EQ(s->delays, (std::vector<double>{1.5, 60.0}));
    ASSERT_EQ(s->notes.size(), 1u);
    EXPECT_EQ(s->notes[0].title, "Come back");
    EXPECT_EQ(Resources::Load<Settings>("Settings"), s);  // loaded once
    // The file already loaded by name must appear once here, as the same object, and not be read
    // again into a second one.
    EXPECT_EQ(Resources::LoadAll<Settings>(""), (std::vector<std::shared_ptr<Settings>>{s}));
}

TEST_F(DataTest, LoadAllFindsSettingsFilesNobodyAskedForByName) {
    Write("resources/Config/GameSettings.json", R"({"type": "Test.Settings"})");
    // No Load call comes before this, so LoadAll has to discover the file itself, including inside
    // a subfolder.
    auto all = Resources::LoadAll<Settings>("");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->url, "https://example.invalid");  // fields the file leaves out keep their initial values
    EXPECT_EQ(Resources::PathOf(all[0].get()), "Config/GameSettings");
}

TEST_F(DataTest, ABadSettingsFileIsLoggedAndNotRegistered) {
    // Two separate mistakes in one file: both are expected in the log, so reading must go on past
    // the first.
    Write("resources/Settings.json", R"({"type": "Test.Settings", "fields": {"ur": "x", "notes": [{"target": {"ref": "a"}}]}})");
    engine::LogCapture log;
    EXPECT_EQ(Resources::Load<Settings>("Settings"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "assets/resources/Settings.json: /fields/ur: unknown field 'ur' of Test.Settings"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "assets/resources/Settings.json: /fields/notes/0/target: "
                                                      "references to scene objects are not allowed here"));
    // A folder-wide lookup must not bring back the rejected file or a half-filled object left from
    // the failed load.
    EXPECT_TRUE(Resources::LoadAll<Settings>("").empty());
}

TEST_F(DataTest, ValidateAssetsChecksEveryFileTheWayTheGameLoadsIt) {
    Write("scenes/Game.json", R"({"objects": [
        {"id": "words", "name": "Words", "components": [{"type": "Test.Probe"}]},
        {"include": "levels/Level1.json"}
    ]})");
    // Sound only together with the scene that includes it.
    Write("levels/Level1.json", R"({"objects": [{"components": [{"type": "Test.Probe", "fields": {"target": {"ref": "words"}}}]}]})");
    // Same content as Level1, but no scene includes it, so nothing supplies "words" and the
    // reference stays unresolved.
    Write("levels/Orphan.json", R"({"objects": [{"components": [{"type": "Test.Probe", "fields": {"target": {"ref": "words"}}}]}]})");
    Write("prefabs/Good.json", R"({"root": {"components": [{"type": "Test.Probe"}]}})");
    Write("prefabs/Typo.json", R"({"root": {"components": [{"type": "Test.Prob"}]}})");
    Write("resources/Settings.json", R"({"type": "Test.Settings", "fields": {"mode": "Turbo"}})");
    // The text stops after 9 characters, which is why the parse error below is reported at column
    // 10.
    Write("resources/Broken.json", R"({"type": )");
    Write("fonts/notes.json", R"([1, 2])");
    Write("fonts/Readme.txt", "not json, not checked");

    auto problems = engine::ValidateAssets();
    std::vector<std::string> expected = {
        "assets/fonts/notes.json: not a scene, level, prefab or asset file (no \"objects\", \"root\" or \"type\")",
        "assets/resources/Broken.json: invalid JSON: parse error at line 1, "
        "column 10: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal",
        "assets/levels/Orphan.json: /objects/0/components/0/fields/target: unknown object id 'words'",
        "assets/prefabs/Typo.json: /root/components/0/type: unknown component type 'Test.Prob'",
        "assets/resources/Settings.json: /fields/mode: unknown value 'Turbo' of Test.Mode",
    };
    // The whole list is compared, so order counts: files that can't be parsed or recognised come
    // first, then the level, prefab and resource problems.
    EXPECT_EQ(problems, expected);
    // Checking builds nothing that stays or wakes.
    EXPECT_TRUE(Events().empty());
    // Game.json declares an object named "Words", which would be found here if the check had left
    // its scene loaded.
    EXPECT_EQ(engine::GameObject::Find("Words"), nullptr);
}

// Guards against false alarms: a component without fields and a prefab root without a name are
// both acceptable.
TEST_F(DataTest, ValidateAssetsOnASoundFolderFindsNothing) {
    Write("scenes/Game.json", R"({"objects": [{"prefab": "prefabs/Good.json"}]})");
    Write("prefabs/Good.json", R"({"root": {"components": [{"type": "Test.Probe"}]}})");
    EXPECT_TRUE(engine::ValidateAssets().empty());
}

}  // namespace
}  // namespace datatest
