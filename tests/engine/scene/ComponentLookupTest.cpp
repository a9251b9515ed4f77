// Lookups of components by class: the exact class, a base class, an interface beside the component
// base, and what disabled, destroyed and missing components give. Every case runs twice on fresh
// objects, so the second answer comes from what the type records learned the first time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {
constexpr float kDt = 1.f / 60.f;

class Shape : public Behaviour {
public:
    virtual float Extent() const = 0;
};
class Box : public Shape {
public:
    float Extent() const override { return 1.f; }
};
class Ball : public Shape {
public:
    float Extent() const override { return 0.5f; }
};
// Derives from a class that has a record of its own and has none registered anywhere.
class BigBox : public Box {
public:
    float Extent() const override { return 4.f; }
};

// An interface beside the component base: its part of a Knob does not start where the Component does.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
class Knob : public Behaviour, public Clickable {
public:
    int Clicks() const override { return clicks; }
    int clicks = 3;
};

enum class Kind { Box, Ball, BigBox, Knob, DisabledBox };
enum class Removal { None, DestroyFirst, DestroyFirstAndEndFrame, DestroyFirstImmediately };

// A lookup through GameObject::GetComponent, and the same question put to one component by the
// language's own cast, which says what the lookup must return for it.
struct Query {
    const char* what;
    std::function<const void*(const GameObject&)> lookup;
    std::function<const void*(Component*)> oracle;
};
template <class T>
Query Ask(const char* what) {
    return {what, [](const GameObject& go) -> const void* { return go.GetComponent<T>(); },
            [](Component* c) -> const void* { return dynamic_cast<T*>(c); }};
}

struct LookupCase {
    const char* name;
    std::vector<Kind> components;
    Removal removal;
    Query query;
    int expected;  // index into `components` of the one found, -1 for none
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

Component* Add(GameObject& go, Kind kind) {
    switch (kind) {
        case Kind::Box: return go.AddComponent<Box>();
        case Kind::Ball: return go.AddComponent<Ball>();
        case Kind::BigBox: return go.AddComponent<BigBox>();
        case Kind::Knob: return go.AddComponent<Knob>();
        case Kind::DisabledBox: {
            auto* box = go.AddComponent<Box>();
            box->SetEnabled(false);
            return box;
        }
    }
    return nullptr;
}

class Lookups : public ::testing::TestWithParam<LookupCase> {};

TEST_P(Lookups, FindTheFirstComponentThatIsTheClassAsked) {
    const LookupCase& c = GetParam();
    Engine e;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first ask" : "answer from the type records");
        GameObject* go = GameObject::Create(std::string(c.name) + std::to_string(pass));
        std::vector<Component*> added;
        for (Kind k : c.components) added.push_back(Add(*go, k));
        switch (c.removal) {
            case Removal::None: break;
            case Removal::DestroyFirst: Object::Destroy(added[0]); break;
            case Removal::DestroyFirstAndEndFrame:
                Object::Destroy(added[0]);
                e.Frame(kDt);
                break;
            case Removal::DestroyFirstImmediately: Object::DestroyImmediate(added[0]); break;
        }
        const void* want = nullptr;
        if (c.expected >= 0) {
            Component* target = added[static_cast<std::size_t>(c.expected)];
            want = c.query.oracle(target);
            ASSERT_NE(want, nullptr) << "the case expects a " << c.query.what << " the component is not";
        }
        EXPECT_EQ(c.query.lookup(*go), want) << c.query.what;
        EXPECT_EQ(c.query.lookup(*go), want) << c.query.what << ", asked again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ComponentLookup, Lookups,
    ::testing::Values(
        LookupCase{"ExactClass", {Kind::Ball, Kind::Box}, Removal::None, Ask<Box>("Box"), 1},
        LookupCase{"BaseClassTakesTheFirst", {Kind::Ball, Kind::Box}, Removal::None, Ask<Shape>("Shape"), 0},
        LookupCase{"BaseClassSkipsOthers", {Kind::Knob, Kind::Box}, Removal::None, Ask<Shape>("Shape"), 1},
        LookupCase{"SiblingClassIsNotTaken", {Kind::Ball}, Removal::None, Ask<Box>("Box"), -1},
        LookupCase{"SubclassOfTheClassAsked", {Kind::Ball, Kind::BigBox}, Removal::None, Ask<Box>("Box"), 1},
        LookupCase{"SubclassThroughTwoBases", {Kind::Knob, Kind::BigBox}, Removal::None, Ask<Shape>("Shape"), 1},
        LookupCase{"SubclassAskedByItsOwnClass", {Kind::Box, Kind::BigBox}, Removal::None, Ask<BigBox>("BigBox"), 1},
        LookupCase{"InterfaceBesideTheBase", {Kind::Box, Kind::Knob}, Removal::None, Ask<Clickable>("Clickable"), 1},
        LookupCase{"InterfaceMissing", {Kind::Box, Kind::Ball}, Removal::None, Ask<Clickable>("Clickable"), -1},
        LookupCase{"ConstInterface", {Kind::Knob}, Removal::None, Ask<const Clickable>("const Clickable"), 0},
        LookupCase{"EngineBaseClass", {Kind::Knob}, Removal::None, Ask<Behaviour>("Behaviour"), 0},
        LookupCase{"DisabledStillFound", {Kind::DisabledBox, Kind::Box}, Removal::None, Ask<Box>("Box"), 0},
        LookupCase{"DestroyedStaysUntilTheFrameEnds", {Kind::Box, Kind::Box}, Removal::DestroyFirst,
                   Ask<Box>("Box"), 0},
        LookupCase{"DestroyedGoneAfterTheFrame", {Kind::Box, Kind::Box}, Removal::DestroyFirstAndEndFrame,
                   Ask<Box>("Box"), 1},
        LookupCase{"DestroyedImmediatelyIsGone", {Kind::Box}, Removal::DestroyFirstImmediately, Ask<Shape>("Shape"),
                   -1},
        LookupCase{"MissingClass", {}, Removal::None, Ask<Knob>("Knob"), -1}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(ComponentLookup, TheTransformAnswersForTransformAndComponent) {
    Engine e;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Box>();
    EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
    EXPECT_EQ(go->GetComponent<Component>(), go->transform());
    EXPECT_EQ(go->GetComponent<Object>(), go->transform());
}

TEST(ComponentLookup, InterfacePartIsTheObjectsOwn) {
    // The interface pointer a lookup gives must be usable: it reaches this knob's own state.
    Engine e;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Box>();
    auto* first = go->AddComponent<Knob>();
    auto* second = go->AddComponent<Knob>();
    first->clicks = 7;
    second->clicks = 9;
    for (int ask = 0; ask < 2; ++ask) {
        const Clickable* found = go->GetComponent<Clickable>();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Clicks(), 7);
        std::vector<Clickable*> all = go->GetComponents<Clickable>();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1]->Clicks(), 9);
    }
}

TEST(ComponentLookup, ListsAndHierarchyWalksUseTheSameAnswers) {
    Engine e;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root);
    auto* rootKnob = root->AddComponent<Knob>();
    auto* ball = child->AddComponent<Ball>();
    child->AddComponent<Knob>();
    auto* big = child->AddComponent<BigBox>();
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(root->GetComponentInChildren<Shape>(), ball);
        EXPECT_EQ(child->GetComponentInParent<Knob>(), child->GetComponent<Knob>());
        EXPECT_EQ(root->GetComponentInParent<Ball>(), nullptr);
        EXPECT_EQ(child->GetComponentInParent<Clickable>(), child->GetComponent<Clickable>());
        EXPECT_EQ(root->GetComponent<Clickable>(), static_cast<Clickable*>(rootKnob));
        EXPECT_EQ(child->GetComponents<Shape>(), (std::vector<Shape*>{ball, big}));
        EXPECT_EQ(root->GetComponentsInChildren<Box>(), (std::vector<Box*>{big}));
        EXPECT_EQ(root->GetComponentsInChildren<Clickable>().size(), 2u);
    }
}

TEST(ComponentLookup, ARecordCarriedByAnotherClassKeepsNoAnswers) {
    // A factory that attaches a Ball under the Box's record: what was learned from the Box must not
    // make the Ball look like a Box, whichever is asked first.
    ComponentType shared;
    shared.type = typeid(Box);
    Engine e;
    GameObject* a = GameObject::Create("a");
    Component* box = a->AddComponent(std::make_unique<Box>(), shared);
    EXPECT_EQ(a->GetComponent<Box>(), box);  // learned: this record's class is a Box
    GameObject* b = GameObject::Create("b");
    Component* ball = b->AddComponent(std::make_unique<Ball>(), shared);
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(b->GetComponent<Box>(), nullptr);
        EXPECT_EQ(b->GetComponent<Ball>(), ball);
        EXPECT_EQ(b->GetComponent<Shape>(), ball);
        EXPECT_EQ(a->GetComponent<Box>(), box);
        EXPECT_EQ(a->GetComponent<Ball>(), nullptr);
    }
}

}  // namespace
