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
    if (timerText) timerText->SetText(Format(gameTimer));
}

std::string Timer::Format(float seconds) {
    int minutes = static_cast<int>(seconds / 60.f) % 60;
    int secs = static_cast<int>(std::fmod(seconds, 60.f));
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
