// Instantiate: deep copies whose in-tree references point into the copy, wired before they wake.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"

namespace datatest {
namespace {

using engine::GameObject;
using engine::Transform;

// Not registered for data: Instantiate cannot make one.
class Unlisted : public engine::Component {};

// Every test starts from the same loaded scene: `enemy` with child `arm` and grandchild `hand`,
// plus a separate root `outside`. The references run down the tree, up to its root and out of it,
// so a copy that remaps too little or too much fails a comparison.
class InstantiateTest : public DataTest {
protected:
    // Overriding SetUp hides the base version, so it has to be called explicitly, before the first
    // Write.
    void SetUp() override {
        DataTest::SetUp();
        Write("scenes/T.json", R"({"objects": [
            {"id": "outside", "name": "outside", "components": [{"type": "Test.Probe", "fields": {"value": 99}}]},
            {"id": "enemy", "name": "enemy", "position": [1, 0, 0], "rotation": [0, 90, 0],
             "components": [
                {"type": "Test.Probe", "fields": {"value": 1, "other": {"ref": "arm"}, "target": {"ref": "hand"}}},
                {"type": "Test.AllFields", "fields": {
                    "objects": [{"ref": "enemy"}, {"ref": "outside"}, {"ref": "hand"}],
                    "transformRef": {"ref": "arm"},
                    "note": {"target": {"ref": "hand"}},
                    "calls": [{"target": {"ref": "arm"}, "component": "Test.Probe", "method": "Add", "int": 2},
                              {"target": {"ref": "outside"}, "component": "Test.Probe", "method": "Take", "object": {"ref": "hand"}}]}}],
             "children": [
                {"id": "arm", "name": "arm", "position": [0, 1, 0],
                 "components": [{"type": "Test.Probe", "fields": {"value": 2, "other": {"ref": "outside"}, "target": {"ref": "enemy"}}}],
                 "children": [{"id": "hand", "name": "hand", "active": false, "components": [{"type": "Test.Probe", "enabled": false}]}]}
             ]}
        ]})");
        // The streamed `errors.at(0)` is evaluated only when the assertion fails, so an empty
        // error list does no harm on success.
        auto result = Load("scenes/T.json");
        ASSERT_TRUE(result.ok) << result.errors.at(0);
        outside = result.roots[0];
        enemy = result.roots[1];
        arm = enemy->transform()->Find("arm")->gameObject();
        hand = arm->transform()->Find("hand")->gameObject();
        // The load has already woken the originals and logged it. Clearing here leaves the tests
        // only the events of their own copies.
        Events().clear();
    }
    // These point at the originals; the tests compare copies against them by address.
    GameObject* outside = nullptr;
    GameObject* enemy = nullptr;
    GameObject* arm = nullptr;
    GameObject* hand = nullptr;
};

// Walks each kind of reference the scene uses: single component, object, list, transform, nested
// struct, call target and call argument. Names and values are equal in copy and original, so only
// pointer comparisons can tell them apart.
TEST_F(InstantiateTest, ReferencesInsideTheTreePointIntoTheCopy) {
    GameObject* copy = engine::Instantiate(enemy);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, enemy);
    GameObject* copyArm = copy->transform()->Find("arm")->gameObject();
    GameObject* copyHand = copyArm->transform()->Find("hand")->gameObject();
    ASSERT_NE(copyArm, arm);

    auto* root = copy->GetComponent<Probe>();
    EXPECT_EQ(root->value, 1);
    // The file names only the object `arm`; the field's type makes the reference resolve to the
    // Probe on it.
    EXPECT_EQ(root->other.Get(), copyArm->GetComponent<Probe>());
    EXPECT_EQ(root->target.Get(), copyHand);
    auto* armProbe = copyArm->GetComponent<Probe>();
    EXPECT_EQ(armProbe->other.Get(), outside->GetComponent<Probe>());  // outside the tree: kept
    EXPECT_EQ(armProbe->target.Get(), copy);

    auto* all = copy->GetComponent<AllFields>();
    ASSERT_EQ(all->objects.size(), 3u);
    EXPECT_EQ(all->objects[0].Get(), copy);
    EXPECT_EQ(all->objects[1].Get(), outside);
    EXPECT_EQ(all->objects[2].Get(), copyHand);
    EXPECT_EQ(all->transformRef.Get(), copyArm->transform());
    EXPECT_EQ(all->note.target.Get(), copyHand);
    ASSERT_EQ(all->calls.calls.size(), 2u);
    EXPECT_EQ(all->calls.calls[0].target.Get(), copyArm);
    EXPECT_EQ(all->calls.calls[1].target.Get(), outside);
    // The call argument is a variant, and std::get throws if it holds another alternative, so this
    // also checks that the copied argument is still an object reference.
    EXPECT_EQ(std::get<engine::Ref<engine::Object>>(all->calls.calls[1].argument).Get(), copyHand);

    // The original is untouched.
    EXPECT_EQ(enemy->GetComponent<Probe>()->other.Get(), arm->GetComponent<Probe>());
    // Remapping must write to the copy's fields only; a change to the original's list would show
    // up here.
    EXPECT_EQ(enemy->GetComponent<AllFields>()->objects[2].Get(), hand);
}

// `hand` is inactive and its Probe disabled, so it adds no event: two woken Probes with Awake and
// OnEnable each give the four expected entries.
TEST_F(InstantiateTest, CopiesKeepStateSkipOnValidateAndWakeWired) {
    GameObject* copy = engine::Instantiate(enemy);
    GameObject* copyHand = copy->transform()->Find("arm/hand")->gameObject();
    EXPECT_FALSE(copyHand->ActiveSelf());
    EXPECT_FALSE(copyHand->GetComponent<Probe>()->Enabled());
    EXPECT_EQ(copy->transform()->ChildCount(), 1);
    // No data hook; Awake of the root already sees its copied child through `other`.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Awake enemy", "OnEnable enemy", "Awake arm", "OnEnable arm"}));
    // 2 is the value of the copied arm's Probe, recorded during the root's Awake, although the arm
    // wakes after the root.
    EXPECT_EQ(copy->GetComponent<Probe>()->otherValueAtAwake, 2);
}

// The enemy stands at (1, 0, 0) and the parent at (0, 0, 10). With true the world pose is kept, so
// z stays 0; with false the same numbers are taken as local to the parent, so z becomes 0 + 10 =
// 10.
TEST_F(InstantiateTest, PoseUnderANewParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({0, 0, 10});

    GameObject* kept = engine::Instantiate(enemy, parent->transform(), true);
    EXPECT_EQ(kept->transform()->Parent(), parent->transform());
    EXPECT_NEAR(kept->transform()->Position().x, 1.f, 1e-5f);
    EXPECT_NEAR(kept->transform()->Position().z, 0.f, 1e-5f);
    EXPECT_NEAR(kept->transform()->EulerAngles().y, 90.f, 1e-3f);

    GameObject* local = engine::Instantiate(enemy, parent->transform(), false);
    EXPECT_NEAR(local->transform()->Position().x, 1.f, 1e-5f);
    EXPECT_NEAR(local->transform()->Position().z, 10.f, 1e-5f);
    EXPECT_NEAR(local->transform()->Find("arm")->Position().y, 1.f, 1e-5f);
}

// Passing a component copies the object it sits on and returns the counterpart of that component,
// here the Probe with value 2 on the new `arm`.
TEST_F(InstantiateTest, ComponentOverloadReturnsTheMatchingCopy) {
    auto* armProbe = arm->GetComponent<Probe>();
    Probe* copied = engine::Instantiate(armProbe);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, armProbe);
    EXPECT_EQ(copied->gameObject()->Name(), "arm");
    EXPECT_EQ(copied->value, 2);
    // The Ref overload makes a further copy of its own; only its non-null result is checked.
    engine::Ref<Probe> ref(armProbe);
    EXPECT_NE(engine::Instantiate(ref), nullptr);
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithOneWarning) {
    // Added in code because a scene file can name registered types only.
    enemy->AddComponent<Unlisted>();
    // The capture opens before both copies, so the count of 1 below covers the two together, not
    // each one.
    engine::LogCapture log;
    GameObject* a = engine::Instantiate(enemy);
    GameObject* b = engine::Instantiate(enemy);
    EXPECT_EQ(a->GetComponent<Unlisted>(), nullptr);
    EXPECT_EQ(b->GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(a->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Between BeginBatch and EndBatch the copy exists but has not woken. EndBatch then releases all
// four events: Awake and OnEnable for `enemy` and for `arm`.
TEST_F(InstantiateTest, CopiesWithinABatchWaitForTheBatch) {
    engine::Lifecycle::Get().BeginBatch();
    engine::Instantiate(enemy);
    EXPECT_TRUE(Events().empty());
    engine::Lifecycle::Get().EndBatch();
    EXPECT_EQ(Events().size(), 4u);
}

}  // namespace
}  // namespace datatest
