/*
 * Adds saved progress to one locked item and plays the gain on a slider shaped like that item's
 * picture. UnlockItem(int) picks the item and passes its name to the overload, which prepares the
 * slider, stores the new count and starts a one-second tween. The tween drives UnlockProgress and
 * ends in ProgressComplete, which opens the popup if the bar is full. The current item is held as
 * a copy in _unlockedItem, while its progress lives in the save store under its name.
 */
#include "game/economy/ItemManager.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Registry.h"
#include "engine/data/TypeInfo.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/SavedCount.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemToUnlock.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

namespace {

constexpr float LABEL_GAP = 40.f;
constexpr int LABEL_FONT_SIZE = 40;
const engine::Vector2 LABEL_SIZE{512.f, 80.f};

// Used for both layers of the bar, black for the background and white for the fill. Sharing the
// sprite and the fill settings makes the revealed part line up with the dark shape behind it.
void MakeSilhouette(engine::Image& image, const Item& item, engine::Color color) {
    image.SetColor(color);
    image.SetSprite(item._itemImage);
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Vertical);
}

engine::Text* MakeLabel(const std::string& name, engine::Transform* canvas, float y, const std::string& text) {
    engine::GameObject* go = engine::UiBuilder::CreateUiObject(name, canvas, LABEL_SIZE);
    go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.f, y});
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetColor(engine::Color(0.f, 0.f, 0.f, 1.f));
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetFontSize(LABEL_FONT_SIZE);
    return label;
}

}  // namespace

// An empty list gives false, just like a list whose items are all unlocked.
bool ItemManager::IsItemUnlockAvailable() const {
    return std::any_of(_items.begin(), _items.end(), [](const Item& i) { return !i.IsUnlocked(); });
}

bool ItemManager::UnlockItem(int progress) {
    // List order is unlock order: with saved counts of 99, 33 and 0, the second item is taken.
    for (const Item& item : _items) {
        if (!item.IsUnlocked()) {
            _unlockedItem = item;
            break;
        }
    }
    if (!_unlockedItem) {
        engine::Log::Info("All items are unlocked.");
        return false;
    }
    // Copied because the overload resets or reassigns _unlockedItem while still using the name; a
    // reference into the old value would not survive that.
    const std::string name = _unlockedItem->_name;
    UnlockItem(name, progress);
    return true;
}

void ItemManager::UnlockItem(const std::string& itemName, int progress) {
    auto found = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i._name == itemName; });
    if (found == _items.end()) {
        _unlockedItem.reset();
        engine::Log::Error("No item of name " + itemName + " found. Please check your item list.");
        return;
    }
    _unlockedItem = *found;
    const Item& item = *_unlockedItem;

    // Has to come before the maximum is read below: CreateItem replaces _itemSlider and
    // _progressText, while RestyleSlider keeps the present ones and only changes their images.
    if (_autoCreateItem)
        CreateItem(item);
    else
        RestyleSlider(item);

    if (_itemSlider) Extentions::Show(_itemSlider->gameObject());
    if (_progressText) Extentions::Show(_progressText->gameObject());
    if (auto* source = GetComponent<engine::AudioSource>()) source->Play();

    const int old = engine::PlayerPrefs::GetInt(item._name, 0);
    const int now = SavedCount::Add(item._name, old, progress);
    // Without a bar the unlocked mark stands in for its maximum.
    const float maximum = _itemSlider ? _itemSlider->MaxValue() : static_cast<float>(Item::UNLOCKED);
    // On the built bar, steps of 33 give counts of 33, 66 and 99, so the third one meets the
    // maximum of 99 and raises the event. The count is stored only afterwards, so a handler run
    // directly from Raise still reads the old one.
    if (maximum <= static_cast<float>(now)) OnItemUnlocked.Raise(item);
    engine::PlayerPrefs::SetInt(item._name, now);

    // Display only: the new count is already stored, so cutting the animation short loses no
    // progress.
    engine::Tweens::Value(gameObject(), static_cast<float>(old), static_cast<float>(now), 1.f)
        .SetEase(engine::Ease::OutExpo)
        .OnUpdate(this, &ItemManager::UnlockProgress)
        .OnComplete(this, &ItemManager::ProgressComplete);
}

// Looks the background up by the child name "Background", the same name CreateItem gives it. A
// missing slider, child or image is skipped, and the progress still counts.
void ItemManager::RestyleSlider(const Item& i) {
    if (!_itemSlider) return;
    if (engine::Transform* background = _itemSlider->transform()->Find("Background"))
        if (auto* image = background->GetComponent<engine::Image>())
            MakeSilhouette(*image, i, engine::Color(0.f, 0.f, 0.f, 1.f));
    if (engine::RectTransform* fill = _itemSlider->FillRect())
        if (auto* image = fill->GetComponent<engine::Image>()) MakeSilhouette(*image, i, engine::Color(1.f, 1.f, 1.f, 1.f));
}

// A value of 42.9 gives "PROGRESS : 42%". The 3 in the replacement is the length of "{0}"; a text
// without that mark comes back unchanged.
std::string ItemManager::ProgressLabel(float value) {
    std::string text = PROGRESS;
    const std::string number = std::to_string(CoinManager::TruncateToInt(value));
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, number);
    return text;
}

void ItemManager::UnlockProgress(float newValue) {
    if (!_itemSlider) return;
    _itemSlider->SetValue(newValue);
    // The number is read back from the slider rather than taken from newValue, so the label agrees
    // with what the bar shows.
    if (_progressText) _progressText->SetText(ProgressLabel(_itemSlider->Value()));
}

void ItemManager::ProgressComplete() {
    // Runs after every step, so a bar that stops short, such as at 66 of 99, ends here and keeps
    // its label.
    if (!_itemSlider || _itemSlider->Value() != _itemSlider->MaxValue()) return;
    if (_backgroundParticles) Extentions::Show(_backgroundParticles.Get());
    engine::Tweens::PunchScale(_itemSlider->gameObject(), {1.2f, 1.2f, 1.2f}, 0.5f);
    if (engine::Component* screen = engine::FindObjectOfTypeNamed(CoinManager::LEVEL_COMPLETE_TYPE))
        if (auto* source = screen->GetComponent<engine::AudioSource>()) source->Play();
    // ItemToUnlock switches itself off in Awake, so enabling it here is what sets its opening
    // animation going.
    if (auto* popup = engine::FindObjectOfType<ItemToUnlock>()) popup->SetEnabled(true);
    if (_progressText) Extentions::Hide(_progressText->gameObject());
}

engine::GameObject* ItemManager::SetUpCanvas() {
    engine::GameObject* canvas = engine::UiBuilder::FindOrCreateCanvas();
    engine::UiBuilder::FindOrCreateEventSystem();
    return canvas;
}

void ItemManager::CreateItem(const Item& i) {
    // Without a sprite or texture the size stays zero, and the labels then sit 40 units above and
    // below the centre.
    engine::Vector2 size{0.f, 0.f};
    if (i._itemImage && i._itemImage->Texture())
        size = {static_cast<float>(i._itemImage->Texture()->Width()),
                static_cast<float>(i._itemImage->Texture()->Height())};

    _canvas = SetUpCanvas()->transform();

    engine::GameObject* newItem = engine::UiBuilder::CreateUiObject("NewItem", _canvas.Get(), size);
    auto* slider = newItem->AddComponent<engine::Slider>();

    engine::GameObject* background = engine::UiBuilder::CreateUiObject("Background", newItem->transform(), size);
    MakeSilhouette(*background->AddComponent<engine::Image>(), i, engine::Color(0.f, 0.f, 0.f, 1.f));

    // Cloned from the background so that it inherits the sprite and fill settings; only the name,
    // colour and layout differ.
    engine::GameObject* fill = engine::Instantiate(background, newItem->transform(), false);
    fill->SetName("FillImage");
    fill->GetComponent<engine::Image>()->SetColor(engine::Color(1.f, 1.f, 1.f, 1.f));
    auto* fillRect = fill->GetComponent<engine::RectTransform>();
    // Anchors on the parent's corners with zero offsets stretch the fill over the whole item,
    // which has the same size as the background.
    fillRect->SetAnchorMin({0.f, 0.f});
    fillRect->SetAnchorMax({1.f, 1.f});
    fillRect->SetOffsetMin({0.f, 0.f});
    fillRect->SetOffsetMax({0.f, 0.f});

    std::string title = i._name;
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Each label is centred LABEL_GAP beyond the picture's edge: a height of 512 puts the title at
    // 256 + 40 = 296 and the progress text at -296.
    MakeLabel("TitleText", _canvas.Get(), size.y * 0.5f + LABEL_GAP, title);
    engine::Text* progress = MakeLabel("ProgressText", _canvas.Get(), -(size.y * 0.5f + LABEL_GAP), "");

    // The bar is a display, not a control, so input, transitions and navigation are all turned
    // off.
    slider->SetInteractable(false);
    slider->SetTransition(engine::Transition::None);
    engine::Navigation navigation = slider->GetNavigation();
    navigation.mode = engine::NavigationMode::None;
    slider->SetNavigation(navigation);
    slider->SetFillRect(fillRect);
    slider->SetDirection(engine::SliderDirection::BottomToTop);
    slider->SetMinValue(0.f);
    slider->SetMaxValue(BUILT_SLIDER_MAX);
    slider->SetValue(0.f);

    // From here on UnlockItem and the tween callbacks work on the built widgets instead of those
    // held before.
    _itemSlider = slider;
    _progressText = progress;
}

void ItemManager::Reflect(engine::TypeBuilder<ItemManager>& t) {
    t.Field("_dontDestroyOnLoad", &ItemManager::_dontDestroyOnLoad)
        .Field("_items", &ItemManager::_items)
        .Field("_autoCreateItem", &ItemManager::_autoCreateItem)
        .Field("_backgroundParticles", &ItemManager::_backgroundParticles)
        .Field("_itemSlider", &ItemManager::_itemSlider)
        .Field("_progressText", &ItemManager::_progressText)
        .Method("UnlockProgress", &ItemManager::UnlockProgress)
        .Method("ProgressComplete", &ItemManager::ProgressComplete);
}

}  // namespace BRELLIX
