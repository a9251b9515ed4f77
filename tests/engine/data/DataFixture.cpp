/*
 * Gives each test its own asset folder, points the engine's asset root at it and registers the
 * test types, so that JSON written there can be loaded as scenes. The test components append to
 * one event list shared by the whole process, which tests compare with the order they expect.
 * SetUp has to run before Write or Load, since both build their paths from the folder it makes.
 */
#include "DataFixture.h"


#include <fstream>

#include "engine/scene/Transform.h"
#include "tests/support/ScratchDir.h"

namespace datatest {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Both references are tested before use, so an unset one is recorded as "none". With other->value
// 5 and a target named b, the probe on a records "OnValidate a other=5 target=b".
void Probe::OnValidate() {
    // What a data hook can rely on: references resolved, the other side's fields set.
    std::string seen = other ? std::to_string(other->value) : "none";
    std::string tgt = target ? target->Name() : "none";
    Events().push_back("OnValidate " + Name() + " other=" + seen + " target=" + tgt);
}

void AllFields::Reflect(engine::TypeBuilder<AllFields>& t) {
    t.Field("b", &AllFields::b).Field("i", &AllFields::i).Field("f", &AllFields::f).Field("d", &AllFields::d);
    t.Field("s", &AllFields::s).Field("c", &AllFields::c).Field("v2", &AllFields::v2).Field("v3", &AllFields::v3);
    t.Field("color", &AllFields::color).Field("mode", &AllFields::mode).Field("object", &AllFields::object);
    t.Field("probe", &AllFields::probe).Field("transformRef", &AllFields::transformRef);
    t.Field("prefab", &AllFields::prefab).Field("shape", &AllFields::shape).Field("ints", &AllFields::ints);
    t.Field("bools", &AllFields::bools).Field("triple", &AllFields::triple).Field("objects", &AllFields::objects);
    t.Field("strings", &AllFields::strings).Field("note", &AllFields::note).Field("notes", &AllFields::notes);
    t.Field("calls", &AllFields::calls);
}

void RegisterTestTypes() {
    engine::RegisterDataTypes();
    // The values have a gap between 1 and 5, so a number such as 3 is a Mode without a name.
    engine::Registry::AddEnum<Mode>("Test.Mode", {{"Slow", 0}, {"Fast", 1}, {"Wild", 5}});
    engine::Registry::Add<Probe>("Test.Probe");
    engine::Registry::Add<AllFields>("Test.AllFields");
    engine::Registry::Add<Ball>("BRELLIX.Ball");
    engine::Registry::Add<Manager>("Test.Manager");
    engine::Registry::AddAsset<Settings>("Test.Settings");
}

void DataTest::SetUp() {
    // Must be read before SetAssetRoot replaces it, because TearDown puts it back.
    _previousRoot = engine::AssetRoot();
    _base = testsupport::MakeScratchDir("data");
    ASSERT_FALSE(_base.empty());
    _root = _base / "assets";
    std::filesystem::create_directories(_root);
    engine::SetAssetRoot(_root);
    RegisterTestTypes();
    engine::SceneLoader::Install();
    // The list outlives each test, so entries left by the previous one are dropped here.
    Events().clear();
}

void DataTest::TearDown() {
    std::filesystem::remove_all(_base);
    engine::SetAssetRoot(_previousRoot);
}

void DataTest::Write(const std::string& relative, const std::string& text) {
    auto path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so a Load right after it reads the
    // complete text. Writing the same path again replaces the old content.
    std::ofstream(path) << text;
}

engine::SceneLoader::Result DataTest::Load(const std::string& relative) {
    return engine::SceneLoader::Load(_root / relative);
}

std::string ErrorContaining(const std::vector<std::string>& errors, const std::string& needle) {
    // With several matches the first one in list order is returned.
    for (auto& e : errors)
        if (e.find(needle) != std::string::npos) return e;
    return {};
}

}  // namespace datatest
