#include "game/core/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/data/Registry.h"

namespace BRELLIX {

void Timer::Awake() {
    Singleton<Timer>::Awake();
    if (Instance() != this) return;
    timerText = GetComponent<engine::Text>();
    SetEnabled(false);
}

void Timer::Update() {
    gameTimer += engine::Time::DeltaTime();
    engine::Text* label = timerText.Get();
    if (!label) return;
    // The label shows whole seconds: it is written again only when they (or the label) change, not
    // formatted and stored sixty times for each second it shows.
    int minutes = 0, secs = 0;
    Clock(gameTimer, minutes, secs);
    const int shown = minutes * 60 + secs;
    if (shown == _shownSeconds && _shownOn.Get() == label) return;
    _shownSeconds = shown;
    _shownOn = label;
    label->SetText(Format(gameTimer));
}

void Timer::Clock(float seconds, int& minutes, int& secs) {
    minutes = static_cast<int>(seconds / 60.f) % 60;
    secs = static_cast<int>(std::fmod(seconds, 60.f));
}

std::string Timer::Format(float seconds) {
    int minutes = 0, secs = 0;
    Clock(seconds, minutes, secs);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", minutes, secs);
    return buf;
}

void Timer::Reflect(engine::TypeBuilder<Timer>& t) {
    t.Field("_dontDestroyOnLoad", &Timer::_dontDestroyOnLoad)
        .Field("gameTimer", &Timer::gameTimer)
        .Method("ResumeTimer", &Timer::ResumeTimer)
        .Method("PauseTimer", &Timer::PauseTimer);
}

}  // namespace BRELLIX
