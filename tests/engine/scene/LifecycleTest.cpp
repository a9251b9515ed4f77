// The lifecycle order of the engine contract, pinned scenario by scenario.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/Recorder.h"

using namespace engine;
using enginetest::EarlyRecorder;
using enginetest::Journal;
using enginetest::kDt;
using enginetest::MakeRecorder;
using enginetest::Recorder;

namespace {

// Everything a scenario journals, minus the per-frame hooks unless asked for.
std::vector<std::string> Take(bool withFrameHooks = false) {
    // Hands over what was journalled since the last call and empties the journal, so consecutive
    // calls split a test into phases. Lines that are filtered out are dropped for good, not kept
    // for a later call.
    std::vector<std::string> out;
    for (auto& line : Journal()) {
        bool frameHook =
            line.ends_with(".Update") || line.ends_with(".FixedUpdate") || line.ends_with(".LateUpdate");
        if (withFrameHooks || !frameHook) out.push_back(line);
    }
    Journal().clear();
    return out;
}

using Strings = std::vector<std::string>;

// One row of the table: a scene, what happens to it, and the exact journal that must result. Lines
// starting with "--" are written by the row itself and show on which side of a step a hook ran.
struct Scenario {
    const char* name;
    // Builds the scene (inside a load) and returns the steps to run after it.
    std::function<void()> build;
    std::function<void(Engine&)> play;
    Strings expected;
    bool withFrameHooks = false;
};

// Found by the test library when it prints a parameter, so a failure shows the scenario's name.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

class LifecycleScenarios : public ::testing::TestWithParam<Scenario> {};

TEST_P(LifecycleScenarios, HooksRunInContractOrder) {
    const Scenario& s = GetParam();
    // The journal is shared by all tests and outlives the engine, so leftovers have to go before
    // anything is recorded.
    Journal().clear();
    Engine e;
    SceneManager::Register("S", [&](Scene&, std::string&) {
        s.build();
        return true;
    });
    // Outside a frame the load completes within this call: the objects exist and the active ones
    // have had Awake and OnEnable when the play steps begin. Start is left for the first frame.
    SceneManager::LoadScene("S");
    s.play(e);
    EXPECT_EQ(Take(s.withFrameHooks), s.expected) << s.name;
}

// Looks at the roots of the active scene and finds inactive objects as well, which the scenarios
// rely on to wake them. Children have to be reached through their parent.
GameObject* Obj(const char* name) {
    for (auto* go : SceneManager::GetActiveScene()->RootObjects())
        if (go->Name() == name) return go;
    return nullptr;
}

const Scenario kScenarios[] = {
    {"object inactive at load, activated later",
     [] {
         MakeRecorder("a");
         // Nothing wakes before the build function has returned, so an object switched off here
         // misses its Awake as well, not just OnEnable.
         MakeRecorder("b")->gameObject()->SetActive(false);
     },
     [](Engine& e) {
         e.Frame(kDt);
         Journal().push_back("--activate");
         // Awake and OnEnable run inside this call, Start only in the frame that follows.
         Obj("b")->SetActive(true);
         e.Frame(kDt);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "--activate", "b.Awake", "b.OnEnable", "b.Start"}},

    {"component disabled at load, enabled later",
     [] { MakeRecorder("a")->SetEnabled(false); },
     [](Engine& e) {
         e.Frame(kDt);
         Journal().push_back("--enable");
         // The disabled component already had its Awake at load, as its object was active; only
         // OnEnable and Start were held back. This row keeps the frame hooks to show that Start
         // comes before the first FixedUpdate, and that the earlier frame ran none.
         Obj("a")->GetComponent<Recorder>()->SetEnabled(true);
         e.Frame(kDt);
     },
     {"a.Awake", "--enable", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"},
     true},

    {"object created and destroyed inside Update",
     [] {
         auto* r = MakeRecorder("spawner");
         r->onUpdate = [](Recorder& self) {
             // Acting in a single frame, after the spawner's own Start, keeps the journal to one
             // spawn.
             if (Time::FrameCount() != 2) return;
             Recorder* child = MakeRecorder("temp");
             // The child woke while it was being made, so its Awake and OnEnable stand before the
             // "spawned" note. The destruction waits for the end of the frame, and the child never
             // gets a Start.
             Object::Destroy(child->gameObject());
             self.Note("spawned");
         };
     },
     [](Engine& e) {
         e.Frame(kDt);
         e.Frame(kDt);
         e.Frame(kDt);
     },
     {"spawner.Awake", "spawner.OnEnable", "spawner.Start", "temp.Awake", "temp.OnEnable", "spawner.spawned",
      "temp.OnDisable", "temp.OnDestroy"}},

    {"SetActive(false) inside Awake",
     [] {
         auto* r = MakeRecorder("shy");
         // Deactivation from within Awake suppresses the OnEnable that would have followed. The
         // Awake still counts as done, so the later activation goes straight to OnEnable.
         r->onAwake = [](Recorder& self) { self.gameObject()->SetActive(false); };
         MakeRecorder("other");
     },
     [](Engine& e) {
         e.Frame(kDt);
         Journal().push_back("--activate");
         Obj("shy")->GetComponent<Recorder>()->onAwake = nullptr;
         Obj("shy")->SetActive(true);
         e.Frame(kDt);
     },
     {"shy.Awake", "other.Awake", "other.OnEnable", "other.Start", "--activate", "shy.OnEnable",
      "shy.Start"}},

    {"deactivating and reactivating an object runs OnDisable/OnEnable, never a second Awake or Start",
     [] { MakeRecorder("a", MakeRecorder("parent")->transform()); },
     [](Engine& e) {
         e.Frame(kDt);
         // Both calls pass down the hierarchy, parent before child. Start has already run for
         // both, so the next frame adds nothing to the journal.
         Obj("parent")->SetActive(false);
         Obj("parent")->SetActive(true);
         e.Frame(kDt);
     },
     {"parent.Awake", "parent.OnEnable", "a.Awake", "a.OnEnable", "parent.Start", "a.Start",
      "parent.OnDisable", "a.OnDisable", "parent.OnEnable", "a.OnEnable"}},

    {"a child set active under an inactive parent stays inactive and is not woken",
     [] {
         auto* parent = MakeRecorder("parent");
         // The child's own flag and the parent's are both off here, so each has to be turned on
         // before the child wakes.
         MakeRecorder("child", parent->transform())->gameObject()->SetActive(false);
         parent->gameObject()->SetActive(false);
     },
     [](Engine& e) {
         e.Frame(kDt);
         Journal().push_back("--child on");
         GameObject* child = Obj("parent")->transform()->GetChild(0)->gameObject();
         // This changes the child's own flag only. It is remembered, and switching the parent on
         // later wakes both in one go.
         child->SetActive(true);
         Journal().push_back(child->ActiveInHierarchy() ? "child in hierarchy" : "child not in hierarchy");
         e.Frame(kDt);
         Journal().push_back("--parent on");
         Obj("parent")->SetActive(true);
         e.Frame(kDt);
     },
     {"--child on", "child not in hierarchy", "--parent on", "parent.Awake", "parent.OnEnable", "child.Awake",
      "child.OnEnable", "parent.Start", "child.Start"}},

    {"re-activating a parent leaves a child that was deactivated itself asleep",
     [] { MakeRecorder("child", MakeRecorder("parent")->transform()); },
     [](Engine& e) {
         e.Frame(kDt);
         GameObject* child = Obj("parent")->transform()->GetChild(0)->gameObject();
         // The child gets its OnDisable here, so switching the parent off must not send a second
         // one. When the parent returns, the child's own flag is still off and it stays asleep.
         child->SetActive(false);
         Obj("parent")->SetActive(false);
         Journal().push_back("--parent on");
         Obj("parent")->SetActive(true);
         Journal().push_back(child->ActiveInHierarchy() ? "child in hierarchy" : "child not in hierarchy");
         e.Frame(kDt);
     },
     {"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable", "parent.Start", "child.Start",
      "child.OnDisable", "parent.OnDisable", "--parent on", "parent.OnEnable", "child not in hierarchy"}},

    {"a component disabled before its first frame gets no Start until it is enabled",
     [] { MakeRecorder("a"); },
     [](Engine& e) {
         // OnEnable ran at load, so this brings the matching OnDisable. The pending Start survives
         // two frames without running and comes after the second OnEnable.
         Obj("a")->GetComponent<Recorder>()->SetEnabled(false);
         e.Frame(kDt);
         e.Frame(kDt);
         Journal().push_back("--enable");
         Obj("a")->GetComponent<Recorder>()->SetEnabled(true);
         e.Frame(kDt);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "--enable", "a.OnEnable", "a.Start"}},

    {"an object deactivated before its first frame gets no Start until it is active",
     [] { MakeRecorder("a"); },
     [](Engine& e) {
         Obj("a")->SetActive(false);
         e.Frame(kDt);
         e.Frame(kDt);
         Journal().push_back("--activate");
         Obj("a")->SetActive(true);
         e.Frame(kDt);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "--activate", "a.OnEnable", "a.Start"}},

    {"execution order first, then scene order; every Awake before any Start",
     [] {
         // Made first but expected last: the other recorder has an execution order of -100. Awake
         // and OnEnable run as a pair for each component, and the Starts follow once all pairs are
         // done.
         MakeRecorder("late");
         auto* go = GameObject::Create("early");
         go->AddComponent<EarlyRecorder>()->label = "early";
     },
     [](Engine& e) { e.Frame(kDt); },
     {"early.Awake", "early.OnEnable", "late.Awake", "late.OnEnable", "early.Start", "late.Start"}},
};

// Test names may hold only letters, digits and underscores, so the index stands in for the
// scenario's name. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Table, LifecycleScenarios, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A static object whose constructor runs before main, so the order is set before any engine or
// recorder exists.
struct EarlyOrder {
    EarlyOrder() { TypeOf<EarlyRecorder>().executionOrder = -100; }
} earlyOrder;

TEST(Lifecycle, SurvivorsOfAMassDestroyKeepEveryHookInOrder) {
    // Enough dead entries that the hook lists are swept: what is left must still run, in order.
    Journal().clear();
    Engine e;
    // The two survivors are made on either side of the 100 doomed ones and in the reverse of their
    // execution order, so a sweep that disturbed the lists would show.
    MakeRecorder("late");
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 100; ++i) doomed.push_back(MakeRecorder("d" + std::to_string(i))->gameObject());
    GameObject::Create("early")->AddComponent<EarlyRecorder>()->label = "early";
    e.Frame(kDt);
    // Only marks the objects; they are freed at the end of the next frame, and the frame after
    // that still finds their entries in the hook lists.
    for (GameObject* go : doomed) Object::Destroy(go);
    e.Frame(kDt);
    e.Frame(kDt);  // meets the dead entries and sweeps them
    Journal().clear();
    e.Frame(kDt);
    e.Frame(kDt);
    Strings seen;
    for (const std::string& line : Journal())
        if (!line.ends_with(".FixedUpdate")) seen.push_back(line);
    const Strings oneFrame = {"early.Update", "late.Update", "early.LateUpdate", "late.LateUpdate"};
    Strings expected = oneFrame;
    expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(seen, expected);
}

// A routine that notes each resumption.
Routine Ticker(Recorder* r) {
    // The loop has no end of its own, so the ticks stop only when the engine drops the routine.
    // The note comes before the wait, which is why starting the routine already gives one tick.
    for (;;) {
        r->Note("tick");
        co_await NextFrame();
    }
}

TEST(Lifecycle, RoutineStopsWhenItsObjectIsDeactivatedAndDoesNotResume) {
    Journal().clear();
    Engine e;
    Recorder* r = MakeRecorder("r");
    e.Frame(kDt);
    Take();
    r->StartRoutine(Ticker(r));  // first segment runs inside StartRoutine
    e.Frame(kDt);
    // Deactivation ends the routine for good. The two ticks expected are the one inside
    // StartRoutine and the one from the frame before this line; reactivation brings only OnEnable.
    r->gameObject()->SetActive(false);
    e.Frame(kDt);
    r->gameObject()->SetActive(true);
    e.Frame(kDt);
    EXPECT_EQ(Take(), (Strings{"r.tick", "r.tick", "r.OnDisable", "r.OnEnable"}));
}

TEST(Lifecycle, DisablingTheBehaviourDoesNotStopItsRoutines) {
    Journal().clear();
    Engine e;
    Recorder* r = MakeRecorder("r");
    e.Frame(kDt);
    r->StartRoutine(Ticker(r));
    // Unlike deactivating the object, this stops the hooks but not the routine: one tick at the
    // start and one for each of the two frames make three.
    r->SetEnabled(false);
    e.Frame(kDt);
    e.Frame(kDt);
    EXPECT_EQ(Take(),
              (Strings{"r.Awake", "r.OnEnable", "r.Start", "r.tick", "r.OnDisable", "r.tick", "r.tick"}));
}

TEST(Lifecycle, SceneReloadTearsDownTheOldSceneBeforeTheNewOneWakesAndKeepsTheKeptRoot) {
    Journal().clear();
    Engine e;
    int loads = 0;
    SceneManager::Register("Game", [&](Scene&, std::string&) {
        ++loads;
        MakeRecorder("manager" + std::to_string(loads));
        // Made on the first load only, otherwise each reload would add another object that is
        // never torn down.
        if (loads == 1) SceneManager::DontDestroyOnLoad(MakeRecorder("analytics")->gameObject());
        return true;
    });
    SceneManager::LoadScene("Game");
    e.Frame(kDt);
    // A Ref turns false once its object is freed, so these two tell the freed object from the kept
    // one after the reload.
    Ref<GameObject> kept = GameObject::Find("analytics");
    Ref<GameObject> old = GameObject::Find("manager1");
    Take();
    SceneManager::LoadScene("Game");
    EXPECT_EQ(Take(),
              (Strings{"manager1.OnDisable", "manager1.OnDestroy", "manager2.Awake", "manager2.OnEnable"}));
    EXPECT_FALSE(old);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetScene(), Lifecycle::Get().KeptScene());
    e.Frame(kDt);
    // The kept recorder had its Start in the first frame and must not get another.
    EXPECT_EQ(Take(), (Strings{"manager2.Start"}));
}

TEST(Lifecycle, LoadRequestedInsideAFrameCompletesAtItsEnd) {
    Journal().clear();
    Engine e;
    int loads = 0;
    SceneManager::Register("Game", [&](Scene&, std::string&) {
        auto* r = MakeRecorder("m" + std::to_string(++loads));
        r->onUpdate = [&loads](Recorder& self) {
            // The second scene installs the same hook, so without this guard each later frame
            // would ask for yet another load.
            if (loads > 1) return;
            self.Note("reload");
            // Inside a frame the request is only noted. The old scene lives on until the frame
            // ends, then it is torn down and the new one woken, whose Start waits for the next
            // frame.
            SceneManager::LoadScene("Game");
        };
        return true;
    });
    SceneManager::LoadScene("Game");
    Take();
    e.Frame(kDt);
    EXPECT_EQ(Take(),
              (Strings{"m1.Start", "m1.reload", "m1.OnDisable", "m1.OnDestroy", "m2.Awake", "m2.OnEnable"}));
}

TEST(Lifecycle, AsyncLoadCompletesOnALaterFrame) {
    Engine e;
    SceneManager::Register("A", [](Scene&, std::string&) { return true; });
    SceneManager::Register("B", [](Scene&, std::string&) { return true; });
    SceneManager::LoadScene("A");
    auto op = SceneManager::LoadSceneAsync("B");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "A");
    e.Frame(kDt);  // the asking frame (the request came before it): completes here at the earliest
    e.Frame(kDt);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "B");
}

TEST(Lifecycle, FailedBuildKeepsNothingOfTheBrokenScene) {
    Journal().clear();
    Engine e;
    SceneManager::Register("Bad", [](Scene&, std::string& error) {
        // This object is made before the build fails. It must vanish without a trace: no Awake, no
        // OnDestroy, and no way to find it.
        MakeRecorder("half");
        error = "Bad.json: /objects/0: broken";
        return false;
    });
    SceneManager::LoadScene("Bad");
    e.Frame(kDt);
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(GameObject::Find("half"), nullptr);
}

// Its first handler removes itself while the event is being raised, the second stays. Together
// they show that a subscription is identified by object and method, not by object alone.
struct Listener {
    Event<int>* event;
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) {
        log->push_back(name + ":" + std::to_string(v));
        event->Unsubscribe(this, &Listener::OnValue);
    }
    void Other(int v) { log->push_back(name + " other:" + std::to_string(v)); }
};

TEST(Events, HandlerThatUnsubscribesDuringARaiseStillRunsInItAndNotAfter) {
    Event<int> ev;
    std::vector<std::string> log;
    Listener a{&ev, &log, "a"}, b{&ev, &log, "b"};
    ev.Subscribe(&a, &Listener::OnValue);
    ev.Subscribe(&a, &Listener::Other);
    ev.Subscribe(&b, &Listener::OnValue);
    // All three handlers run in the order they subscribed, although the first and the last remove
    // themselves on the way. The second raise meets only the one that is left.
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(log, (Strings{"a:1", "a other:1", "b:1", "a other:2"}));
    ev.Unsubscribe(&a, &Listener::Other);
    ev.Raise(3);  // no handler left: a no-op
    EXPECT_EQ(ev.Count(), 0u);
}

TEST(Lifecycle, ObjectsFreedInAnyOrderLeaveTheOthersOwnedAndDestroyable) {
    // The engine's table of owned objects moves entries around as objects leave: whatever the order,
    // each object still alive must stay owned, so destroying it later still runs its hooks and frees it.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4}, {4, 3, 2, 1, 0}, {2, 0, 4, 1, 3}, {1, 4, 0, 3, 2}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        Journal().clear();
        Engine e;
        std::vector<Ref<GameObject>> objects;
        for (int i = 0; i < 5; ++i) objects.push_back(MakeRecorder("o" + std::to_string(i))->gameObject());
        // The engine may own other objects besides these five, so the count is compared with this
        // starting value.
        const std::size_t before = Lifecycle::Get().ObjectCount();
        Take();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int victim = order[k];
            Object::DestroyImmediate(objects[static_cast<std::size_t>(victim)].Get());
            const std::string name = "o" + std::to_string(victim);
            EXPECT_EQ(Take(), (Strings{name + ".OnDisable", name + ".OnDestroy"}));
            EXPECT_FALSE(objects[static_cast<std::size_t>(victim)]);
            // k counts from 0, so the first removal must leave before - 1 and the fifth before -
            // 5. An object counts once, its components not at all.
            EXPECT_EQ(Lifecycle::Get().ObjectCount(), before - k - 1);
            for (std::size_t j = k + 1; j < order.size(); ++j)
                EXPECT_TRUE(objects[static_cast<std::size_t>(order[j])]) << "o" << order[j] << " freed too early";
        }
    }
}

TEST(Lifecycle, AChildMadeUnderAParentTakesItsSceneAndActivation) {
    Journal().clear();
    Engine e;
    SceneManager::Register("Game", [](Scene&, std::string&) {
        MakeRecorder("level");
        return true;
    });
    SceneManager::LoadScene("Game");
    auto* kept = GameObject::Create("kept");
    SceneManager::DontDestroyOnLoad(kept);
    // The parent already belongs to the kept scene when the child is made, so the child joins it
    // there without a call of its own.
    Ref<GameObject> keptChild = MakeRecorder("keptChild", kept->transform())->gameObject();
    EXPECT_EQ(keptChild->GetScene(), Lifecycle::Get().KeptScene());

    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* first = GameObject::Create("first", off);
    // Being made under an inactive parent leaves the recorder's own flag on but keeps it from
    // waking; it gets no Awake until the parent is switched on.
    Ref<GameObject> sleeper = MakeRecorder("sleeper", off->transform())->gameObject();
    EXPECT_FALSE(sleeper->ActiveInHierarchy());
    EXPECT_TRUE(sleeper->ActiveSelf());
    EXPECT_EQ(sleeper->GetScene(), off->GetScene());
    EXPECT_EQ(sleeper->transform()->Parent(), off->transform());
    EXPECT_EQ(sleeper->transform()->GetSiblingIndex(), 1) << "children keep the order they were made in";
    EXPECT_EQ(off->transform()->GetChild(0), first->transform());
    const auto& roots = off->GetScene()->RootObjects();
    EXPECT_EQ(std::count(roots.begin(), roots.end(), sleeper.Get()), 0) << "a child is no root";
    Take();
    e.Frame(kDt);
    EXPECT_EQ(Take(), (Strings{"level.Start", "keptChild.Start"})) << "nothing wakes below an inactive parent";
    // The sleeper wakes inside this call. Its sibling has no recorder and so leaves nothing in the
    // journal.
    off->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"sleeper.Awake", "sleeper.OnEnable"}));

    // A reload frees the scene's objects, children with their parents, and keeps the kept root's child.
    SceneManager::LoadScene("Game");
    EXPECT_FALSE(sleeper);
    EXPECT_TRUE(keptChild);
    EXPECT_EQ(keptChild->transform()->Parent(), kept->transform());
}

}  // namespace
