/*
 * Gives the demo's bare objects their look and sound. AddWorld sets the lighting, fog and camera
 * and hangs meshes and particles on the ball and letters, while AddHud restyles the word label and
 * start button and builds the rest of the HUD around them. Small helpers each create an object,
 * place it and attach its components. Meshes and sprites are shared pointers, reused wherever
 * several objects look alike. The word must already carry a Text, and the start button an Image
 * and a Button, because they are fetched and used directly.
 */
#include "app/DemoVisuals.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoCamera.h"
#include "app/DemoHud.h"
#include "app/DemoMeshes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace app {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Each call makes a new material, so two objects share one only when the same returned pointer is
// given to both, as with the red of the hazards.
std::shared_ptr<engine::Material> Lit(Color c, float gloss = 0.3f) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetColor(c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Transparent mode is what lets the colour's alpha count; the gates pass 0.35.
std::shared_ptr<engine::Material> Glass(Color c) {
    auto m = Lit(c, 0.8f);
    m->SetRenderMode(engine::MaterialRenderMode::Transparent);
    return m;
}

// The position is local to the parent, so {} centres a mesh on the object it dresses. The
// materials follow the order of the mesh's sub-meshes: the first entry paints sub-mesh 0.
GameObject* Solid(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                  engine::Renderer::MaterialList materials, Vector3 position) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
    return go;
}

engine::RectTransform* Rect(GameObject* go) {
    return go->GetComponent<engine::RectTransform>();
}

// The sprite may be null, as for the bar, which is then drawn from its colour and size alone.
GameObject* UiImage(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                    std::shared_ptr<engine::Sprite> sprite, Color color) {
    GameObject* go = engine::UiBuilder::CreateUiObject(name, parent, size);
    Rect(go)->SetAnchoredPosition(position);
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return go;
}

// Labels are not raycast targets, so a tap passes through to what lies beneath. StartLabel depends
// on this: it covers the start button but is its sibling, not its child, so a tap caught by the
// text would not reach the button.
engine::Text* UiText(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                     const std::string& text, int fontSize,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    GameObject* go = engine::UiBuilder::CreateUiObject(name, parent, size);
    Rect(go)->SetAnchoredPosition(position);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// Synthesises a short 880 Hz beep: 44100 / 12 gives 3675 mono samples, about 83 ms.
std::shared_ptr<engine::AudioClip> ClickClip() {
    constexpr int RATE = 44100, FRAMES = RATE / 12;
    std::vector<float> samples(FRAMES);
    for (int i = 0; i < FRAMES; ++i) {
        float t = static_cast<float>(i) / RATE;
        // The second factor rises from 0 to 1 over the first 40 samples, about 0.9 ms, and the
        // exponential has fallen to about 0.04 by the last one. The tone therefore starts and ends
        // quietly instead of being cut off, which would be heard as a crack.
        float envelope = std::exp(-t * 40.f) * std::min(1.f, static_cast<float>(i) / 40.f);
        samples[static_cast<size_t>(i)] = 0.5f * envelope * std::sin(2.f * engine::Mathf::PI * 880.f * t);
    }
    auto clip = engine::AudioClip::Create("DemoClick", FRAMES, 1, RATE);
    clip->SetData(samples);
    return clip;
}

void AddWorld(const DemoParts& parts) {
    engine::RenderSettings::SetAmbientSkyColor({0.45f, 0.5f, 0.62f, 1.f});
    engine::RenderSettings::SetAmbientEquatorColor({0.42f, 0.44f, 0.48f, 1.f});
    engine::RenderSettings::SetAmbientGroundColor({0.25f, 0.22f, 0.2f, 1.f});
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor({0.78f, 0.86f, 0.96f, 1.f});
    engine::RenderSettings::Data().fogStart = 20.f;
    engine::RenderSettings::Data().fogEnd = 80.f;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetBackgroundColor({0.28f, 0.52f, 0.9f, 1.f});
    camera->SetFieldOfView(55.f);
    camera->SetFarClipPlane(200.f);
    cameraObject->AddComponent<DemoCamera>()->SetTarget(parts.ball->transform());
    // Starts the camera at half the ball's sideways position: the ball begins at x 0.75, so the
    // shift is 0.375. Changing the ball's start lane means changing this constant too.
    cameraObject->transform()->SetPosition(DemoCamera::OFFSET + Vector3{0.75f * 0.5f, 0.f, 0.f});

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<engine::Light>()->SetIntensity(0.85f);
    sun->transform()->SetEulerAngles({50.f, -35.f, 0.f});

    auto checker = DemoMeshes::Checker(64, 2, {0.62f, 0.64f, 0.7f, 1.f}, {0.52f, 0.54f, 0.6f, 1.f});
    // White leaves the two greys of the checker texture untinted.
    auto surface = Lit(Color::White(), 0.1f);
    surface->SetMainTexture(checker);
    // Moved back by 10, the 140 long track covers z -10 to 130, so there is ground behind the
    // ball's start at z 0. The half width of 3 gives each of the four lanes 1.5. The materials are
    // for the surface, the lane lines and the rails, in that order.
    Solid("TrackMesh", nullptr, DemoMeshes::Track(3.f, 140.f),
          {surface, Lit({0.95f, 0.95f, 0.95f, 1.f}), Lit({1.f, 0.55f, 0.15f, 1.f}, 0.5f)}, {0.f, 0.f, -10.f});

    // The ball's look lives on a child, so the ball object itself carries only its behaviour.
    auto ballMesh = DemoMeshes::Sphere(0.5f, 16, 24, 4);
    // Two materials for the even and odd bands make the rolling visible. The radius of 0.5 must
    // match the height at which the ball is placed.
    Solid("BallMesh", parts.ball->transform(), ballMesh,
          {Lit({0.95f, 0.95f, 1.f, 1.f}, 0.8f), Lit({0.2f, 0.4f, 1.f, 1.f}, 0.8f)}, {});
    GameObject* sparkles = GameObject::Create("Sparkles", parts.ball);
    auto* ps = sparkles->AddComponent<engine::ParticleSystem>();
    // In world space, sparks stay where they were emitted while the ball rolls on, which draws the
    // trail; in local space they would travel along with it.
    ps->Main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->Main().startLifetime = engine::MinMaxCurve(0.6f, 1.2f);
    ps->Main().startSpeed = engine::MinMaxCurve(0.4f, 1.5f);
    ps->Main().startSize = engine::MinMaxCurve(0.12f, 0.3f);
    ps->Main().startColor = engine::MinMaxGradient(Color{1.f, 0.95f, 0.5f, 1.f}, Color{1.f, 0.6f, 0.2f, 1.f});
    // Room to spare: 90 sparks a second living at most 1.2 s means about 108 alive at once.
    ps->Main().maxParticles = 200;
    ps->Emission().rateOverTime = 90.f;
    ps->Shape().shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->Shape().radius = 0.35f;
    engine::Gradient fade;
    // Colour keys first, then alpha keys. Alpha runs from 1 at birth to 0 at the end of life, so
    // sparks fade out rather than vanish at full strength.
    fade.SetKeys({{Color::White(), 0.f}, {Color{1.f, 0.5f, 0.2f, 1.f}, 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
    ps->ColorOverLifetime().enabled = true;
    ps->ColorOverLifetime().color = engine::MinMaxGradient(fade);
    sparkles->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>("Particles"));

    // One mesh serves all letters. With the default single band it needs just one material.
    auto letterMesh = DemoMeshes::Sphere(0.4f, 12, 18);
    for (engine::Transform* letter : parts.letters->transform()->Children()) {
        // Relies on the names BuildDemo gives the letters. Q is not in SPELL, so it is shown in
        // red instead of yellow.
        bool refused = letter->gameObject()->Name() == "Letter_Q";
        Solid("Look", letter, letterMesh,
              {Lit(refused ? Color{0.85f, 0.2f, 0.25f, 1.f} : Color{1.f, 0.85f, 0.15f, 1.f}, 0.7f)}, {});
    }

    GameObject* hazards = GameObject::Create("Hazards");
    auto cube = DemoMeshes::Box({1.f, 1.f, 1.f});
    auto red = Lit({0.9f, 0.12f, 0.1f, 1.f}, 0.4f);
    // The x values are those of lanes 0, 3, 1 and 3, leaving lane 2, where the ball starts, clear.
    // At y 0.5 the unit cubes stand on the track.
    const Vector3 places[] = {
        {-2.25f, 0.5f, 12.f}, {2.25f, 0.5f, 18.f}, {-0.75f, 0.5f, 27.f}, {2.25f, 0.5f, 36.f}};
    int n = 0;
    for (Vector3 p : places) {
        GameObject* h = Solid("Hazard" + std::to_string(n++), hazards->transform(), cube, {red}, p);
        // n was already raised by the line above, so Hazard0 is turned by 20 degrees and Hazard3
        // by 80.
        h->transform()->SetEulerAngles({0.f, 20.f * static_cast<float>(n), 0.f});
    }

    // Two glass gates, close together, so the far one must be drawn first to show through the near.
    auto gate = DemoMeshes::Panel(6.f, 2.5f);
    // A panel is centred on its origin, so y 1.25, half its height of 2.5, puts the lower edge on
    // the track. Its width of 6 spans all four lanes.
    Solid("GateBlue", nullptr, gate, {Glass({0.3f, 0.7f, 1.f, 0.35f})}, {0.f, 1.25f, 22.f});
    Solid("GatePink", nullptr, gate, {Glass({1.f, 0.4f, 0.8f, 0.35f})}, {0.f, 1.25f, 23.f});
}

void AddHud(const DemoParts& parts) {
    engine::Transform* hud = parts.hud->transform();
    auto rounded = engine::Sprite::Create(DemoMeshes::RoundedRect(128, 128, 32.f));
    auto disc = engine::Sprite::Create(DemoMeshes::Disc(128));
    auto ring = engine::Sprite::Create(DemoMeshes::Disc(128, 22.f));

    // The faded panel sits under the word and list, drawn first.
    GameObject* panel =
        UiImage("Panel", hud, {1000.f, 220.f}, {0.f, 790.f}, rounded, {0.05f, 0.08f, 0.2f, 1.f});
    // The group's alpha fades the panel alone, since the word and the other HUD items are its
    // siblings and not its children.
    panel->AddComponent<engine::CanvasGroup>()->SetAlpha(0.55f);
    // The word joined the HUD before the panel did, so without this the panel would be drawn over
    // it.
    panel->transform()->SetAsFirstSibling();

    auto* wordLabel = parts.word->GetComponent<engine::Text>();
    wordLabel->SetAlignment(engine::TextAnchor::MiddleCenter);
    wordLabel->SetColor(Color::White());
    wordLabel->SetRaycastTarget(false);

    GameObject* coin = UiImage("CoinIcon", hud, {90.f, 90.f}, {-440.f, 620.f}, disc, {1.f, 0.8f, 0.1f, 1.f});
    coin->GetComponent<engine::Image>()->SetRaycastTarget(false);
    UiText("Coins", hud, {300.f, 90.f}, {-240.f, 620.f}, "1250", 60, engine::TextAnchor::MiddleLeft);

    GameObject* timer = UiImage("Timer", hud, {120.f, 120.f}, {440.f, 620.f}, ring, {0.3f, 1.f, 0.5f, 1.f});
    auto* timerImage = timer->GetComponent<engine::Image>();
    timerImage->SetType(engine::ImageType::Filled);
    timerImage->SetFillMethod(engine::FillMethod::Radial360);
    timerImage->SetFillOrigin(2);

    UiImage("BarBack", hud, {820.f, 36.f}, {0.f, 520.f}, rounded, {0.f, 0.f, 0.f, 0.45f});
    // 12 smaller than its backing both ways, which leaves an even border of 6 all round.
    GameObject* bar = UiImage("Bar", hud, {808.f, 24.f}, {0.f, 520.f}, nullptr, {1.f, 0.55f, 0.15f, 1.f});
    auto* barImage = bar->GetComponent<engine::Image>();
    barImage->SetType(engine::ImageType::Filled);
    barImage->SetFillMethod(engine::FillMethod::Horizontal);

    // A scroll list whose items run past its edges: what lies outside the viewport is cut away.
    GameObject* list =
        UiImage("ShapeList", hud, {260.f, 560.f}, {-380.f, 120.f}, rounded, {0.f, 0.f, 0.f, 0.35f});
    list->AddComponent<engine::RectMask2D>();
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    GameObject* content = engine::UiBuilder::CreateUiObject("Content", list->transform(), {260.f, 1040.f});
    // Opens the list at its top. Measured from the centres, the content's upper edge is at -240 +
    // 1040 / 2 = 280, the same as the viewport's at 560 / 2.
    Rect(content)->SetAnchoredPosition({0.f, -240.f});
    scroll->SetContent(Rect(content));
    const char* names[] = {"Sphere", "Cube", "Heart", "Soccer", "Hexa", "Star"};
    const Color tints[] = {{0.3f, 0.6f, 1.f, 1.f},  {1.f, 0.4f, 0.3f, 1.f},  {1.f, 0.3f, 0.6f, 1.f},
                           {0.9f, 0.9f, 0.9f, 1.f}, {0.4f, 0.9f, 0.5f, 1.f}, {1.f, 0.85f, 0.2f, 1.f}};
    // The count must match both arrays. Items are 150 high and 175 apart, leaving gaps of 25;
    // their centres run from 440 down to -435, so the outer edges at 515 and -510 stay inside the
    // content's 520 either way.
    for (int i = 0; i < 6; ++i) {
        GameObject* item = UiImage(std::string("Item_") + names[i], content->transform(), {220.f, 150.f},
                                   {0.f, 440.f - 175.f * static_cast<float>(i)}, rounded, tints[i]);
        UiText("Name", item->transform(), {220.f, 150.f}, {}, names[i], 44)
            ->SetColor({0.1f, 0.1f, 0.15f, 1.f});
    }

    auto* startImage = parts.startButton->GetComponent<engine::Image>();
    startImage->SetSprite(rounded);
    startImage->SetColor({0.2f, 0.75f, 0.35f, 1.f});
    // Same size and position as the start button, so the two must be moved together.
    engine::Text* label = UiText("StartLabel", hud, {400.f, 160.f}, {0.f, -700.f}, "START", 64);

    GameObject* gauges = GameObject::Create("Gauges", parts.hud);
    auto* driver = gauges->AddComponent<DemoHud>();
    driver->Setup(timerImage, barImage, parts.ball->transform(), label);
    auto* source = gauges->AddComponent<engine::AudioSource>();
    // Keeps the click from sounding when the scene starts; it is meant for the button.
    source->SetPlayOnAwake(false);
    driver->SetClickSound(source, ClickClip());
    parts.startButton->GetComponent<engine::Button>()->Clicked.Subscribe(
        [hudRef = engine::Ref<DemoHud>(driver)] {
            if (DemoHud* h = hudRef.Get()) h->OnButtonClicked();
        });
}

}  // namespace

// Call it once all letters exist, because only the children found at that moment are given a mesh.
void AddDemoVisuals(const DemoParts& parts) {
    AddWorld(parts);
    AddHud(parts);
}

}  // namespace app
