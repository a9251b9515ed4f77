// Slider clamping, rounding and filling (anchored and filled-image fills, pointer presses); the
// virtual joystick's dead zone, clamp and release; input fields; press and release triggers.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using uitest::Journal;
using uitest::UiWorld;

namespace {

// A meter bar 400 × 40 units (200 × 20 px) centred on the screen, with a fill area and a fill.
struct SliderScene : UiWorld {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    // Values reported by OnValueChanged, in the order they arrive.
    std::vector<float> changes;
    SliderScene() {
        GameObject* bar = Box("Meter", nullptr, {0, 0}, {400, 40}, false);
        slider = bar->AddComponent<Slider>();
        GameObject* area = Box("Fill Area", bar, {0, 0}, {0, 0}, false);
        auto* ar = area->GetComponent<RectTransform>();
        // Anchors at opposite corners with a zero size make the area exactly as large as the bar,
        // so the fill's anchors are fractions of the whole bar.
        ar->SetAnchorMin({0, 0});
        ar->SetAnchorMax({1, 1});
        GameObject* f = Box("Fill", area, {0, 0}, {0, 0}, false);
        fill = f->GetComponent<RectTransform>();
        slider->SetFillRect(fill);
        // The listener captures this, so a scene must stay where it was built; the tests keep it
        // as a local.
        slider->OnValueChanged.Subscribe([this](float v) { changes.push_back(v); });
        Frames();
    }
};

// Each case gives the range, the value set, the value read back and the filled fraction. For
// example, -50 in -100..100 fills (-50 + 100) / 200 = 0.25, and 3.6 with whole numbers becomes 4
// of 10, so 0.4.
TEST(Slider, ValueIsClampedToTheRangeAndReadBackClamped) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected, fill;
    };
    const Case cases[] = {
        {-100, 100, false, 150, 100, 1.f},   {-100, 100, false, -250, -100, 0.f},
        {-100, 100, false, 0, 0, 0.5f},      {-100, 100, false, -50, -50, 0.25f},
        {0, 99, false, 66, 66, 66.f / 99.f}, {0, 10, true, 3.6f, 4, 0.4f},
        {0, 10, true, -3.f, 0, 0.f},
    };
    for (const Case& c : cases) {
        SliderScene w;
        // The range and rounding are set before the value, so SetValue works against the case's
        // own limits.
        w.slider->SetMinValue(c.min);
        w.slider->SetMaxValue(c.max);
        w.slider->SetWholeNumbers(c.whole);
        w.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(w.slider->Value(), c.expected) << "set " << c.set;
        EXPECT_NEAR(w.slider->NormalizedValue(), c.fill, 1e-5f) << "set " << c.set;
        // The fill's right edge follows the value across the bar.
        EXPECT_NEAR(w.fill->AnchorMax().x, c.fill, 1e-5f);
        w.Frames();
        EXPECT_NEAR(w.fill->ScreenRect().width, 200.f * c.fill, 1e-3f) << "set " << c.set;
        // The left edge stays at 270 - 100 = 170 px whatever the value; only the right edge moves.
        EXPECT_NEAR(w.fill->ScreenRect().x, 170.f, 1e-3f);
    }
}

TEST(Slider, ChangeEventOnlyWhenTheValueChanges) {
    SliderScene w;
    w.slider->SetMaxValue(10);
    // Drops anything reported during setup, so the list holds only the calls below.
    w.changes.clear();
    w.slider->SetValue(4);
    w.slider->SetValue(4);
    w.slider->SetValue(40);  // clamps to 10
    w.slider->SetValue(12);  // still 10: no event
    // Stores 2 silently, so the value read at the end differs from the last one reported, 10.
    w.slider->SetValueWithoutNotify(2);
    EXPECT_EQ(w.changes, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(w.slider->Value(), 2);
}

TEST(Slider, FilledImageGetsTheFillAmountAndDirectionsFlip) {
    SliderScene w;
    auto* image = w.fill->gameObject()->GetComponent<Image>();
    // The image type decides how the slider shows its value: a filled image gets a fill amount, a
    // simple one gets moved anchors.
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Vertical);
    w.slider->SetDirection(SliderDirection::BottomToTop);
    w.slider->SetMaxValue(99);
    w.slider->SetValue(33);
    EXPECT_NEAR(image->FillAmount(), 1.f / 3.f, 1e-5f);
    EXPECT_EQ(w.fill->AnchorMax(), (Vector2{1, 1})) << "a filled image covers the bar and is cut instead";
    Rect visible = image->FilledRect();
    EXPECT_NEAR(visible.height, w.fill->GetRect().height / 3.f, 1e-3f);
    // Back to a simple image, so the value is shown through the anchors again.
    image->SetType(ImageType::Simple);
    w.slider->SetDirection(SliderDirection::RightToLeft);
    // The value is already 33, so it goes to 99 first to make the second call a real change.
    w.slider->SetValue(99);
    w.slider->SetValue(33);
    // Filling from the right, the left anchor moves: 1 - 33/99 = 2/3.
    EXPECT_NEAR(w.fill->AnchorMin().x, 2.f / 3.f, 1e-5f);
}

TEST(Slider, PressAndDragSetTheValueWhenInteractable) {
    SliderScene w;
    w.slider->SetMinValue(-100);
    w.slider->SetMaxValue(100);
    // The bar spans screen x 170..370: three quarters across is x = 320.
    Input::PointerDown(0, {320, 480});
    w.Frames();
    // (320 - 170) / 200 = 0.75 of the way from -100 to 100 is 50.
    EXPECT_NEAR(w.slider->Value(), 50, 1e-3f);
    Input::PointerMove(0, {172, 480});
    w.Frames();
    // 2 px into the 200 px bar is 0.01 of the range: -100 + 0.01 × 200 = -98.
    EXPECT_NEAR(w.slider->Value(), -98, 1e-3f) << "drags follow from the first pixel";
    // Left of the bar's edge at 170, so the value clamps to the minimum; the move and the release
    // arrive within one frame.
    Input::PointerMove(0, {100, 480});
    Input::PointerUp(0, {100, 480});
    w.Frames();
    EXPECT_FLOAT_EQ(w.slider->Value(), -100);
    w.slider->SetInteractable(false);
    // The same spot gave 50 earlier, so an unchanged -100 shows that the press was ignored.
    w.Tap({320, 480});
    EXPECT_FLOAT_EQ(w.slider->Value(), -100);
}

// A 400-unit joystick (200 px, radius 100 px) centred at screen (270, 280).
struct JoystickScene : UiWorld {
    VirtualJoystick* stick = nullptr;
    RectTransform* handle = nullptr;
    JoystickScene() {
        // Half scale turns -400 units into -200 px, so the centre is at 480 - 200 = 280.
        GameObject* pad = Box("Joystick", nullptr, {0, -400}, {400, 400}, false);
        stick = pad->AddComponent<VirtualJoystick>();
        stick->SetAxes(JoystickAxes::Horizontal);
        handle = Box("Handle", pad, {0, 0}, {100, 100}, false)->GetComponent<RectTransform>();
        stick->SetHandle(handle);
        Frames();
    }
};

TEST(VirtualJoystick, DeadZoneProportionalClampAndRelease) {
    JoystickScene w;
    struct Step {
        // Horizontal distance from the pad's centre in screen pixels; the radius is 100 px, so it
        // reads as a percentage.
        float dx;
        float expected;
    };
    // Past the dead zone the value is not stretched to start from zero: 50 px reads 0.5, not (0.5
    // - 0.1) / 0.9.
    const Step steps[] = {
        {5, 0.f},       // inside the 10 % dead zone
        {-9, 0.f},      // still inside
        {50, 0.5f},     // half right
        {-25, -0.25f},  // a quarter left
        {300, 1.f},     // past the rim: clamped
        {-100, -1.f},
    };
    Input::PointerDown(3, {270, 280});
    w.Frames();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    for (const Step& s : steps) {
        // The finger also sits 10 px above the centre, so the vertical axis would show a value if
        // the stick let it through.
        Input::PointerMove(3, {270 + s.dx, 290});
        w.Frames();
        EXPECT_NEAR(w.stick->Horizontal(), s.expected, 1e-5f) << s.dx;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.expected, 1e-5f) << s.dx;
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f) << "a horizontal-only stick";
    }
    // The last step was 100 px left, which is 200 canvas units at half scale.
    EXPECT_NEAR(w.handle->AnchoredPosition().x, -200, 1e-3f) << "the handle sits on the rim";
    // Released while still at the rim: the axis and the handle must return to the centre without
    // the finger moving back.
    Input::PointerUp(3, {170, 290});
    w.Frames();
    EXPECT_FLOAT_EQ(w.stick->Horizontal(), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_NEAR(w.handle->AnchoredPosition().x, 0, 1e-3f);
}

TEST(VirtualJoystick, FloatingCentreAndDisableClearsTheAxis) {
    JoystickScene w;
    w.stick->SetMode(JoystickMode::Floating);
    Input::PointerDown(1, {330, 300});
    Input::PointerMove(1, {280, 300});
    w.Frames();
    // The press at x = 330 became the centre, so 280 is 50 px left of it, -0.5. Measured from the
    // pad's own centre at 270 it would be slightly to the right.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);
    // The finger is still down here, and the axis is read without another frame, so deactivating
    // must clear it immediately.
    w.stick->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

// A floating joystick: the lower half of the screen takes the press, a 200-unit ring (100 px)
// comes to the finger and hides on release; keys move its knob while no finger holds it.
struct FloatingScene : UiWorld {
    VirtualJoystick* stick = nullptr;
    GameObject* ring = nullptr;
    RectTransform* knob = nullptr;
    FloatingScene() {
        // 1080 × 960 units is 540 × 480 px centred at y = 240, which covers screen y 0 to 480.
        GameObject* area = Box("Area", nullptr, {0, -480}, {1080, 960}, false);
        stick = area->AddComponent<VirtualJoystick>();
        stick->SetAxes(JoystickAxes::Horizontal);
        stick->SetMode(JoystickMode::Floating);
        stick->SetHideWhenReleased(true);
        ring = Box("Ring", area, {0, 0}, {200, 200}, false);
        // Keeps the ring's own image from taking presses meant for the area.
        ring->GetComponent<Image>()->SetRaycastTarget(false);
        knob = Box("Knob", ring, {0, 0}, {80, 80}, false)->GetComponent<RectTransform>();
        stick->SetBackground(ring->GetComponent<RectTransform>());
        stick->SetHandle(knob);
        // The stick was added before its ring, handle and hiding were set. Switching the area off
        // and on activates it again with all of them in place, and the ring must then be hidden
        // before any press.
        area->SetActive(false);
        area->SetActive(true);
        Frames();
    }
};

TEST(VirtualJoystick, FloatingRingComesToTheFingerAndHidesOnRelease) {
    FloatingScene w;
    EXPECT_FALSE(w.ring->ActiveSelf()) << "hidden until pressed";
    struct Press {
        Vector2 at;
    };
    // Two presses far apart: the second shows that the ring is placed anew for each press instead
    // of staying where the first put it.
    for (const Press& p : {Press{{100, 150}}, Press{{450, 400}}}) {
        Input::PointerDown(2, p.at);
        w.Frames();
        // Stops the test here if the ring is hidden, since the position and axis checks below
        // assume a shown ring.
        ASSERT_TRUE(w.ring->ActiveSelf());
        const Vector2 centre = w.ring->GetComponent<RectTransform>()->ScreenCenter();
        EXPECT_NEAR(centre.x, p.at.x, 0.5f);
        EXPECT_NEAR(centre.y, p.at.y, 0.5f);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f) << "the press itself is the centre";
        Input::PointerMove(2, {p.at.x + 25, p.at.y});  // radius 50 px
        w.Frames();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
        // 25 px is 50 canvas units at half scale.
        EXPECT_NEAR(w.knob->AnchoredPosition().x, 50.f, 1e-3f);
        Input::PointerUp(2, {p.at.x + 25, p.at.y});
        w.Frames();
        EXPECT_FALSE(w.ring->ActiveSelf());
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    }
}

TEST(VirtualJoystick, APastTheRimDragPullsTheRingAlong) {
    FloatingScene w;
    Input::PointerDown(2, {200, 200});
    w.Frames();
    Input::PointerMove(2, {330, 200});  // 130 px right: 80 past the 50 px rim
    // This frame has to run before the finger turns back, so that the ring has already followed
    // it.
    w.Frames();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.f, 1e-4f);
    EXPECT_NEAR(w.ring->GetComponent<RectTransform>()->ScreenCenter().x, 280.f, 0.5f)
        << "the rim under the finger";
    Input::PointerMove(2, {305, 200});  // back 25 px: half, where a ring left behind would read full
    w.Frames();
    // The ring now sits at 280, so (305 - 280) / 50 = 0.5; from the press point at 200 it would be
    // 105 px and clamp to 1.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    Input::PointerUp(2, {305, 200});
    w.Frames();
}

TEST(VirtualJoystick, KeysShowTheRingAtItsPlaceAndMoveTheKnob) {
    FloatingScene w;
    Input::PointerDown(2, {100, 150});  // moves the ring away from its own place
    w.Frames();
    Input::PointerUp(2, {100, 150});
    w.Frames();
    // A scripted axis plays the part of the keys; no finger is down at this point.
    Input::SetScriptedAxis("Horizontal", -1.f);
    w.Frames();
    ASSERT_TRUE(w.ring->ActiveSelf());
    EXPECT_NEAR(w.ring->GetComponent<RectTransform>()->AnchoredPosition().x, 0.f, 1e-3f)
        << "back at its place";
    // -1 times the ring's radius of 100 units.
    EXPECT_NEAR(w.knob->AnchoredPosition().x, -100.f, 1e-3f) << "on the left rim";
    // A value of zero is enough to hide the ring again, as releasing a finger does.
    Input::SetScriptedAxis("Horizontal", 0.f);
    w.Frames();
    EXPECT_FALSE(w.ring->ActiveSelf());
    Input::ClearScriptedAxis("Horizontal");
}

// Follows one edit from focus to end: text is refused before the tap, cut to the limit while
// focused, and reported once when a press lands elsewhere.
TEST(InputField, ClickFocusesTypingEditsAndLeavingEndsTheEdit) {
    UiWorld w;
    GameObject* go = w.Box("Password", nullptr, {0, 0}, {400, 100}, false);
    auto* field = go->AddComponent<InputField>();
    GameObject* label = GameObject::Create("Text", go);
    field->SetTextComponent(label->AddComponent<Text>());
    field->SetContentType(ContentType::Password);
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->OnEndEdit.Subscribe([&ended](const std::string& t) { ended.push_back(t); });
    // Something else to press: 600 units up is 300 px, so it is centred at y = 780, well away from
    // the field.
    w.Box("elsewhere", nullptr, {0, 600}, {100, 100});
    w.Frames();
    field->AppendText("ignored");
    EXPECT_EQ(field->Text(), "") << "typing needs focus";
    w.Tap({270, 480});
    EXPECT_TRUE(field->IsFocused());
    // Seven characters against a limit of five: the first five are kept and the rest dropped.
    field->AppendText("secret!");
    EXPECT_EQ(field->Text(), "secre");
    // Only the label is masked; Text() still returns the real characters.
    EXPECT_EQ(field->TextComponent()->GetText(), "*****");
    field->Backspace();
    w.Tap({270, 780});  // pressing elsewhere leaves the field
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"secr"}));
}

TEST(InputField, KeyboardTextReachesOnlyTheFocusedField) {
    UiWorld w;
    auto makeField = [&w](const char* name, Vector2 at) {
        auto* f = w.Box(name, nullptr, at, {400, 100}, false)->AddComponent<InputField>();
        return f;
    };
    InputField* first = makeField("First", {0, 0});
    // 300 units up is 150 px, so this field lies around y = 630 and the tap at 480 reaches only
    // the first.
    InputField* second = makeField("Second", {0, 300});
    w.Frames();
    // Typed while no field has focus, so it must be dropped rather than kept for the next one; the
    // later "abcé" shows that it did not come back.
    Input::TypeText("lost");
    w.Frames();
    EXPECT_EQ(first->Text(), "") << "nothing has the keyboard yet";
    w.Tap({270, 480});
    ASSERT_TRUE(first->IsFocused());
    // Text typed between frames arrives in the next frame, once.
    Input::TypeText("ab");
    // The last two bytes are one UTF-8 character, é, which the backspace below must remove as a
    // whole; taking one byte would leave broken text.
    Input::TypeText("c\xc3\xa9");
    // Three frames instead of one would show the text again if it were delivered more than once.
    w.Frames(3);
    EXPECT_EQ(first->Text(), "abc\xc3\xa9");
    EXPECT_EQ(second->Text(), "");
    Input::SetKey("backspace", true);
    // A frame runs while the key is down and another after it is up, so the press counts as one
    // backspace.
    w.Frames();
    Input::SetKey("backspace", false);
    w.Frames();
    EXPECT_EQ(first->Text(), "abc") << "backspace drops one whole character";
    std::vector<std::string> ended;
    first->OnEndEdit.Subscribe([&ended](const std::string& t) { ended.push_back(t); });
    Input::SetKey("enter", true);
    w.Frames();
    Input::SetKey("enter", false);
    EXPECT_FALSE(first->IsFocused()) << "enter ends the edit";
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    // Enter took the focus away, so this letter must not reach the field.
    Input::TypeText("x");
    w.Frames();
    EXPECT_EQ(first->Text(), "abc");
}

// The trigger sits on the pressed box while its calls go to another object, so the journal must
// name the developer object and carry each entry's own argument, 1 for the press and 0 for the
// release.
TEST(EventTrigger, PressAndReleaseBindingsRunTheirCalls) {
    UiWorld w;
    GameObject* dev = GameObject::Create("developer");
    dev->AddComponent<uitest::Probe>();
    // Built without a probe of its own, so the journal holds only what the trigger's entries call.
    GameObject* hidden = w.Box("Hidden", nullptr, {0, 0}, {200, 200}, false);
    auto* trigger = hidden->AddComponent<EventTrigger>();
    trigger->AddEntry(EventTriggerType::PointerDown, {{{dev, "UiTest.Probe", "HitWith", 1}}});
    trigger->AddEntry(EventTriggerType::PointerUp, {{{dev, "UiTest.Probe", "HitWith", 0}}});
    w.Frames();
    Input::PointerDown(0, {270, 480});
    w.Frames();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"developer:Hit1"}));
    // Holding for half a second must add nothing; the exact list at the end would show a repeated
    // press.
    w.Frames(30);
    // The box covers 220 to 320 by 430 to 530 px, so this release is well outside it.
    Input::PointerUp(0, {400, 900});  // released anywhere: the press owner hears it
    w.Frames();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"developer:Hit1", "developer:Hit0"}));
}

}  // namespace
