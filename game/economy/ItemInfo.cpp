/*
 * Fills a shape tile and turns a click on it into a change of shape. Refresh stores the shape
 * index and picks the badge, and OnClick later reads that badge to choose between the rewarded ad
 * and the coin price. The coin path saves the shape and rebuilds the list at once; the ad path
 * carries on in Unlocked, which rebuilds only after a delay.
 */
#include "game/economy/ItemInfo.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/FindObjects.h"
#include "engine/ui/Button.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ShapeSelection.h"
#include "game/services/AdViewer.h"
#include "game/services/RewardedAds.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void ItemInfo::Awake() {
    // ShapeSelection::InitializeItems fills this reference in if the lookup leaves it empty.
    instance.Reset(engine::FindObjectOfType<ShapeSelection>(true));
}

// The badge is the only record of free or priced, so showing or hiding _free also changes what a
// click does. A tile with no such object counts as priced.
bool ItemInfo::IsFree() const {
    return _free && _free->ActiveSelf();
}

void ItemInfo::Refresh(const Data& data) {
    if (data.isFree) {
        Extentions::Show(_free);
        Extentions::Hide(_price);
    } else {
        Extentions::Hide(_free);
        Extentions::Show(_price);
    }
    _shapeIndex = data.index;
    if (!ShapeSelection::IsShapeIndex(_shapeIndex)) {
        engine::Log::Warning("Shape tile for index " + std::to_string(data.index) +
                             " is not a ball shape; it offers shape 0");
        _shapeIndex = 0;
    }
    if (_itemNameText) _itemNameText->SetText(data.name);
    if (_itemImage) _itemImage->SetSprite(data.itemSprite);
}

void ItemInfo::OnClick() {
    // Set before either path, because InvokeShapeChangeEvent takes the shape index from this
    // static reference.
    ShapeSelection::CurrentItemInfo = this;
    if (IsFree()) {
        // The reward, when earned, raises the shape event and calls Unlocked on this tile.
        AdViewer::ShowRewarded(RewardedAds::RewardType::ChangeShape);
        return;
    }
    if (CoinManager::Coins < PRICE) return;
    CoinManager* wallet = CoinManager::Instance();
    if (!wallet) {
        engine::Log::Warning("No coin wallet in the scene; the shape tile cannot be bought");
        return;
    }
    wallet->UpdateCoins(-PRICE);
    // Saved before the rebuild below, since InitializeItems reads the saved index to leave the
    // shape in use out of the list.
    engine::PlayerPrefs::SetInt(PlayerPrefsKey::SHAPE_INDEX, _shapeIndex);
    ShapeSelection::InvokeShapeChangeEvent();
    if (!instance) return;
    instance->InitializeItems();
    if (auto* source = instance->GetComponent<engine::AudioSource>()) source->Play();
}

void ItemInfo::Unlocked() {
    engine::PlayerPrefs::SetInt(PlayerPrefsKey::SHAPE_INDEX, _shapeIndex);
    // Keeps the tile from being clicked again while it waits for the delayed rebuild.
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(false);
    Extentions::Show(_unlockParticles);
    Invoke("Destroy", DESTROY_DELAY, [this] { Destroy(); });
}

void ItemInfo::Destroy() {
    if (instance) instance->InitializeItems();
    engine::Object::Destroy(gameObject(), DESTROY_DELAY);
}

void ItemInfo::Reflect(engine::TypeBuilder<ItemInfo>& t) {
    t.Field("instance", &ItemInfo::instance)
        .Field("_unlockParticles", &ItemInfo::_unlockParticles)
        .Field("_itemImage", &ItemInfo::_itemImage)
        .Field("_itemNameText", &ItemInfo::_itemNameText)
        .Field("_free", &ItemInfo::_free)
        .Field("_price", &ItemInfo::_price)
        .Method("OnClick", &ItemInfo::OnClick)
        .Method("Unlocked", &ItemInfo::Unlocked)
        .Method("Destroy", &ItemInfo::Destroy);
}

}  // namespace BRELLIX
