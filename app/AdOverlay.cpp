/*
 * Mirrors the ad network's state onto a canvas of its own. Attach hooks Update into the UI layout
 * phase; Update asks the network which ad shows and how tall the banner is, calls Build the first
 * time either is needed, then switches and fills the cover and the strip. The close button only
 * tells the network, so the cover goes at a later Update, once the network stops reporting an ad.
 * The banner's height also becomes the screen's bottom inset, which the destructor sets back to 0.
 */
#include "app/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/data/Resources.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace app {

using engine::Color;
using engine::Vector2;

namespace {

engine::Color Hex(const char* hex) {
    Color c;
    Color::FromHex(hex, c);
    return c;
}

// The object must already have a RectTransform, as those made by Child do. On an axis where both
// anchors are equal, `size` is the plain size; where they differ, it is added to the span between
// them, so a width of -80 with a centred pivot leaves 40 free on each side.
engine::RectTransform* Place(engine::GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                             Vector2 position, Vector2 size) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Takes no taps unless the caller turns the raycast target back on, so decoration never blocks
// what lies under it. Without a sprite, or when it cannot be loaded, the image stays a plain
// coloured rectangle.
engine::Image* Fill(engine::GameObject* go, const char* colour, const char* sprite = nullptr) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(Hex(colour));
    image->SetRaycastTarget(false);
    if (sprite) {
        if (auto s = engine::Resources::Load<engine::Sprite>(sprite)) {
            image->SetSprite(s);
            image->SetType(engine::ImageType::Sliced);
        }
    }
    return image;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, const char* colour,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetFontStyle(engine::FontStyle::Bold);
    label->SetAlignment(alignment);
    label->SetColor(Hex(colour));
    label->SetRaycastTarget(false);
    return label;
}

// The label's present font size becomes the upper limit, so its size has to be set before this is
// called.
void BestFit(engine::Text* label, int smallest) {
    label->SetResizeTextMaxSize(label->FontSize());
    label->SetResizeTextMinSize(smallest);
    label->SetResizeTextForBestFit(true);
}

engine::GameObject* Child(const char* name, engine::GameObject* parent) {
    return engine::UiBuilder::CreateUiObject(name, parent->transform());
}

// A child covering its parent, for a label on a badge or button.
engine::GameObject* Inside(engine::GameObject* parent) {
    engine::GameObject* go = Child("Text", parent);
    Place(go, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    return go;
}

}  // namespace

// The phase callback holds `this`, so it must be removed before the object goes. When the engine
// is already gone there is neither a phase nor a screen inset to undo.
AdOverlay::~AdOverlay() {
    if (!engine::Engine::Exists()) return;
    if (_phaseToken) engine::Engine::Get().RemovePhase(_phaseToken);
    engine::Screen::SetBottomInset(0);
}

// A token other than 0 means the callback is registered, so a second call does nothing and Update
// is not run twice per layout.
void AdOverlay::Attach() {
    if (_phaseToken) return;
    _phaseToken = engine::Engine::Get().AddPhase(engine::Phase::UILayout, [this] { Update(); });
}

void AdOverlay::Build() {
    engine::GameObject* root = engine::UiBuilder::CreateCanvas("AdOverlay");
    root->SetHidden(true);
    auto* canvas = root->GetComponent<engine::Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);
    // The banner lies in the very strip that the bottom inset keeps free, so this canvas has to
    // use the whole screen; otherwise the banner would be pushed up by its own inset.
    canvas->SetCoversInsets(true);
    // The whole 1080 × 1920 layout fits on any screen shape: portrait, tall or landscape.
    root->GetComponent<engine::CanvasScaler>()->SetScreenMatchMode(engine::ScreenMatchMode::Expand);
    engine::SceneManager::DontDestroyOnLoad(root);
    _root = root;

    // The banner: a light strip across the bottom edge with its marking.
    engine::GameObject* banner = Child("AdBanner", root);
    // The height of 150 is only a start: Update puts in the network's height whenever the banner
    // is displayed.
    Place(banner, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {0.f, 150.f});
    Fill(banner, "#F4F1E8");
    auto* bannerImage = banner->GetComponent<engine::Image>();
    bannerImage->SetRaycastTarget(true);  // a tap on the banner is the banner's, never the game's
    engine::GameObject* edge = Child("Edge", banner);
    Place(edge, {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, 6.f});
    Fill(edge, "#C9C2AE");
    engine::GameObject* bannerBadge = Child("Badge", banner);
    Place(bannerBadge, {0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {36.f, 0.f}, {230.f, 84.f});
    Fill(bannerBadge, "#FFC83D", "Sprites/Button");
    Label(Inside(bannerBadge), "TEST AD", 40, "#2B2200");
    engine::GameObject* bannerText = Child("Text", banner);
    // Leaves room for the badge, which ends at 36 + 230 = 266. Being 330 narrower than the banner
    // gives margins of 165, and the shift of 140 makes them 305 on the left and 25 on the right.
    Place(bannerText, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {140.f, 0.f}, {-330.f, 0.f});
    Label(bannerText, "Test banner ad", 40, "#5A5446");
    banner->SetActive(false);
    _banner = banner;

    // The full-screen ad: a dark cover that takes every tap, the marking, the kind, the countdown
    // and the close control.
    engine::GameObject* cover = Child("AdScreen", root);
    Place(cover, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    Fill(cover, "#121826F5")->SetRaycastTarget(true);

    engine::GameObject* card = Child("Card", cover);
    // The card's 960 units are stacked by hand. From the top: badge 50 to 170, kind 190 to 280,
    // picture 300 to 540, countdown 565 to 765, note 775 to 845, unit 860 to 920. The last two are
    // anchored to the bottom edge. The gaps are 10 to 25, so making one item taller means moving
    // its neighbours.
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 960.f});
    Fill(card, "#26314A", "Sprites/Panel");

    engine::GameObject* badge = Child("Badge", card);
    Place(badge, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -50.f}, {400.f, 120.f});
    Fill(badge, "#FFC83D", "Sprites/Button");
    Label(Inside(badge), "TEST AD", 68, "#2B2200");

    engine::GameObject* kind = Child("Kind", card);
    Place(kind, {0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -190.f}, {-80.f, 90.f});
    _kind = Label(kind, "", 60, "#FFFFFF");

    // Where a real network would put its advertiser's picture.
    engine::GameObject* creative = Child("Creative", card);
    Place(creative, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -300.f}, {740.f, 240.f});
    Fill(creative, "#4C6FFF", "Sprites/Panel");
    engine::GameObject* headline = Child("Headline", creative);
    // Headline and byline each take half of the picture and are moved 10 towards its middle, which
    // brings the two lines closer together.
    Place(headline, {0.f, 0.5f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, -10.f}, {-60.f, 0.f});
    BestFit(Label(headline, "Your ad here", 60, "#FFFFFF"), 28);
    engine::GameObject* byline = Child("Byline", creative);
    Place(byline, {0.f, 0.f}, {1.f, 0.5f}, {0.5f, 0.5f}, {0.f, 10.f}, {-60.f, 0.f});
    Label(byline, "simulated ad network", 40, "#DCE4FF");

    engine::GameObject* countdown = Child("Countdown", card);
    Place(countdown, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -565.f}, {200.f, 200.f});
    Fill(countdown, "#3A4A6E", "Sprites/ButtonRound");
    _countdown = Label(Inside(countdown), "", 110, "#FFFFFF");

    engine::GameObject* note = Child("Note", card);
    Place(note, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 115.f}, {-60.f, 70.f});
    _note = Label(note, "", 40, "#C8D2EA");
    BestFit(_note.Get(), 24);

    engine::GameObject* unit = Child("Unit", card);
    Place(unit, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 40.f}, {-40.f, 60.f});
    _unit = Label(unit, "", 28, "#7F8BA8");
    // The id comes from the network and can be of any length, so the text may shrink from 28 down
    // to 12 to stay on its line.
    BestFit(_unit.Get(), 12);

    engine::GameObject* close = Child("AdCloseButton", cover);
    Place(close, {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-40.f, -40.f}, {150.f, 150.f});
    Fill(close, "#FFFFFF", "Sprites/ButtonRound")->SetRaycastTarget(true);
    auto* button = close->AddComponent<engine::Button>();
    // Captures nothing, so the click does not depend on this overlay object; Update hides the
    // cover when the network reports the ad closed.
    button->Clicked.Subscribe([] { engine::MobileAds::CloseShownAd(); });
    Label(Inside(close), "X", 64, "#121826");

    cover->SetActive(false);
    _cover = cover;
}

void AdOverlay::Update() {
    engine::ShownAd shown;
    const bool showing = engine::MobileAds::Showing(shown);
    const float bannerHeight = engine::MobileAds::DisplayedBannerHeight();
    // Until the first ad nothing is built, so a run without ads never creates the canvas.
    if (!_root && !showing && bannerHeight <= 0.f) {
        engine::Screen::SetBottomInset(0);
        return;
    }
    if (!_root) Build();
    auto* canvas = _root->GetComponent<engine::Canvas>();
    const float scale = canvas->ScaleFactor();

    const bool banner = bannerHeight > 0.f;
    // Switches only on a change, so the object is not activated anew at every layout.
    if (_banner->ActiveSelf() != banner) _banner->SetActive(banner);
    if (banner) _banner->GetComponent<engine::RectTransform>()->SetSizeDelta({0.f, bannerHeight});
    // The banner's height is in canvas units and the inset in pixels: a height of 150 at a scale
    // of 0.5 reserves 75 pixels.
    engine::Screen::SetBottomInset(banner ? static_cast<int>(std::lround(bannerHeight * scale)) : 0);

    if (_cover->ActiveSelf() != showing) _cover->SetActive(showing);
    // The texts keep their old values while the cover is hidden; they are set below in the same
    // call that shows it again.
    if (!showing) return;
    const bool rewarded = shown.format == engine::AdFormat::Rewarded;
    _kind->SetText(rewarded ? "Rewarded video" : "Interstitial");
    // Rounds up so that the count reaches 0 only when the time is really over: 4.2 seconds left
    // shows 5, 0.3 shows 1, and 0 shows "OK".
    const int seconds = static_cast<int>(std::ceil(shown.secondsLeft));
    _countdown->SetText(seconds > 0 ? std::to_string(seconds) : "OK");
    if (rewarded)
        _note->SetText(shown.earned ? "Reward earned - close to collect"
                                    : "Watch to the end for the reward");
    else
        _note->SetText(seconds > 0 ? "The game goes on after the ad" : "Close the ad to go on");
    _unit->SetText(shown.adUnitId);
}

}  // namespace app
