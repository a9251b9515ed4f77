// The look of one settings switch: shows its "on" object while the switch is on and its "off"
// object otherwise, following the settings asset.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

enum class SettingsSwitch { Sound = 0, Vibration = 1 };

class SettingsSwitchView : public engine::Behaviour {
public:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

    static void Reflect(engine::TypeBuilder<SettingsSwitchView>& t);

private:
    void Refresh();

    SettingsSwitch _switch = SettingsSwitch::Sound;
    engine::Ref<engine::GameObject> _onLook;
    engine::Ref<engine::GameObject> _offLook;
};

}  // namespace BRELLIX
