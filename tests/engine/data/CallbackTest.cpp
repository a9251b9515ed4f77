// Callback lists bound in scene data: calls run in order with their arguments, a destroyed target
// is skipped, and calls made in code go through the same registry.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Log.h"

namespace datatest {
namespace {

using engine::GameObject;

// The scene puts the bound list on its first root, "ui", and the two targets after it, so the
// calls refer to objects declared later in the file. Roots come back in file order, which is why
// indices 0, 1 and 2 give the list, a and b.
class Callbacks : public DataTest {
protected:
    // The base SetUp goes first because Write and Load need its asset folder and its registered
    // test types.
    void SetUp() override {
        DataTest::SetUp();
        Write("scenes/T.json", R"({"objects": [
            {"id": "ui", "name": "ui", "components": [{"type": "Test.AllFields", "fields": {"calls": [
                {"target": {"ref": "a"}, "component": "Test.Probe", "method": "Add", "int": 3},
                {"target": {"ref": "b"}, "component": "Test.Probe", "method": "Hit"},
                {"target": {"ref": "a"}, "component": "Test.Probe", "method": "SetNumber", "float": 1.5},
                {"target": {"ref": "a"}, "component": "Test.Probe", "method": "Flag", "bool": true},
                {"target": {"ref": "a"}, "component": "Test.Probe", "method": "Say", "string": "hello"},
                {"target": {"ref": "a"}, "component": "Test.Probe", "method": "Take", "object": {"ref": "b", "component": "Test.Probe"}},
                {"target": {"ref": "a"}, "component": "Test.Probe", "method": "TakeObject", "object": {"ref": "b", "component": "Test.Probe"}},
                {"target": {"ref": "b"}, "component": "GameObject", "method": "SetActive", "bool": false},
                {"target": {"ref": "a"}, "component": "Test.Probe", "method": "Add", "int": 4}
            ]}}]},
            {"id": "a", "name": "a", "components": [{"type": "Test.Probe"}]},
            {"id": "b", "name": "b", "components": [{"type": "Test.Probe"}]}
        ]})");
        auto result = Load("scenes/T.json");
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use list, a
        // and b without null checks.
        ASSERT_TRUE(result.ok) << result.errors.at(0);
        list = &result.roots[0]->GetComponent<AllFields>()->calls;
        a = result.roots[1];
        b = result.roots[2];
        // Probe hooks that run while loading write to the same event list; clearing it leaves only
        // what the test itself triggers.
        Events().clear();
    }
    // Points into the AllFields component on "ui", so it stays usable after a test destroys a,
    // which is a separate root.
    const engine::CallbackList* list = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

// Nine calls leave three events, because of the methods bound here only Add and Hit record one.
// The two Add calls sum to 3 + 4 = 7, and the last one also shows that the list goes on after b
// was deactivated.
TEST_F(Callbacks, RunInOrderWithTheirArguments) {
    list->Invoke();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Add a 3", "Hit b", "Add a 4"}));
    auto* p = a->GetComponent<Probe>();
    EXPECT_EQ(p->value, 7);
    EXPECT_FLOAT_EQ(p->number, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->said, "hello");
    EXPECT_EQ(p->taken, b->GetComponent<Probe>());
    EXPECT_EQ(p->takenObject, b);  // a component argument to a GameObject* method passes its object
    EXPECT_FALSE(b->ActiveSelf());
}

// Seven of the nine calls target a and drop out. The two left are Hit and SetActive on b, and only
// Hit records an event.
TEST_F(Callbacks, ADestroyedTargetIsSkipped) {
    engine::Object::DestroyImmediate(a);
    engine::LogCapture log;
    list->Invoke();
    EXPECT_EQ(Events(), (std::vector<std::string>{"Hit b"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// The valid call comes first and both bad ones still report their own warning, so a failed call
// does not end the run.
TEST_F(Callbacks, CodeMadeCallsAreCheckedWhenRun) {
    engine::LogCapture log;
    engine::CallbackList calls;
    calls.calls.push_back({a, "Test.Probe", "Add", 5});
    calls.calls.push_back({a, "Test.Probe", "Missing"});
    // The fixture registers this type, but a carries only a Probe, so the warning is about the
    // object and not about an unknown type.
    calls.calls.push_back({a, "BRELLIX.Ball", "Hit"});
    calls.Invoke();
    EXPECT_EQ(a->GetComponent<Probe>()->value, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Test.Probe has no method Missing(none)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "object 'a' has no component BRELLIX.Ball"));
}

// The steps build on each other: disabling probeA changes nothing, deactivating its object moves
// the search on to probeB, and deactivating b as well leaves nothing to find unless inactive
// objects are included.
TEST_F(Callbacks, ComponentsAreFoundByTheirRegisteredNameInSceneOrder) {
    auto* probeA = a->GetComponent<Probe>();
    auto* probeB = b->GetComponent<Probe>();
    EXPECT_EQ(engine::FindObjectOfTypeNamed("Test.Probe"), probeA);
    probeA->SetEnabled(false);
    EXPECT_EQ(engine::FindObjectOfTypeNamed("Test.Probe"), probeA) << "disabled components count";
    a->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfTypeNamed("Test.Probe"), probeB) << "inactive objects are skipped";
    EXPECT_EQ(engine::FindObjectOfTypeNamed("Test.Probe", true), probeA);
    b->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfTypeNamed("Test.Probe"), nullptr);
    EXPECT_EQ(engine::FindObjectOfTypeNamed("Test.NoSuchType", true), nullptr);
    EXPECT_EQ(engine::FindObjectOfTypeNamed("Test.AllFields"), GameObject::Find("ui")->GetComponent<AllFields>());
}

}  // namespace
}  // namespace datatest
