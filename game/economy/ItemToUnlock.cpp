#include "game/economy/ItemToUnlock.h"

#include "engine/data/Registry.h"

namespace BRELLIX {

void ItemToUnlock::Awake() {}
void ItemToUnlock::Start() {}
void ItemToUnlock::OnMoveAnimationComplete() {}
void ItemToUnlock::Close() {}
engine::Routine ItemToUnlock::ShowButtons() { co_return; }

void ItemToUnlock::Reflect(engine::TypeBuilder<ItemToUnlock>& t) {
    t.Field("_unlockItemPanel", &ItemToUnlock::_unlockItemPanel)
        .Field("_closeButton", &ItemToUnlock::_closeButton)
        .Field("_claimButton", &ItemToUnlock::_claimButton)
        .Method("OnMoveAnimationComplete", &ItemToUnlock::OnMoveAnimationComplete)
        .Method("Close", &ItemToUnlock::Close);
}

}  // namespace BRELLIX
