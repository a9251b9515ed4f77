#include "game/settings/SettingsSwitchView.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/settings/GameSettings.h"

namespace BRELLIX {

void SettingsSwitchView::Refresh() {
    // Past the quit the asset is no longer handed out (and asking would warn every frame).
    if (SingletonScriptable<>::Quitting()) return;
    const GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    // The sound flag is true while sound is off; the vibration flag is true while it is on.
    const bool on = _switch == SettingsSwitch::Sound ? !settings->SoundStatus() : settings->VibrateStatue();
    if (engine::GameObject* look = _onLook.Get(); look && look->ActiveSelf() != on) look->SetActive(on);
    if (engine::GameObject* look = _offLook.Get(); look && look->ActiveSelf() == on) look->SetActive(!on);
}

void SettingsSwitchView::Reflect(engine::TypeBuilder<SettingsSwitchView>& t) {
    t.Field("_switch", &SettingsSwitchView::_switch)
        .Field("_onLook", &SettingsSwitchView::_onLook)
        .Field("_offLook", &SettingsSwitchView::_offLook);
}

}  // namespace BRELLIX
