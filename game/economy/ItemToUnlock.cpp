/*
 * Plays the popup as a chain: Awake records the position and switches the component off, Start
 * moves the object into the panel once it is enabled, and the end of that move starts the routine
 * that shows the buttons. Close reverses the change of parent, scale and position, relying on the
 * startPos that Awake took before anything moved.
 */
#include "game/economy/ItemToUnlock.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void ItemToUnlock::Awake() {
    // Disabled, the first-enable step waits for a completed progress bar to switch it on.
    SetEnabled(false);
    startPos = transform()->Position();
}

void ItemToUnlock::Start() {
    if (_unlockItemPanel) {
        Extentions::Show(_unlockItemPanel.Get());
        transform()->SetParent(_unlockItemPanel->transform(), true);
        transform()->SetAsFirstSibling();
    }
    transform()->SetLocalScale({2.f, 2.f, 2.f});
    engine::Tweens::MoveLocalY(gameObject(), 0.f, MOVE_SECONDS)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete(this, &ItemToUnlock::OnMoveAnimationComplete);
}

void ItemToUnlock::OnMoveAnimationComplete() { StartRoutine(ShowButtons()); }

// Timed from the end of the half-second move: the claim button appears after one second and the
// close button after two.
engine::Routine ItemToUnlock::ShowButtons() {
    co_await engine::WaitSeconds(BUTTON_DELAY_SECONDS);
    if (_claimButton) Extentions::Show(_claimButton.Get());
    co_await engine::WaitSeconds(BUTTON_DELAY_SECONDS);
    if (_closeButton) Extentions::Show(_closeButton.Get());
}

void ItemToUnlock::Close() {
    if (_unlockItemPanel) Extentions::Hide(_unlockItemPanel.Get());
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas")) {
        transform()->SetParent(canvas->transform(), true);
        transform()->SetAsLastSibling();
    }
    transform()->SetLocalScale({1.f, 1.f, 1.f});
    // Restored last, after the change of parent and scale, through the setter that matches the
    // Position() read in Awake.
    transform()->SetPosition(startPos);
}

void ItemToUnlock::Reflect(engine::TypeBuilder<ItemToUnlock>& t) {
    t.Field("_unlockItemPanel", &ItemToUnlock::_unlockItemPanel)
        .Field("_closeButton", &ItemToUnlock::_closeButton)
        .Field("_claimButton", &ItemToUnlock::_claimButton)
        .Method("OnMoveAnimationComplete", &ItemToUnlock::OnMoveAnimationComplete)
        .Method("Close", &ItemToUnlock::Close);
}

}  // namespace BRELLIX
