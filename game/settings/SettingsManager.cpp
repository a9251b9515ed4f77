/*
 * Connects the settings panel to the settings asset, the audio listener and the haptics. Start
 * loads the saved switches and applies them to the engine; from then on each toggle changes the
 * engine state and the asset together, and the asset's setter saves the choice. Without a settings
 * asset the handlers do nothing.
 */
#include "game/settings/SettingsManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/data/Registry.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "game/settings/GameSettings.h"

namespace BRELLIX {

void SettingsManager::Start() {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    // The player's last choices, not the launch defaults: sound off stays off at the next launch.
    settings->LoadStoredSwitches();
    // SoundStatus is true while sound is off, so it goes to the pause as it is, without a
    // negation.
    engine::AudioListener::SetPause(settings->SoundStatus());
    engine::Haptics::SetEnabled(settings->VibrateStatue());
}

void SettingsManager::ToggleSound() {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    // Flips the listener's real state, not the stored flag, so the two agree afterwards even if
    // they had drifted apart. A playing listener gives paused = true, which is then stored as
    // "True".
    const bool paused = !engine::AudioListener::Pause();
    engine::AudioListener::SetPause(paused);
    settings->SetSoundStatus(paused);
}

void SettingsManager::ToggleVibrate() {
    GameSettings* settings = GameSettings::Instance();
    if (!settings) return;
    // Flips the asset's flag, so the stored value must have been loaded first: the flag is false
    // in memory until Start reads it.
    const bool on = !settings->VibrateStatue();
    settings->SetVibrateStatue(on);
    engine::Haptics::SetEnabled(on);
}

void SettingsManager::OpenPrivacyPolicy() {
    if (GameSettings* settings = GameSettings::Instance()) engine::Application::OpenURL(settings->url_Android_PrivacyPolicy);
}

void SettingsManager::OpenAppURL() {
    if (GameSettings* settings = GameSettings::Instance()) engine::Application::OpenURL(settings->url_Android);
}

void SettingsManager::OpenMoreGames() {
    if (GameSettings* settings = GameSettings::Instance()) engine::Application::OpenURL(settings->url_Android_MoreGames);
}

void SettingsManager::Reflect(engine::TypeBuilder<SettingsManager>& t) {
    t.Method("ToggleSound", &SettingsManager::ToggleSound)
        .Method("ToggleVibrate", &SettingsManager::ToggleVibrate)
        .Method("OpenPrivacyPolicy", &SettingsManager::OpenPrivacyPolicy)
        .Method("OpenAppURL", &SettingsManager::OpenAppURL)
        .Method("OpenMoreGames", &SettingsManager::OpenMoreGames);
}

}  // namespace BRELLIX
