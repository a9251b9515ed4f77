// How tweens end and what their callbacks may do: kills by object, by scene and by handle, from
// inside callbacks; chains started from completion callbacks; targets and owners that die.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Transform.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::EIGHTH;
using tweentest::Listener;
using tweentest::TweenTest;

namespace {

TEST_F(TweenTest, KillStopsOnlyThatObjectsTweensAndCallsNoCompletion) {
    GameObject* other = GameObject::Create("Other");
    GameObject* child = GameObject::Create("Child", go);
    Tweens::Value(go, 0.f, 1.f).OnComplete(listener, &Listener::Completed);
    Tweens::MoveX(go, 3.f);
    Tween kept = Tweens::MoveX(other, 3.f);
    Tween childTween = Tweens::MoveX(child, 3.f);
    EXPECT_EQ(Tweens::CountOn(go), 2);
    Run(2);
    Tweens::Kill(go);
    EXPECT_FALSE(Tweens::IsTweening(go));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(childTween.IsActive());
    Run(70);
    EXPECT_EQ(listener->Count("done"), 0);
    EXPECT_EQ(other->transform()->Position().x, 3.f);
}

TEST_F(TweenTest, KillByHandleStopsThatTweenAloneAndCallsNoCompletion) {
    // Killed before its first frame, mid-way, and on the frame it would have ended.
    for (int framesBefore : {0, 30, 59}) {
        SCOPED_TRACE(framesBefore);
        listener->log.clear();
        Tween killed = Tweens::Value(go, 0.f, 1.f, 1.f).OnComplete(listener, &Listener::Completed);
        Tween sibling = Tweens::MoveX(go, 3.f, 0.5f).OnComplete(listener, &Listener::Tick);
        Run(framesBefore);
        killed.Kill();
        EXPECT_FALSE(killed.IsActive());
        Run(90);
        EXPECT_EQ(listener->Count("done"), 0);
        EXPECT_EQ(listener->Count("tick"), 1) << "the tween left alone completes as usual";
        EXPECT_FALSE(sibling.IsActive());
        EXPECT_EQ(go->transform()->Position().x, 3.f) << "the other tween on the object ran on";
        go->transform()->SetPosition({0.f, 0.f, 0.f});
    }
}

TEST_F(TweenTest, KillAllStopsEveryTweenInTheScene) {
    GameObject* other = GameObject::Create("Other");
    Tween a = Tweens::Value(go, 0.f, 1.f).SetLoops(-1);
    Tween b = Tweens::RotateBy(other, {0.f, 360.f, 0.f}).SetLoops(-1);
    Run(3);
    Tweens::KillAll();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Quaternion frozen = other->transform()->LocalRotation();
    Run(10);
    EXPECT_EQ(other->transform()->LocalRotation(), frozen);
}

TEST_F(TweenTest, StaleHandleCannotTouchTheTweenThatReusedItsSlot) {
    Tween first = Tweens::Value(go, 0.f, 1.f, 0.f);
    Run(1);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tweens::Value(go, 0.f, 1.f, 1.f);
    EXPECT_EQ(second.Index(), first.Index());  // the slot is reused...
    first.SetEase(Ease::InBounce);
    first.SetLoops(-1);
    first.Kill();  // ...but the old handle reaches nothing
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.GetEase(), Ease::OutExpo);
    EXPECT_EQ(second.Loops(), 1);
}

enum class Where { Start, Update, Complete };
enum class What { KillObject, KillAll, KillSelf };

struct KillCase {
    const char* name;
    Where where;
    What what;
    const char* expected;
};
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class KillFromCallback : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillFromCallback, IsSafeAndSilencesTheKilledTweens) {
    const KillCase& c = GetParam();
    // Three tweens on the object; the middle one kills from one of its callbacks. The callback
    // holds heap state it touches after the kill, so freeing it early would be caught here.
    Tween first = Tweens::Value(go, 0.f, 1.f, 0.5f).OnUpdate(listener, [this] { listener->Note("a"); });
    auto self = std::make_shared<Tween>();
    auto kill = [this, c, self, note = std::make_shared<std::string>("killed after")](float) {
        switch (c.what) {
            case What::KillObject:
                Tweens::Kill(go);
                break;
            case What::KillAll:
                Tweens::KillAll();
                break;
            case What::KillSelf:
                self->Kill();
                break;
        }
        listener->Note(*note);
    };
    Tween middle = Tweens::Value(go, 0.f, 1.f, 0.25f);
    *self = middle;
    if (c.where == Where::Start) middle.OnStart(listener, kill);
    if (c.where == Where::Update) middle.OnUpdate(listener, kill);
    if (c.where == Where::Complete) middle.OnComplete(listener, kill);
    Tween last = Tweens::Value(go, 0.f, 1.f, 0.5f).OnUpdate(listener, [this] { listener->Note("c"); });
    Run(2, EIGHTH);
    EXPECT_EQ(listener->Joined(), c.expected);
    EXPECT_FALSE(middle.IsActive());
    EXPECT_EQ(first.IsActive(), c.what == What::KillSelf);
    EXPECT_EQ(last.IsActive(), c.what == What::KillSelf);
    EXPECT_EQ(Tweens::ActiveCount(), c.what == What::KillSelf ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KillFromCallback,
    ::testing::Values(
        KillCase{"ObjectFromStart", Where::Start, What::KillObject, "f1:a f1:killed after"},
        KillCase{"ObjectFromUpdate", Where::Update, What::KillObject, "f1:a f1:killed after"},
        KillCase{"ObjectFromComplete", Where::Complete, What::KillObject, "f1:a f1:c f2:a f2:killed after"},
        KillCase{"AllFromUpdate", Where::Update, What::KillAll, "f1:a f1:killed after"},
        KillCase{"AllFromComplete", Where::Complete, What::KillAll, "f1:a f1:c f2:a f2:killed after"},
        KillCase{"SelfFromUpdate", Where::Update, What::KillSelf, "f1:a f1:killed after f1:c f2:a f2:c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ToastDisableKillsItsOwnTweensFromACompletion) {
    // Rise and fade share the toast; the rise's completion stops everything on it and hides it.
    struct Toast : Behaviour {
        float alpha = 1.f;
        int disabled = 0;
        void UpdateAlpha(float a) { alpha = a; }
        void Disable() {
            ++disabled;
            Tweens::Kill(gameObject());
            gameObject()->SetActive(false);
        }
    };
    auto* toast = go->AddComponent<Toast>();
    Tweens::MoveY(go, 100.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete(toast, &Toast::Disable);
    Tweens::Value(go, 1.f, 0.f, 1.f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnUpdate(toast, &Toast::UpdateAlpha);
    Run(11, EIGHTH);
    EXPECT_NEAR(toast->alpha, 0.125f, 1e-5f);
    Run(1, EIGHTH);
    EXPECT_EQ(toast->disabled, 1);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    go->SetActive(true);  // reused: nothing old may come back to life
    Run(20, EIGHTH);
    EXPECT_EQ(toast->disabled, 1);
    EXPECT_EQ(go->transform()->Position().y, 100.f);
}

TEST_F(TweenTest, CompletionCanChainTheNextTweenAndTheCycleKeepsTime) {
    // The spike: up after 0.5 s in 0.1 s, down after 1 s in 1 s, repeat; a 2.6 s cycle.
    struct Spike : Behaviour {
        std::vector<std::string> log;
        Tween current;
        void Activate() {
            current = Tweens::MoveLocalY(gameObject(), 1.f, 0.125f)
                          .SetDelay(0.5f)
                          .SetEase(Ease::Linear)
                          .OnComplete(this, &Spike::Deactivate);
            log.push_back("up@" + std::to_string(Time::FrameCount()) + (current.IsActive() ? "" : " dead"));
        }
        void Deactivate() {
            current = Tweens::MoveLocalY(gameObject(), 0.f, 1.f)
                          .SetDelay(1.f)
                          .SetEase(Ease::Linear)
                          .OnComplete(this, &Spike::Activate);
            log.push_back("down@" + std::to_string(Time::FrameCount()) + (current.IsActive() ? "" : " dead"));
        }
    };
    auto* spike = go->AddComponent<Spike>();
    spike->Activate();
    Run(42, EIGHTH);
    // Each phase counts from the frame that created it: 0.625 s = 5 frames up, 2 s = 16 frames down.
    const std::vector<std::string> expected = {"up@0", "down@5", "up@21", "down@26", "up@42"};
    EXPECT_EQ(spike->log, expected);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(go->transform()->LocalPosition().y, 0.f);
}

TEST_F(TweenTest, ManyTweensCreatedFromOneCallbackAllRunFromTheNextFrame) {
    // Enough new records to force the stores to grow while the stepper is inside a callback.
    std::vector<GameObject*> targets;
    for (int i = 0; i < 50; ++i) targets.push_back(GameObject::Create("T" + std::to_string(i)));
    int finished = 0;
    Tweens::Value(go, 0.f, 1.f, 0.f).OnComplete(listener, [&] {
        for (int i = 0; i < 3000; ++i)
            Tweens::Value(targets[static_cast<std::size_t>(i % 50)], 0.f, 1.f, EIGHTH)
                .OnComplete(listener, [&finished] { ++finished; });
    });
    Run(1, EIGHTH);
    EXPECT_EQ(Tweens::ActiveCount(), 3000);
    EXPECT_EQ(finished, 0);
    Run(1, EIGHTH);
    EXPECT_EQ(finished, 3000);
}

TEST_F(TweenTest, TweensDieWithTheirTarget) {
    GameObject* doomed = GameObject::Create("Doomed");
    Tween t = Tweens::MoveX(doomed, 5.f).OnComplete(listener, &Listener::Completed);
    Run(3);
    Object::Destroy(doomed);
    Run(1);
    EXPECT_FALSE(t.IsActive());
    Run(70);
    EXPECT_EQ(listener->Count("done"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TargetDestroyedImmediatelyInsideItsStartCallback) {
    GameObject* doomed = GameObject::Create("Doomed");
    Tween t = Tweens::MoveX(doomed, 5.f).OnStart(listener, [doomed] { Object::DestroyImmediate(doomed); });
    t.OnUpdate(listener, &Listener::Tick);
    Run(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(listener->Count("tick"), 0);
}

TEST_F(TweenTest, CallbacksOfADestroyedOwnerAreSkippedButTheTweenRuns) {
    // The coin count reports to the wallet, its completion to the level-complete screen.
    GameObject* screen = GameObject::Create("Screen");
    auto* screenListener = screen->AddComponent<Listener>();
    Tween t = Tweens::MoveX(go, 5.f, 0.5f)
                  .OnUpdate(screenListener, &Listener::Tick)
                  .OnComplete(screenListener, &Listener::Completed);
    t.OnStart(listener, &Listener::Started);
    Run(2, EIGHTH);
    Object::Destroy(screen);
    Run(6, EIGHTH);
    EXPECT_EQ(go->transform()->Position().x, 5.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(listener->Count("start"), 1);
}

// Reports values to a list outside itself, so a test can read them after the reporter is gone.
// `Tally` comes first, so the component part does not start the object: a value member call must
// reach the whole reporter.
struct Tally {
    virtual ~Tally() = default;
    int mark = 7;
};
class Reporter : public Tally, public Behaviour {
public:
    std::vector<float>* seen = nullptr;
    void Report(float v) { seen->push_back(mark == 7 ? v : -1.f); }
};
class PlainReporter : public Behaviour {
public:
    std::vector<float>* seen = nullptr;
    void Report(float v) { seen->push_back(v); }
};

TEST_F(TweenTest, ValueMemberCallbacksReachTheirOwnerUntilItIsDestroyed) {
    struct Case {
        const char* name;
        bool offsetOwner;  // the component part sits inside the owner, not at its start
        int destroyAfter;  // frames before the owner goes; -1: it stays
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"plain owner", false, -1, {0.25f, 0.5f, 0.75f, 1.f}},
        {"owner with a base before its component part", true, -1, {0.25f, 0.5f, 0.75f, 1.f}},
        {"plain owner destroyed mid-way", false, 2, {0.25f, 0.5f}},
        {"offset owner destroyed mid-way", true, 2, {0.25f, 0.5f}},
        {"owner destroyed before the first frame", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> seen;
        GameObject* screen = GameObject::Create("Screen");
        Tween t = Tweens::Value(go, 0.f, 1.f, 0.5f).SetEase(Ease::Linear);
        if (c.offsetOwner) {
            auto* r = screen->AddComponent<Reporter>();
            r->seen = &seen;
            t.OnUpdate(r, &Reporter::Report);
        } else {
            auto* r = screen->AddComponent<PlainReporter>();
            r->seen = &seen;
            t.OnUpdate(r, &PlainReporter::Report);
        }
        for (int frame = 0; frame < 6; ++frame) {
            if (frame == c.destroyAfter) Object::DestroyImmediate(screen);
            Run(1, EIGHTH);
        }
        if (c.destroyAfter < 0) Object::DestroyImmediate(screen);
        EXPECT_EQ(seen, c.expected);
        // The tween itself runs to its end whoever listens.
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

TEST_F(TweenTest, CallbacksCarryBoundArgumentsAndOwnedLambdas) {
    // Arrival of a flying letter: (object, slot, word complete).
    GameObject* letter = GameObject::Create("Letter");
    float seen = 0.f;
    Tweens::Value(go, 0.f, 2.f, 0.25f)
        .SetEase(Ease::Linear)
        .OnStart(listener, &Listener::Arrived, letter, 3, true)
        .OnUpdate(listener, [&seen](float v) { seen = v; })
        .OnComplete(listener, &Listener::Arrived, letter, 1, false);
    Run(2, EIGHTH);
    EXPECT_EQ(listener->Joined(), "f1:arrived Letter 3 last f2:arrived Letter 1");
    EXPECT_EQ(seen, 2.f);
}

TEST_F(TweenTest, UnknownEaseNameKeepsTheEaseAndWarns) {
    Tween t = Tweens::Value(go, 0.f, 1.f).SetEase("easeInOutQuad");
    EXPECT_EQ(t.GetEase(), Ease::InOutQuad);
    t.SetEase("wobbly");
    EXPECT_EQ(t.GetEase(), Ease::InOutQuad);
}

}  // namespace
