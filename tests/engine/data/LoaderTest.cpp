// Scene files as a whole: structure errors, the OnValidate/Awake order, included level files and
// prefab instances with overrides.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace datatest {
namespace {

using engine::GameObject;
using engine::Transform;

// Keeps the events that start with `prefix`, in their logged order, and goes through the whole
// list without stopping at the first mismatch. Calling rfind with position 0 can match only at the
// start of the string, which makes it a prefix test.
std::vector<std::string> Until(const std::vector<std::string>& events, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// The pointer counts from the included file's own root: /objects/3 is the fourth object of
// Level2.json, wherever the scene places it. The single error also shows that the scene adds no
// second message for the failed include.
TEST_F(DataTest, UnknownFieldInAnIncludedLevelNamesTheLevelFileAndPointer) {
    Write("levels/Level2.json", R"({"objects": [
        {"name": "a"}, {"name": "b"}, {"name": "c"},
        {"name": "ball", "components": [{"type": "BRELLIX.Ball", "fields": {"_speeed": 4}}]}
    ]})");
    Write("scenes/Game.json", R"({"objects": [{"name": "Level", "children": [{"include": "levels/Level2.json"}]}]})");
    auto result = Load("scenes/Game.json");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0],
              "assets/levels/Level2.json: /objects/3/components/0/fields/_speeed: unknown field '_speeed' of BRELLIX.Ball");
}

// One malformed scene and the first error it must give. A null `error` marks the case whose
// message is only compared by its beginning.
struct BadScene {
    const char* name;
    const char* scene;
    const char* error;
};

// Each row breaks one rule, so the first error is the one under test. PointerEscapes shows the
// JSON Pointer escapes: in the key a/b~c the slash becomes ~1 and the tilde ~0, giving a~1b~0c,
// while the message text keeps the key as written.
const BadScene BAD_SCENES[] = {
    {"UnknownType", R"({"objects": [{"name": "x", "components": [{"type": "BRELLIX.Bal"}]}]})",
     "assets/scenes/T.json: /objects/0/components/0/type: unknown component type 'BRELLIX.Bal'"},
    {"TransformAsComponent", R"({"objects": [{"components": [{"type": "Transform"}]}]})",
     "assets/scenes/T.json: /objects/0/components/0/type: Transform is set with the object's position, rotation and scale"},
    {"UnknownObjectKey", R"({"objects": [{"name": "x", "compnents": []}]})",
     "assets/scenes/T.json: /objects/0/compnents: unknown key 'compnents' of an object"},
    {"UnknownComponentKey", R"({"objects": [{"components": [{"type": "BRELLIX.Ball", "field": {}}]}]})",
     "assets/scenes/T.json: /objects/0/components/0/field: unknown key 'field' of a component"},
    {"MissingObjects", R"({"object": []})", "assets/scenes/T.json: /object: unknown key 'object'; expected \"objects\""},
    {"NotJson", R"({"objects": [)", nullptr},
    {"DuplicateId", R"({"objects": [{"id": "x"}, {"id": "x"}]})", "assets/scenes/T.json: /objects/1/id: duplicate id 'x'"},
    {"BadPosition", R"({"objects": [{"position": [1, 2]}]})", "assets/scenes/T.json: /objects/0/position: expected 3 numbers, got 2"},
    {"ChildPointer", R"({"objects": [{"children": [{}, {"components": [{"type": "Nope"}]}]}]})",
     "assets/scenes/T.json: /objects/0/children/1/components/0/type: unknown component type 'Nope'"},
    {"IncludeOutside", R"({"objects": [{"include": "../secrets.json"}]})",
     "assets/scenes/T.json: /objects/0/include: path '../secrets.json' is not inside the asset folder"},
    {"IncludeMissing", R"({"objects": [{"include": "levels/Nope.json"}]})",
     "assets/scenes/T.json: /objects/0/include: included file assets/levels/Nope.json not found"},
    {"IncludeItself", R"({"objects": [{"include": "scenes/T.json"}]})",
     "assets/scenes/T.json: /objects/0/include: include of assets/scenes/T.json forms a cycle"},
    {"PointerEscapes", R"({"objects": [{"components": [{"type": "Test.AllFields", "fields": {"a/b~c": 1}}]}]})",
     "assets/scenes/T.json: /objects/0/components/0/fields/a~1b~0c: unknown field 'a/b~c' of Test.AllFields"},
};

// DataTest already brings the gtest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BadScenes : public DataTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, AreRefusedWithTheExactMessage) {
    const BadScene& bad = GetParam();
    Write("scenes/T.json", bad.scene);
    auto result = Load("scenes/T.json");
    EXPECT_FALSE(result.ok);
    ASSERT_FALSE(result.errors.empty());
    // The truncated text {"objects": [ is 13 characters long, so the parser meets the end of input
    // at column 14. What follows in the message is the JSON library's own wording, so only the
    // start is compared.
    if (bad.error)
        EXPECT_EQ(result.errors[0], bad.error);
    else
        EXPECT_EQ(result.errors[0].rfind("assets/scenes/T.json: invalid JSON: parse error at line 1, column 14", 0), 0u) << result.errors[0];
}

// The row names become part of the test names, so they must be unique and made of characters gtest
// accepts there, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Table, BadScenes, ::testing::ValuesIn(BAD_SCENES),
                         [](const auto& info) { return std::string(info.param.name); });

// A bad field does not end the reading of its component, nor a bad component that of the file: two
// errors come from the first object and one from the second. They are searched for by content, so
// their order is not fixed here.
TEST_F(DataTest, EveryProblemOfAFileIsReported) {
    Write("scenes/T.json", R"({"objects": [
        {"components": [{"type": "BRELLIX.Ball", "fields": {"_speeed": 1, "_speed": "fast"}}]},
        {"components": [{"type": "Nope"}]}
    ]})");
    auto result = Load("scenes/T.json");
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_NE(ErrorContaining(result.errors, "/objects/0/components/0/fields/_speeed: unknown field"), "");
    EXPECT_NE(ErrorContaining(result.errors, "/objects/0/components/0/fields/_speed: expected a number"), "");
    EXPECT_NE(ErrorContaining(result.errors, "/objects/1/components/0/type: unknown component type 'Nope'"), "");
}

// The data hooks see the whole file (forward references, the other object's fields), and all of them
// run before the first Awake, which then follows execution order.
TEST_F(DataTest, OnValidateRunsAfterTheWholeFileAndBeforeAnyAwake) {
    // p1 refers to p2, which comes last in the file, so reading and resolving in a single pass
    // would leave its `other` unset. The manager stands after p1 but must wake before it, and
    // `hidden` is inactive, so it is validated but never woken.
    Write("scenes/T.json", R"({"objects": [
        {"id": "p1", "name": "p1", "components": [{"type": "Test.Probe", "fields": {"value": 1, "other": {"ref": "p2"}, "target": {"ref": "m"}}}]},
        {"id": "m", "name": "m", "components": [{"type": "Test.Manager"}]},
        {"id": "hidden", "name": "hidden", "active": false, "components": [{"type": "Test.Probe", "fields": {"value": 3}}]},
        {"id": "p2", "name": "p2", "components": [{"type": "Test.Probe", "fields": {"value": 2, "other": {"ref": "p1"}}}]}
    ]})");
    // Goes through the scene manager by bare name, unlike most tests here, which call Load with a
    // path and inspect its result.
    engine::SceneManager::LoadScene("T");
    // other=2 is p2's value seen from p1's OnValidate, before p2 has been validated itself: fields
    // of all objects are filled first, then the hooks run in file order.
    std::vector<std::string> expected = {
        "OnValidate p1 other=2 target=m",
        "OnValidate hidden other=none target=none",
        "OnValidate p2 other=1 target=none",
        "Awake manager m",
        "Awake p1",
        "OnEnable p1",
        "Awake p2",
        "OnEnable p2",
    };
    EXPECT_EQ(Events(), expected);
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(GameObject::Find("p1"), nullptr);
    // p1 wakes before p2 and still reads 2, since p2's fields are set by then even though its
    // Awake has not run.
    EXPECT_EQ(GameObject::Find("p1")->GetComponent<Probe>()->otherValueAtAwake, 2);
}

// Load is called directly, with no scene manager around it, so the loader itself has to hold back
// the waking until the file is complete.
TEST_F(DataTest, LoadingOutsideASceneLoadStillWaitsForTheWholeFile) {
    Write("scenes/T.json", R"({"objects": [
        {"id": "p1", "name": "p1", "components": [{"type": "Test.Probe", "fields": {"other": {"ref": "p2"}}}]},
        {"id": "p2", "name": "p2", "components": [{"type": "Test.Probe", "fields": {"value": 9}}]}
    ]})");
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(Until(Events(), "OnValidate").size(), 2u);
    // The two OnValidate entries take indices 0 and 1, so the first Awake must be at index 2.
    EXPECT_EQ(Events()[2], "Awake p1");
    // 9 belongs to p2, which comes later in the file; waking p1 as soon as it was built would have
    // missed it.
    EXPECT_EQ(result.roots[0]->GetComponent<Probe>()->otherValueAtAwake, 9);
}

// Covers both ways to write a position: a list of three numbers, and an object that names single
// axes, as in {"x": 1}, where the axes left out are 0 for this new child.
TEST_F(DataTest, ObjectKeysSetNameTagActivePoseAndEnabled) {
    Write("scenes/T.json", R"({"objects": [
        {"name": "root", "tag": "Ground", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "children": [
            {"name": "off", "active": false, "components": [{"type": "Test.Probe"}]},
            {"name": "on", "position": {"x": 1}, "components": [{"type": "Test.Probe", "enabled": false}]}
         ]}
    ]})");
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    GameObject* root = result.roots.at(0);
    EXPECT_EQ(root->Tag(), "Ground");
    EXPECT_FLOAT_EQ(root->transform()->Position().y, 2.f);
    EXPECT_NEAR(root->transform()->EulerAngles().y, 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(root->transform()->LocalScale().x, 2.f);
    // Fatal, because the GetChild calls below rely on both children being there, in file order.
    ASSERT_EQ(root->transform()->ChildCount(), 2);
    GameObject* off = root->transform()->GetChild(0)->gameObject();
    GameObject* on = root->transform()->GetChild(1)->gameObject();
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_FALSE(on->GetComponent<Probe>()->Enabled());
    // The child's local x of 1 under a parent turned 90 degrees about y and scaled 2 lands at z = -2.
    EXPECT_NEAR(on->transform()->Position().z, 3.f - 2.f, 1e-4f);
    // A disabled component wakes, an inactive object does not.
    EXPECT_EQ(Events(), (std::vector<std::string>{"OnValidate off other=none target=none",
                                                  "OnValidate on other=none target=none", "Awake on"}));
}

TEST_F(DataTest, IncludedLevelsShareTheSceneIds) {
    // References cross the file border both ways: the scene's `words` names `gate` from the level,
    // and `gate` names `words`. Neither file could resolve its references alone, so ids are looked
    // up once the scene and its includes have been read.
    Write("levels/Level1.json", R"({"objects": [
        {"id": "gate", "name": "Gate", "components": [{"type": "Test.Probe", "fields": {"value": 4, "target": {"ref": "words"}}}]}
    ]})");
    Write("scenes/Game.json", R"({"objects": [
        {"id": "words", "name": "Words", "components": [{"type": "Test.Probe", "fields": {"other": {"ref": "gate"}}}]},
        {"name": "Levels", "children": [{"name": "first"}, {"include": "levels/Level1.json"}, {"name": "last"}]}
    ]})");
    auto result = Load("scenes/Game.json");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    GameObject* words = result.roots.at(0);
    Transform* levels = result.roots.at(1)->transform();
    // The include entry makes no object of its own. Its contents take its place among the
    // siblings, so Gate is child 1, between `first` and `last`.
    ASSERT_EQ(levels->ChildCount(), 3);
    GameObject* gate = levels->GetChild(1)->gameObject();
    EXPECT_EQ(gate->Name(), "Gate");
    EXPECT_EQ(words->GetComponent<Probe>()->other.Get(), gate->GetComponent<Probe>());
    EXPECT_EQ(gate->GetComponent<Probe>()->target.Get(), words);
}

// Sharing ids also means they can clash. The scene's `gate` is read first, so the error falls on
// the second one and names the level file.
TEST_F(DataTest, AnIdGivenInTheSceneAndItsLevelIsADuplicate) {
    Write("levels/Level1.json", R"({"objects": [{"id": "gate"}]})");
    Write("scenes/Game.json", R"({"objects": [{"id": "gate"}, {"include": "levels/Level1.json"}]})");
    auto result = Load("scenes/Game.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "assets/levels/Level1.json: /objects/0/id: duplicate id 'gate'");
}

// Slot is the prefab the tests below instantiate: a root at y = 5 with a Probe of value 1 whose
// target is its own child Label, and a Label Probe of value 10. Each instance therefore carries
// two Probes, which matters wherever events are counted; Icon has none.
class Prefabs : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Write("prefabs/Slot.json", R"({"root": {
            "name": "Slot", "position": [0, 5, 0],
            "components": [{"type": "Test.Probe", "fields": {"value": 1, "target": {"ref": "label"}}}],
            "children": [{"id": "label", "name": "Label", "components": [{"type": "Test.Probe", "fields": {"value": 10}}],
                          "children": [{"name": "Icon"}]}]
        }})");
    }
};

// Two instances of one prefab, the first heavily overridden and the second only extended.
// Comparing them shows that overrides stay with their instance and do not leak into data shared
// through the prefab.
TEST_F(Prefabs, InstancesTakeOverridesAndKeepTheirOwnInnerReferences) {
    // Override paths use the names inside the prefab, so Label/Icon is found by its old name even
    // though that override renames it. The id s1label, given in an override, is what lets the
    // scene's `plain` refer to an object inside the instance.
    Write("scenes/T.json", R"({"objects": [
        {"id": "s1", "prefab": "prefabs/Slot.json", "name": "SlotA", "position": [1, 2, 3],
         "fields": {"Test.Probe": {"value": 5, "other": {"ref": "plain"}}},
         "overrides": {"Label": {"id": "s1label", "fields": {"Test.Probe": {"value": 11}}},
                       "Label/Icon": {"active": false, "name": "Hidden"}}},
        {"id": "s2", "prefab": "prefabs/Slot.json", "components": [{"type": "BRELLIX.Ball"}],
         "children": [{"name": "Extra"}]},
        {"id": "plain", "name": "plain", "components": [{"type": "Test.Probe", "fields": {"other": {"ref": "s1label"}}}]}
    ]})");
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    ASSERT_EQ(result.roots.size(), 3u);
    GameObject* s1 = result.roots[0];
    GameObject* s2 = result.roots[1];
    GameObject* plain = result.roots[2];

    EXPECT_EQ(s1->Name(), "SlotA");
    // The scene's position replaces the prefab's and is not added to it: y is 2, not 5 + 2.
    EXPECT_FLOAT_EQ(s1->transform()->Position().y, 2.f);
    auto* p1 = s1->GetComponent<Probe>();
    EXPECT_EQ(p1->value, 5);
    EXPECT_EQ(p1->other.Get(), plain->GetComponent<Probe>());
    Transform* label1 = s1->transform()->Find("Label");
    ASSERT_NE(label1, nullptr);
    // `target` is not overridden, so the prefab's inner reference still holds and must lead to
    // this instance's Label.
    EXPECT_EQ(p1->target.Get(), label1->gameObject());
    EXPECT_EQ(label1->GetComponent<Probe>()->value, 11);
    // After loading, only the new name finds the object.
    Transform* icon = label1->Find("Hidden");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->gameObject()->ActiveSelf());

    // The second instance is untouched by the first one's overrides and points into itself.
    EXPECT_EQ(s2->Name(), "Slot");
    EXPECT_FLOAT_EQ(s2->transform()->Position().y, 5.f);
    auto* p2 = s2->GetComponent<Probe>();
    // s2 sets no fields, so it shows the prefab's own 1 and 10; a 5 or 11 here would mean that s1
    // had changed the shared data.
    EXPECT_EQ(p2->value, 1);
    EXPECT_EQ(p2->target.Get(), s2->transform()->Find("Label")->gameObject());
    EXPECT_EQ(s2->transform()->Find("Label")->GetComponent<Probe>()->value, 10);
    // Components and children listed on an instance are added to what the prefab has: Ball joins
    // the Probe, and Extra joins Label.
    EXPECT_NE(s2->GetComponent<Ball>(), nullptr);
    EXPECT_NE(s2->transform()->Find("Extra"), nullptr);

    EXPECT_EQ(plain->GetComponent<Probe>()->other.Get(), label1->GetComponent<Probe>());
    // Prefab contents are part of the loaded file: they are validated too.
    EXPECT_EQ(Until(Events(), "OnValidate").size(), 5u);
}

// Each instance resolves the prefab's ids in a scope of its own, otherwise two instances would
// clash over `label`. A scene that needs an inner object gives it an id through an override, as
// s1label does above.
TEST_F(Prefabs, PrefabIdsAreNotVisibleToTheScene) {
    Write("scenes/T.json", R"({"objects": [
        {"prefab": "prefabs/Slot.json"},
        {"components": [{"type": "Test.Probe", "fields": {"target": {"ref": "label"}}}]}
    ]})");
    auto result = Load("scenes/T.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "assets/scenes/T.json: /objects/1/components/0/fields/target: unknown object id 'label'");
}

// Four separate mistakes, all reported in one load and all placed in the scene file that wrote the
// overrides, not in the prefab.
TEST_F(Prefabs, BadOverridesAreErrors) {
    Write("scenes/T.json", R"({"objects": [
        {"prefab": "prefabs/Slot.json", "overrides": {"Lable": {"active": false}, "Label": {"actve": true}},
         "fields": {"BRELLIX.Ball": {"_speed": 1}, "Test.Probe": {"valeu": 1}}}
    ]})");
    auto result = Load("scenes/T.json");
    // The order is part of the check: `fields` comes before `overrides`, and within each the keys
    // are sorted, so Label precedes Lable although the scene writes Lable first.
    std::vector<std::string> expected = {
        "assets/scenes/T.json: /objects/0/fields/BRELLIX.Ball: object 'Slot' has no component BRELLIX.Ball",
        "assets/scenes/T.json: /objects/0/fields/Test.Probe/valeu: unknown field 'valeu' of Test.Probe",
        "assets/scenes/T.json: /objects/0/overrides/Label/actve: unknown key 'actve' of a child override",
        "assets/scenes/T.json: /objects/0/overrides/Lable: prefab instance 'Slot' has no child 'Lable'",
    };
    EXPECT_EQ(result.errors, expected);
}

// The counterpart to the test above: here the bad value stands in the prefab itself, so the file
// and the pointer are the prefab's, starting at /root, and the instancing scene is not mentioned.
TEST_F(Prefabs, ErrorsInsideAPrefabNameThePrefabFile) {
    Write("prefabs/Broken.json", R"({"root": {"children": [{"components": [{"type": "Test.Probe", "fields": {"value": "x"}}]}]}})");
    Write("scenes/T.json", R"({"objects": [{"prefab": "prefabs/Broken.json"}]})");
    auto result = Load("scenes/T.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0],
              "assets/prefabs/Broken.json: /root/children/0/components/0/fields/value: expected an integer, got a string");
}

TEST_F(Prefabs, APrefabNamedManyTimesIsReportedOrBuiltAtEveryInstance) {
    // A load reads each prefab file once however often it is named, but a bad one is still reported
    // where each instance names it, and a good one written two ways is the same file.
    Write("prefabs/Plain.json", R"({"objects": []})");
    // It has a valid root, so the extra key `note` alone makes this file an error.
    Write("prefabs/Extra.json", R"({"root": {"name": "Extra"}, "note": 1})");
    // `objects` is the JSON list put into the scene. `errors` must match in full and in order, and
    // `roots` is the number of root objects the load returns, 0 for the cases with errors.
    struct Case {
        const char* name;
        const char* objects;
        std::vector<std::string> errors;
        int roots;
    };
    // Each case names the file twice, since remembering a failure from the first instance must not
    // silence the second. Where the fault lies in the reference, the two messages differ by
    // /objects/0 and /objects/1; where it lies in the prefab's content, both name the prefab and
    // are identical.
    const Case cases[] = {
        {"missing file",
         R"([{"prefab": "prefabs/Gone.json"}, {"prefab": "prefabs/Gone.json"}])",
         {"assets/scenes/T.json: /objects/0/prefab: prefab assets/prefabs/Gone.json: file not found",
          "assets/scenes/T.json: /objects/1/prefab: prefab assets/prefabs/Gone.json: file not found"},
         0},
        {"not a prefab",
         R"([{"prefab": "prefabs/Plain.json"}, {"prefab": "prefabs/Plain.json"}])",
         {"assets/scenes/T.json: /objects/0/prefab: assets/prefabs/Plain.json is not a prefab file (no "
          "\"root\")",
          "assets/scenes/T.json: /objects/1/prefab: assets/prefabs/Plain.json is not a prefab file (no "
          "\"root\")"},
         0},
        {"unknown top-level key",
         R"([{"prefab": "prefabs/Extra.json"}, {"prefab": "prefabs/Extra.json"}])",
         {"assets/prefabs/Extra.json: /note: unknown key 'note'; expected \"root\"",
          "assets/prefabs/Extra.json: /note: unknown key 'note'; expected \"root\""},
         0},
        {"one file written two ways",
         R"([{"prefab": "prefabs/Slot.json"}, {"prefab": "prefabs/../prefabs/Slot.json"}])",
         {},
         2},
    };
    for (const Case& c : cases) {
        // All cases share one test body, so this adds the case's name to any failure message.
        SCOPED_TRACE(c.name);
        // Every round overwrites the same scene file, so each Load has to read the new text.
        Write("scenes/T.json", std::string(R"({"objects": )") + c.objects + "}");
        auto result = Load("scenes/T.json");
        EXPECT_EQ(result.errors, c.errors);
        ASSERT_EQ(static_cast<int>(result.roots.size()), c.roots);
        // Runs only for the last case, which has two roots; the others return none.
        for (GameObject* root : result.roots) {
            // Each instance is a whole copy, its inner reference pointing inside itself.
            Transform* label = root->transform()->Find("Label");
            // Fatal, because the next line dereferences the label.
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(root->GetComponent<Probe>()->target.Get(), label->gameObject());
        }
    }
}

// Row places two Slots and overrides a field of one, so overrides written inside a prefab file
// work as they do in a scene: Left gets 7, and Right keeps Slot's 1.
TEST_F(Prefabs, NestedPrefabsAndCycles) {
    Write("prefabs/Row.json", R"({"root": {"name": "Row", "children": [
        {"prefab": "prefabs/Slot.json", "name": "Left", "fields": {"Test.Probe": {"value": 7}}},
        {"prefab": "prefabs/Slot.json", "name": "Right"}
    ]}})");
    Write("prefabs/Loop.json", R"({"root": {"children": [{"prefab": "prefabs/Loop.json"}]}})");
    Write("scenes/T.json", R"({"objects": [{"prefab": "prefabs/Row.json"}]})");
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    Transform* row = result.roots[0]->transform();
    EXPECT_EQ(row->Find("Left")->GetComponent<Probe>()->value, 7);
    EXPECT_EQ(row->Find("Right")->GetComponent<Probe>()->value, 1);

    // Loop.json is entered once from the scene and refused where it names itself, so the error
    // carries the prefab's pointer and not the scene's. Just one error shows that the expansion
    // stops there.
    Write("scenes/L.json", R"({"objects": [{"prefab": "prefabs/Loop.json"}]})");
    auto loop = Load("scenes/L.json");
    ASSERT_EQ(loop.errors.size(), 1u);
    EXPECT_EQ(loop.errors[0], "assets/prefabs/Loop.json: /root/children/0/prefab: prefab assets/prefabs/Loop.json contains itself");
}

// The prefab sits in a component's field, so the load builds no Slot; copies are made only by the
// Instantiate calls below.
TEST_F(Prefabs, RunTimeCopiesSkipOnValidateAndWakeWired) {
    Write("scenes/T.json", R"({"objects": [{"id": "holder", "name": "holder",
        "components": [{"type": "Test.AllFields", "fields": {"prefab": {"prefab": "prefabs/Slot.json"}}}]}]})");
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    Events().clear();
    auto* holder = result.roots[0]->GetComponent<AllFields>();
    GameObject* parent = GameObject::Create("parent");
    // Ten units along x, an axis where the prefab has 0, so local and world placement give
    // different results: x is 10 for the first copy and 0 for the second, while y is 5 for both.
    parent->transform()->SetPosition({10, 0, 0});

    // The typed form returns the Probe on the copy's root, not the object itself.
    Probe* copy = holder->prefab.Instantiate<Probe>(parent->transform(), false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Parent(), parent->transform());
    EXPECT_FLOAT_EQ(copy->transform()->Position().x, 10.f);  // the prefab's pose, local to the parent
    EXPECT_FLOAT_EQ(copy->transform()->Position().y, 5.f);
    EXPECT_EQ(copy->target.Get(), copy->transform()->Find("Label")->gameObject());
    EXPECT_TRUE(Until(Events(), "OnValidate").empty());
    // Checked before the second copy is made, because the event list keeps growing until it is
    // cleared.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Slot", "OnEnable Slot", "Awake Label", "OnEnable Label"}));

    GameObject* world = holder->prefab.Instantiate(parent->transform(), true);
    ASSERT_NE(world, nullptr);
    EXPECT_FLOAT_EQ(world->transform()->Position().x, 0.f);  // the prefab's pose, taken as world
    EXPECT_FLOAT_EQ(world->transform()->Position().y, 5.f);

    engine::LogCapture log;
    // Built in code and so never checked by a load. At run time a missing file gives a null result
    // and a logged error in place of an error list.
    engine::PrefabRef missing{"prefabs/Gone.json"};
    EXPECT_EQ(missing.Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Instantiate: prefab assets/prefabs/Gone.json: file not found"));
}

}  // namespace
}  // namespace datatest
