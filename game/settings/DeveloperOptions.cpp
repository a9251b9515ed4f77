#include "game/settings/DeveloperOptions.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/settings/DevPasswordConfig.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

static_assert(build::DEV_PASSWORD.size() == 0 || build::DEV_PASSWORD.size() == 15,
              "SPELL_DEV_PASSWORD must be empty or 15 characters");

std::string DeveloperOptions::Password(build::DEV_PASSWORD.begin(), build::DEV_PASSWORD.end());

bool DeveloperOptions::PasswordMatches(std::string_view typed) {
    // An empty field never matches an empty setting: a build without a password has no way in.
    if (Password.empty() || typed.size() != Password.size()) return false;
    // Compared in constant time, so the time taken says nothing about how much of a guess was right:
    // every byte is looked at, whatever the earlier ones were. Our own loop rather than OpenSSL's, so
    // the program does not load the crypto library only for this.
    volatile unsigned char differ = 0;
    for (std::size_t i = 0; i < Password.size(); ++i)
        differ = static_cast<unsigned char>(
            differ | (static_cast<unsigned char>(typed[i]) ^ static_cast<unsigned char>(Password[i])));
    return differ == 0;
}

void DeveloperOptions::SetDevMode(bool on) {
    _devModeOn = on;
    OnSwitchedDevMode.Raise(on);
}

void DeveloperOptions::Awake() {
    // A reload within the launch keeps developer mode: come back in that state.
    if (!_devModeOn) return;
    _isLogin = true;
    Extentions::Hide(_loginPanel.Get());
    Extentions::Show(_devModeOffButton.Get());
}

void DeveloperOptions::Update() {
    if (_isLogin || !_isDown) return;
    _timer += engine::Time::DeltaTime();
    if (_timer < _delay) return;
    _isDown = false;
    _timer = 0.f;
    Extentions::Show(_loginPanel.Get());
    _isLogin = true;
}

void DeveloperOptions::OnLoginButtonClick() {
    engine::InputField* field = _passwordInputField.Get();
    if (field && PasswordMatches(field->Text())) {
        SetDevMode(true);
        Extentions::Hide(_loginPanel.Get());
        Extentions::Show(_devModeOffButton.Get());
    }
    if (field) field->SetText("");
}

void DeveloperOptions::OnCancelButtonClick() {
    Extentions::Hide(_loginPanel.Get());
    _isLogin = false;
    if (engine::InputField* field = _passwordInputField.Get()) field->SetText("");
}

void DeveloperOptions::SwitchOffDeveloperMode() {
    SetDevMode(false);
    _isLogin = false;
    Extentions::Hide(_devModeOffButton.Get());
}

void DeveloperOptions::OnApplicationQuit() {
    // The mode ends with the game; the screens are going away, so nobody is told.
    _devModeOn = false;
}

void DeveloperOptions::Reflect(engine::TypeBuilder<DeveloperOptions>& t) {
    t.Field("_loginPanel", &DeveloperOptions::_loginPanel)
        .Field("_devModeOffButton", &DeveloperOptions::_devModeOffButton)
        .Field("_passwordInputField", &DeveloperOptions::_passwordInputField)
        .Method("SetIsDown", &DeveloperOptions::SetIsDown)
        .Method("OnLoginButtonClick", &DeveloperOptions::OnLoginButtonClick)
        .Method("OnCancelButtonClick", &DeveloperOptions::OnCancelButtonClick)
        .Method("SwitchOffDeveloperMode", &DeveloperOptions::SwitchOffDeveloperMode);
}

}  // namespace BRELLIX
