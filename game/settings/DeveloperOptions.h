// The hidden developer panel: holding a hidden control for five seconds in all opens a login panel,
// the developer password switches developer mode on and shows the control that switches it off.
// The mode is announced through `OnSwitchedDevMode` and lasts for the rest of the launch.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "game/core/StaticEvent.h"

namespace BRELLIX {

class DeveloperOptions : public engine::Behaviour {
public:
    static inline engine::Event<bool> OnSwitchedDevMode = EventWithEmptyHandler<bool>();
    // The build's developer password (empty when the build has none; then nothing logs in). Tests
    // put a password of their own here.
    static std::string Password;

    // Whether developer mode is on in this launch: it survives scene reloads and ends with the
    // switch-off control or when the game quits.
    static bool IsDevModeOn() { return _devModeOn; }
    // Exact, case-sensitive comparison with `Password`; an empty password matches nothing.
    static bool PasswordMatches(std::string_view typed);

    bool IsDown() const { return _isDown; }
    // Bound to the hidden control's press (true) and release (false).
    void SetIsDown(bool down) { _isDown = down; }
    bool IsLogin() const { return _isLogin; }
    float HeldSeconds() const { return _timer; }

    void OnLoginButtonClick();
    void OnCancelButtonClick();
    void SwitchOffDeveloperMode();

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;

    static void Reflect(engine::TypeBuilder<DeveloperOptions>& t);

private:
    static void SetDevMode(bool on);

    static constexpr float _delay = 5.0f;
    static inline bool _devModeOn = false;

    float _timer = 0.f;
    bool _isLogin = false;
    bool _isDown = false;
    engine::Ref<engine::GameObject> _loginPanel;
    engine::Ref<engine::GameObject> _devModeOffButton;
    engine::Ref<engine::InputField> _passwordInputField;
};

}  // namespace BRELLIX
