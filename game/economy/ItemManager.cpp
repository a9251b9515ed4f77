#include "game/economy/ItemManager.h"

#include "engine/data/Registry.h"

namespace BRELLIX {

bool ItemManager::IsItemUnlockAvailable() const { return false; }
bool ItemManager::UnlockItem(int) { return false; }
void ItemManager::UnlockItem(const std::string&, int) {}
void ItemManager::UnlockProgress(float) {}
void ItemManager::ProgressComplete() {}
void ItemManager::CreateItem(const Item&) {}
engine::GameObject* ItemManager::SetUpCanvas() { return nullptr; }
std::string ItemManager::ProgressLabel(float) { return {}; }
void ItemManager::RestyleSlider(const Item&) {}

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
