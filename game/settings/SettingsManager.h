// Behind the settings panel: the sound switch (the audio listener's pause), the vibration switch
// (the haptics switch) and the three outside links. The switches live in the settings asset; the
// stored ones are applied when the panel's owner first becomes active.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"

namespace BRELLIX {

class SettingsManager : public engine::Behaviour {
public:
    void Start() override;

    void ToggleSound();
    void ToggleVibrate();
    void OpenPrivacyPolicy();
    void OpenAppURL();
    void OpenMoreGames();

    static void Reflect(engine::TypeBuilder<SettingsManager>& t);
};

}  // namespace BRELLIX
