/*
 * Assembles a small playable lane scene object by object, then passes the finished pieces to
 * AddDemoVisuals, which gives them their look. RegisterDemoScene hands BuildDemo to the
 * SceneManager, so nothing is created until the scene is built. The ball and the word come before
 * the letters, because each DemoLetter is set up with pointers to both.
 */
#include "app/DemoScene.h"

#include <string>

#include "app/DemoBall.h"
#include "app/DemoCamera.h"
#include "app/DemoHud.h"
#include "app/DemoLetter.h"
#include "app/DemoVisuals.h"
#include "app/DemoWord.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace app {

namespace {

constexpr float LANES[] = {-2.25f, -0.75f, 0.75f, 2.25f};

// lane is an index into LANES, so it must stay from 0 to 3; z is the distance down the track.
struct LetterPlace {
    char letter;
    int lane;
    float z;
};
// Without steering the ball stays on lane 2: it collects S, P, E and the second L, is refused the Q
// and misses the first L on lane 1, which a script steering left at 6 s and back at 7 s picks up.
constexpr LetterPlace LETTERS[] = {
    {'S', 2, 10.f}, {'P', 2, 20.f}, {'Q', 2, 25.f}, {'E', 2, 30.f}, {'L', 1, 40.f}, {'L', 2, 50.f},
};

bool BuildDemo(engine::Scene& /*scene*/, std::string& /*error*/) {
    using engine::GameObject;
    GameObject* track = GameObject::Create("Track");
    track->SetTag("Ground");
    for (int i = 0; i < 4; ++i)
        GameObject::Create("Lane" + std::to_string(i), track)
            ->transform()
            ->SetLocalPosition({LANES[i], 0.f, 0.f});

    GameObject* ball = GameObject::Create("Ball");
    ball->SetTag("Player");
    // Lane 2 is x 0.75. The height of 0.5 equals the radius of the ball's mesh, so the ball rests
    // on the track at y 0.
    ball->transform()->SetLocalPosition({LANES[2], 0.5f, 0.f});
    ball->AddComponent<DemoBall>();

    // The HUD is real UI, so an input script can click its button headless.
    GameObject* canvas = engine::UiBuilder::CreateCanvas("Canvas");
    engine::UiBuilder::FindOrCreateEventSystem();
    GameObject* hud = engine::UiBuilder::CreateUiObject("HUD", canvas->transform(), {1080.f, 1920.f});
    GameObject* wordObject = engine::UiBuilder::CreateUiObject("Word", hud->transform(), {800.f, 160.f});
    wordObject->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.f, 800.f});
    auto* label = wordObject->AddComponent<engine::Text>();
    label->SetFontSize(96);
    auto* word = wordObject->AddComponent<DemoWord>();
    // The label goes in before the word, because SetWord writes the empty slots to whatever label
    // it has at that moment.
    word->SetLabel(label);
    word->SetWord("SPELL");
    GameObject* start = engine::UiBuilder::CreateUiObject("StartButton", hud->transform(), {400.f, 160.f});
    start->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.f, -700.f});
    start->AddComponent<engine::Image>();
    start->AddComponent<engine::Button>()->Clicked.Subscribe(
        [] { engine::Log::Info("Demo: start button clicked"); });

    GameObject* letters = GameObject::Create("Letters");
    for (const LetterPlace& place : LETTERS) {
        GameObject* go = GameObject::Create(std::string("Letter_") + place.letter, letters);
        // For example {'L', 1, 40} lands at x -0.75, y 0.5, z 40.
        go->transform()->SetLocalPosition({LANES[place.lane], 0.5f, place.z});
        go->AddComponent<DemoLetter>()->Setup(place.letter, ball->transform(), word);
    }
    // Comes last, since the visuals walk the children of letters and fetch components added above.
    // The fields are all GameObject pointers, so a wrong order here would still compile.
    AddDemoVisuals({ball, letters, hud, wordObject, start});
    return true;
}

}  // namespace

void RegisterDemoScene() {
    engine::TypeOf<DemoBall>().name = "Demo.Ball";
    engine::TypeOf<DemoLetter>().name = "Demo.Letter";
    engine::TypeOf<DemoWord>().name = "Demo.Word";
    engine::TypeOf<DemoCamera>().name = "Demo.Camera";
    engine::TypeOf<DemoHud>().name = "Demo.Hud";
    engine::SceneManager::Register("Demo", BuildDemo);
}

}  // namespace app
