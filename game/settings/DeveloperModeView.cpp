/*
 * Shows or hides a list of objects in step with developer mode, through one handler that serves
 * both the switch event and the first state.
 */
#include "game/settings/DeveloperModeView.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/settings/DeveloperOptions.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void DeveloperModeView::Awake() {
    DeveloperOptions::OnSwitchedDevMode.Subscribe(this, &DeveloperModeView::DeveloperOptions_OnSwitchedDevMode);
    // The event reports only later switches, so a mode already on must be applied here.
    DeveloperOptions_OnSwitchedDevMode(DeveloperOptions::IsDevModeOn());
}

void DeveloperModeView::OnDestroy() {
    // The event is static and outlives this object.
    DeveloperOptions::OnSwitchedDevMode.Unsubscribe(this, &DeveloperModeView::DeveloperOptions_OnSwitchedDevMode);
}

void DeveloperModeView::DeveloperOptions_OnSwitchedDevMode(bool on) {
    if (on)
        Extentions::Show(_devObjects);
    else
        Extentions::Hide(_devObjects);
}

void DeveloperModeView::Reflect(engine::TypeBuilder<DeveloperModeView>& t) {
    t.Field("_devObjects", &DeveloperModeView::_devObjects);
}

}  // namespace BRELLIX
