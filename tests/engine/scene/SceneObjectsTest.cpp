// Handles, destruction, hierarchy queries and transforms.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/VectorNear.h"

using namespace engine;
using enginetest::Journal;
using enginetest::kDt;
using enginetest::MakeRecorder;
using enginetest::Recorder;

namespace {

using testsupport::ExpectNear;

// Drives an Engine by hand: the tests build objects, call Frame with a step of 1/60 s and check
// what changed. Destruction, delayed calls and routines are settled by those frames, so an
// assertion placed before a Frame call still sees the old state. Checks on elapsed time stop just
// short of the limit, then step past it. Where an Engine is needed it is created before the
// objects; the quaternion and random tests run without one.
TEST(Refs, TurnFalseOnlyWhenTheTargetIsFreedAtTheEndOfTheFrame) {
    Engine e;
    Recorder* r = MakeRecorder("a");
    Ref<GameObject> go = r->gameObject();
    Ref<Recorder> comp = r;
    Object::Destroy(go.Get());
    EXPECT_TRUE(go) << "alive until the end of the frame";
    e.Frame(kDt);
    EXPECT_FALSE(go);
    EXPECT_FALSE(comp);
    // A new object reusing the slot must not revive the old handle.
    GameObject::Create("b");
    EXPECT_FALSE(go);
}

TEST(Refs, DelayedDestroyWaitsGameTime) {
    Engine e;
    Ref<GameObject> go = GameObject::Create("a");
    Object::Destroy(go.Get(), 0.5f);
    // 29 frames are 0.483 s, short of the 0.5 s delay. The two further frames reach 0.517 s, so
    // the result does not hang on how thirty float additions round.
    for (int i = 0; i < 29; ++i) e.Frame(kDt);
    EXPECT_TRUE(go);
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_FALSE(go);
}

TEST(Refs, DestroyingAComponentRemovesOnlyIt) {
    Journal().clear();
    Engine e;
    Recorder* r = MakeRecorder("a");
    Ref<GameObject> go = r->gameObject();
    Object::Destroy(r);
    e.Frame(kDt);
    EXPECT_TRUE(go);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST(Hierarchy, FindSeesActiveObjectsAndWalksPaths) {
    Engine e;
    auto* canvas = GameObject::Create("Canvas");
    auto* hud = GameObject::Create("HUD", canvas);
    auto* button = GameObject::Create("StartButton", hud);
    EXPECT_EQ(GameObject::Find("StartButton"), button);
    EXPECT_EQ(GameObject::Find("Canvas/HUD/StartButton"), button);
    hud->SetActive(false);
    EXPECT_EQ(GameObject::Find("StartButton"), nullptr);
    EXPECT_EQ(canvas->transform()->Find("HUD/StartButton"), button->transform()) << "Transform::Find sees inactive";
    // Deactivating the HUD leaves the button's own flag set; only the state combined with its
    // ancestors turns false.
    EXPECT_FALSE(button->ActiveInHierarchy());
    EXPECT_TRUE(button->ActiveSelf());
}

TEST(Hierarchy, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    Engine e;
    auto* root = GameObject::Create("root");
    Recorder* child = MakeRecorder("child", root->transform());
    child->gameObject()->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), child);
}

TEST(Transforms, EulerAppliesZThenXThenY) {
    // y 90 turns forward into right; x 90 turns forward into down (left-handed).
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    // Order: z first, then x, then y.
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on the vector first, so z stands last in the product and y first.
    Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    ExpectNear(q * Vector3(1, 2, 3), composed * Vector3(1, 2, 3));
    ExpectNear(q.EulerAngles(), Vector3(30, 40, 50), 1e-3f);
}

TEST(Transforms, ParentingKeepsOrMovesTheWorldPose) {
    Engine e;
    auto* parent = GameObject::Create("p")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c")->transform();
    child->SetPosition({10, 0, 2});
    child->SetParent(parent, true);
    ExpectNear(child->Position(), {10, 0, 2});
    // The world offset from the parent is (0, 0, 2). Undoing the 90 degree turn about y gives (-2,
    // 0, 0), and dividing by the scale of 2 gives (-1, 0, 0).
    ExpectNear(child->LocalPosition(), {-1, 0, 0});
    // Scale, then rotation, then translation: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then
    // (12, 0, 0).
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // With false the local values are kept, so the old local position (-1, 0, 0) becomes the world
    // position at the root.
    child->SetParent(nullptr, false);
    ExpectNear(child->Position(), {-1, 0, 0});
}

TEST(Transforms, SiblingOrder) {
    Engine e;
    auto* p = GameObject::Create("p")->transform();
    auto* a = GameObject::Create("a", p)->transform();
    auto* b = GameObject::Create("b", p)->transform();
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), a);
}

class Counter : public Behaviour {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST(Frame, FixedStepsFollowScaledTimeAndAreCapped) {
    Engine e;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    e.Frame(kDt);  // Start; one step
    EXPECT_EQ(c->fixed, 1);
    for (int i = 0; i < 59; ++i) e.Frame(kDt);
    EXPECT_EQ(c->fixed, 60) << "one physics step per 60 Hz frame";
    e.Frame(5.f);  // a long hitch is capped at 1/3 s: 20 steps
    EXPECT_EQ(c->fixed, 80);
    // At scale zero no game time passes, so no step is added and DeltaTime is 0, while the
    // unscaled delta still reports the frame's length.
    Time::SetTimeScale(0.f);
    e.Frame(kDt);
    EXPECT_EQ(c->fixed, 80);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), kDt);
}

TEST(DelayedCalls, RunByGameTimeWhileDisabledAndAreDroppedOnDestroy) {
    Engine e;
    Recorder* r = MakeRecorder("r");
    Recorder* doomed = MakeRecorder("d");
    int ran = 0, doomedRan = 0;
    r->Invoke("Go", 0.1f, [&] { ++ran; });
    doomed->Invoke("Go", 0.1f, [&] { ++doomedRan; });
    // Neither disabling the component nor deactivating its object cancels the pending call; only
    // destruction or CancelInvoke does so in this test.
    r->SetEnabled(false);
    r->gameObject()->SetActive(false);
    EXPECT_TRUE(r->IsInvoking("Go"));
    Object::Destroy(doomed->gameObject());
    // Five frames are 0.083 s, before the 0.1 s delay; seven are 0.117 s, after it. The doomed
    // object is freed at the end of the first frame, long before its call is due.
    for (int i = 0; i < 5; ++i) e.Frame(kDt);
    EXPECT_EQ(ran, 0);
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(doomedRan, 0);
    EXPECT_FALSE(r->IsInvoking("Go"));
    // A delay of zero still waits for a frame. If Invoke ran the call at once, ran would be 2
    // before CancelInvoke could drop it.
    r->Invoke("Go", 0.f, [&] { ++ran; });
    r->CancelInvoke("Go");
    e.Frame(kDt);
    EXPECT_EQ(ran, 1);
}

// The pointer and the delay are copied into the coroutine frame, but the Recorder itself must
// still exist when the wait ends.
Routine WaitThenNote(Recorder* r, float seconds) {
    co_await WaitSeconds(seconds);
    r->Note("waited");
}

TEST(Routines, WaitSecondsUsesGameTime) {
    Journal().clear();
    Engine e;
    Recorder* r = MakeRecorder("r");
    e.Frame(kDt);
    Journal().clear();
    r->StartRoutine(WaitThenNote(r, 0.5f));
    Time::SetTimeScale(0.5f);
    auto waited = [] { return std::count(Journal().begin(), Journal().end(), "r.waited"); };
    for (int i = 0; i < 59; ++i) e.Frame(kDt);  // 0.49 s of game time at half speed
    EXPECT_EQ(waited(), 0);
    // Each frame adds 1/120 s of game time at half speed, so 61 frames make 0.508 s and pass the
    // 0.5 s wait.
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(waited(), 1);
}

TEST(RandomSource, RangesAndSeedsRepeat) {
    Random::InitState(42);
    int a = Random::Range(0, 4);
    float f = Random::Range(2.f, 3.f);
    // Reseeding replays the same sequence, so the draws must be repeated in the same order: the
    // int first, then the float.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 4), a);
    EXPECT_FLOAT_EQ(Random::Range(2.f, 3.f), f);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-2, 2);
        EXPECT_GE(v, -2);
        // The integer range leaves out its upper bound, giving -2 to 1 here, while Value may
        // return exactly 1. An empty range such as (5, 5) returns its lower bound.
        EXPECT_LT(v, 2);
        float x = Random::Value();
        EXPECT_GE(x, 0.f);
        EXPECT_LE(x, 1.f);
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.f + 1e-6f);
    }
}

}  // namespace

namespace {
TEST(Hierarchy, FindObjectsOfTypeWalksScenesInOrderAndSeesDisabledComponents) {
    engine::Engine e;
    auto* a = enginetest::MakeRecorder("a");
    auto* b = enginetest::MakeRecorder("b", a->transform());
    auto* c = enginetest::MakeRecorder("c");
    c->SetEnabled(false);
    auto* hidden = enginetest::MakeRecorder("hidden");
    hidden->gameObject()->SetActive(false);
    // b comes before c because a root's children are visited before the next root. The disabled c
    // is still listed, whereas hidden is left out because its object is inactive.
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, b, c}));
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 4u);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), a);
}
}  // namespace
