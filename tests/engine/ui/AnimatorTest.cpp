// Animator clips: events fire once per play at their time, properties are sampled in the middle
// of a clip, triggers start states, and the default state restarts whenever the object is activated.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::Journal;
using uitest::UiWorld;

namespace {

// Steps animated objects through frames of 1/60 s and checks what the animator did to them, so a
// frame count stands for clip time: 30 frames put a clip at 0.5 s. A trigger set before stepping
// starts its state within the first of those frames. Events are watched along three paths: probe
// entries in the journal, which are counted by exact text, a code listener, and the log warning
// for an event with no receiver. The last test leaves the animator out and samples clips directly
// onto an object.
int Count(const std::string& entry) {
    int n = 0;
    for (const auto& e : Journal()) n += e == entry;
    return n;
}

// A cannon that idles, and fires when the trigger "Fire" is set: a one-second clip that kicks its
// scale and calls Hit() half-way, then goes back to idling.
struct CannonScene : UiWorld {
    Animator* animator = nullptr;
    GameObject* cannon = nullptr;
    CannonScene() {
        cannon = GameObject::Create("cannon");
        cannon->AddComponent<uitest::Probe>();
        auto idle = std::make_shared<AnimationClip>("Idle");
        idle->SetLoop(true);
        // A flat curve: idling keeps writing 1, which undoes the scale of 3 that the end of the
        // Fire clip leaves behind.
        idle->AddCurve("", "scale.x", {{0, 1}, {1, 1}});
        auto fire = std::make_shared<AnimationClip>("Fire");
        fire->SetLength(1.f);
        fire->AddCurve("", "scale.x", {{0, 1}, {1, 3}});
        fire->AddEvent(0.5f, "Hit");
        animator = cannon->AddComponent<Animator>();
        animator->AddState("Idle", idle);
        animator->AddState("Fire", fire, "Idle");
        // Reads as from-state, trigger, target state; the trigger and the target state share the
        // name "Fire".
        animator->AddTransition({"", "Fire", "Fire"});
        // One frame lets the animator settle into idling before a test sets the trigger.
        Frames();
    }
};

TEST(Animator, EventFiresOncePerPlayAtItsTime) {
    CannonScene w;
    w.animator->SetTrigger("Fire");
    w.Frames(29);  // 29/60 s into the clip
    EXPECT_EQ(w.animator->CurrentStateName(), "Fire");
    EXPECT_EQ(Count("cannon:Hit"), 0);
    w.Frames();  // crosses 0.5 s
    EXPECT_EQ(Count("cannon:Hit"), 1);
    // 30 + 90 = 120 frames: the one-second clip ended after 60, so the cannon has idled for about
    // another second.
    w.Frames(90);
    EXPECT_EQ(Count("cannon:Hit"), 1) << "once per play";
    EXPECT_EQ(w.animator->CurrentStateName(), "Idle") << "a one-shot clip hands over to its next state";
    EXPECT_FALSE(w.animator->IsTriggerSet("Fire")) << "the transition used the trigger";
    w.animator->SetTrigger("Fire");
    w.Frames(31);
    EXPECT_EQ(Count("cannon:Hit"), 2) << "a new play fires it again";
}

// The kick runs from 1 to 3 over one second, so the scale at clip time t is 1 + 2t: 2 after 30
// frames and 2.5 after 45.
TEST(Animator, PropertyReadInTheMiddleOfItsClip) {
    CannonScene w;
    w.animator->SetTrigger("Fire");
    w.Frames(30);
    EXPECT_NEAR(w.cannon->transform()->LocalScale().x, 2.f, 1e-4f);
    w.Frames(15);
    EXPECT_NEAR(w.cannon->transform()->LocalScale().x, 2.5f, 1e-4f);
    // Values set in Update are overwritten by the animator after LateUpdate.
    w.cannon->transform()->SetLocalScale({9, 1, 1});
    // The 46th frame writes 1 + 2 × 46/60, about 2.533, over the 9.
    w.Frames();
    EXPECT_NEAR(w.cannon->transform()->LocalScale().x, 1.f + 2.f * 46.f / 60.f, 1e-4f);
}

TEST(Animator, EventsOfALoopingClipFireOncePerLoopAndCodeListenersHearThem) {
    UiWorld w;
    GameObject* go = GameObject::Create("spinner");
    auto clip = std::make_shared<AnimationClip>("Spin");
    clip->SetLoop(true);
    clip->SetLength(0.5f);
    // An event at time 0 has no earlier moment to be crossed from, so the start of play and each
    // wrap must count as reaching it.
    clip->AddEvent(0.f, "Tick");
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("Spin", clip);
    int ticks = 0;
    // The listener keeps a reference to ticks, so ticks has to stay alive while frames are
    // stepped.
    animator->OnAnimationEvent.Subscribe([&ticks](const AnimationEvent& e) { ticks += e.function == "Tick"; });
    w.Frames(61);  // 61/60 s: loops start at 0, 0.5 and 1.0
    EXPECT_EQ(ticks, 3);
}

// A transition overlay: its default state fades a canvas group in over a second.
TEST(Animator, DefaultStateRestartsOnReactivation) {
    UiWorld w;
    GameObject* overlay = w.Box("Transition", nullptr, {0, 0}, {1080, 1920}, false);
    auto* group = overlay->AddComponent<CanvasGroup>();
    auto open = std::make_shared<AnimationClip>("Open");
    open->AddCurve("", "alpha", {{0, 0}, {1, 1}});
    auto close = std::make_shared<AnimationClip>("Close");
    close->AddCurve("", "alpha", {{0, 1}, {1, 0}});
    auto* animator = overlay->AddComponent<Animator>();
    animator->AddState("Close", close);
    animator->AddState("Open", open);
    // Close was added first, so Open is named as the default explicitly: the overlay must begin by
    // fading in.
    animator->SetDefaultState("Open");
    animator->AddTransition({"Open", "Start", "Close"});
    w.Frames(45);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-4f);
    animator->SetTrigger("Start");
    w.Frames(30);
    // Both fades give 0.5 at half-way, so the state name is what tells Close from Open.
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    overlay->SetActive(false);
    w.Frames(10);
    overlay->SetActive(true);
    // Read before any frame runs: activation itself must restart the state, not the next step.
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.f);
    w.Frames(15);
    // Open at 15/60 s gives 0.25, but so would Close resumed from 30/60 s (1 - 45/60), which is
    // why the name and time are checked as well.
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
}

TEST(Animator, AnimatesChildrenByPathAndWarnsAboutEventsNobodyReceives) {
    UiWorld w;
    LogCapture log;
    GameObject* root = w.Box("Popup", nullptr, {0, 0}, {400, 400}, false);
    GameObject* star = w.Box("Star", root, {0, 0}, {50, 50}, false);
    auto clip = std::make_shared<AnimationClip>("Show");
    // The path is looked up below the object that holds the animator, here the popup's child
    // "Star".
    clip->AddCurve("Star", "anchoredPosition.y", {{0, 0}, {1, 100}});
    clip->AddCurve("Star", "color.a", {{0, 0}, {0.5f, 1}});
    // The popup was built without a probe, so nothing takes this call when the clip passes 0.1 s.
    clip->AddEvent(0.1f, "NoSuchMethod");
    auto* animator = root->AddComponent<Animator>();
    animator->AddState("Show", clip);
    // 30 frames reach 0.5 s: half of the 100-unit rise, and exactly the last key of the colour
    // curve.
    w.Frames(30);
    EXPECT_NEAR(star->GetComponent<RectTransform>()->AnchoredPosition().y, 50.f, 1e-3f);
    EXPECT_NEAR(star->GetComponent<Image>()->Color().a, 1.f, 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchMethod"));
}

}  // namespace

// Every property a clip can name reaches its target, and a curve whose property text is changed
// after it was sampled drives the new property, not the one it first named.
TEST(AnimationClip, EachPropertyDrivesItsTargetAndARenamedPropertyIsReadAgain) {
    UiWorld w;
    GameObject* box = w.Box("Box", nullptr, {0, 0}, {100, 100}, false);
    // The alpha property needs a CanvasGroup to write to, so one is added beside the box's own
    // Image.
    box->AddComponent<CanvasGroup>();
    struct Case {
        const char* property;
        // A plain function pointer is enough because the readers below capture nothing.
        float (*read)(GameObject&);
    };
    const Case cases[] = {
        {"position.y", [](GameObject& g) { return g.transform()->LocalPosition().y; }},
        {"scale.z", [](GameObject& g) { return g.transform()->LocalScale().z; }},
        {"rotation.x", [](GameObject& g) { return g.transform()->LocalEulerAngles().x; }},
        {"anchoredPosition.x", [](GameObject& g) { return g.GetComponent<RectTransform>()->AnchoredPosition().x; }},
        {"sizeDelta.y", [](GameObject& g) { return g.GetComponent<RectTransform>()->SizeDelta().y; }},
        {"color.g", [](GameObject& g) { return g.GetComponent<Image>()->Color().g; }},
        {"fillAmount", [](GameObject& g) { return g.GetComponent<Image>()->FillAmount(); }},
        {"alpha", [](GameObject& g) { return g.GetComponent<CanvasGroup>()->Alpha(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        AnimationClip clip("Probe");
        // Half-way between 0.25 and 0.75 is 0.5, which lies inside the 0 to 1 range of alpha,
        // colour and fill amount, so no clamping can hide a wrong result.
        clip.AddCurve("", c.property, {{0, 0.25f}, {1, 0.75f}});
        clip.SampleAt(*box, 0.5f);
        EXPECT_NEAR(c.read(*box), 0.5f, 1e-4f);
    }

    AnimationClip clip("Renamed");
    clip.AddCurve("", "position.x", {{0, 4}, {1, 4}});
    clip.SampleAt(*box, 0.f);
    EXPECT_FLOAT_EQ(box->transform()->LocalPosition().x, 4.f);
    // Changes the curve held by the clip itself rather than a copy, so the clip is the same one
    // that already sampled position.x.
    auto& curve = const_cast<AnimationCurve&>(clip.Curves()[0]);
    curve.property = "scale.x";
    clip.SampleAt(*box, 0.f);
    EXPECT_FLOAT_EQ(box->transform()->LocalScale().x, 4.f);
    // Clears the 4 left by the first sample; otherwise the check below could not tell an old value
    // from a fresh write.
    box->transform()->SetLocalPosition({0, 0, 0});
    clip.SampleAt(*box, 0.f);
    EXPECT_FLOAT_EQ(box->transform()->LocalPosition().x, 0.f) << "the old property is no longer driven";

    // Comes last because it turns the box itself off.
    AnimationClip off("Off");
    off.AddCurve("", "active", {{0, 0}, {1, 0}});
    off.SampleAt(*box, 0.f);
    EXPECT_FALSE(box->ActiveSelf());
}
