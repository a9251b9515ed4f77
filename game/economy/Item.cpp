/*
 * Reads an item's unlocked state from the save store on every call, so no cached flag can go
 * stale.
 */
#include "game/economy/Item.h"

#include "engine/data/Registry.h"
#include "engine/platform/PlayerPrefs.h"

namespace BRELLIX {

bool Item::IsUnlocked() const { return engine::PlayerPrefs::GetInt(_name, 0) == UNLOCKED; }

void Item::Reflect(engine::RecordBuilder<Item>& t) {
    t.Field("_name", &Item::_name).Field("_itemImage", &Item::_itemImage);
}

}  // namespace BRELLIX
