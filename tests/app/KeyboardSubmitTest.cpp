// The keyboard's submit keys: space presses a screen's default button when it can be reached, else
// the top-most button, but not while a text field is being typed into (there space is a character),
// where only enter submits.
#include <gtest/gtest.h>

#include "app/KeyboardSubmit.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace {

using namespace engine;

TEST(KeyboardSubmit, SpaceIsACharacterWhileAFieldHasTheKeyboard) {
    Engine e;
    GameObject* canvas = UiBuilder::CreateCanvas();
    UiBuilder::FindOrCreateEventSystem();
    GameObject* login = UiBuilder::CreateUiObject("Login", canvas->transform(), {300, 100});
    login->AddComponent<Image>();
    login->AddComponent<Button>();
    GameObject* fieldObject = UiBuilder::CreateUiObject("Field", canvas->transform(), {300, 100});
    fieldObject->AddComponent<Image>();
    auto* field = fieldObject->AddComponent<InputField>();
    e.Frame(1.f / 60.f);
    app::KeyboardSubmit submit;  // applied by hand after each frame's key edges

    struct Case {
        const char* key;
        bool editing;
        bool presses;
    } cases[] = {
        {"space", false, true}, {"space", true, false}, {"enter", true, true}, {"enter", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.editing ? " while editing" : ""));
        if (c.editing)
            field->ActivateInputField();
        else
            field->DeactivateInputField();
        ASSERT_EQ(app::KeyboardSubmit::EditingText(), c.editing);
        Input::SetKey(c.key, true);
        e.Frame(1.f / 60.f);
        EXPECT_EQ(submit.Apply(), c.presses);
        Input::SetKey(c.key, false);
        e.Frame(1.f / 60.f);
    }
}

// A full-screen start control marked default, a small button drawn over its corner, and a card
// that may cover its centre (a settings panel).
TEST(KeyboardSubmit, TheDefaultButtonWinsUnlessSomethingCoversIt) {
    Engine e;
    GameObject* canvas = UiBuilder::CreateCanvas();
    UiBuilder::FindOrCreateEventSystem();
    GameObject* start = UiBuilder::CreateUiObject("Start", canvas->transform(), {1080, 1920});
    start->AddComponent<Image>();
    auto* startButton = start->AddComponent<Button>();
    startButton->SetIsDefault(true);
    GameObject* corner = UiBuilder::CreateUiObject("Corner", canvas->transform(), {100, 100});
    corner->GetComponent<RectTransform>()->SetAnchoredPosition({400, 800});
    corner->AddComponent<Image>();
    auto* cornerButton = corner->AddComponent<Button>();
    GameObject* card = UiBuilder::CreateUiObject("Card", canvas->transform(), {600, 600});
    card->AddComponent<Image>();
    auto* cardButton = card->AddComponent<Button>();

    struct Case {
        bool cardShown;
        bool startShown;
        Button* expected;
    } cases[] = {{false, true, startButton}, {true, true, cardButton}, {false, false, cornerButton}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("card ") + (c.cardShown ? "shown" : "hidden") + ", start " +
                     (c.startShown ? "shown" : "hidden"));
        card->SetActive(c.cardShown);
        start->SetActive(c.startShown);
        e.Frame(1.f / 60.f);
        EXPECT_EQ(app::KeyboardSubmit::Target(), c.expected);
    }
}

}  // namespace
