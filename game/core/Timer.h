// The play-time clock label: runs between the start of a play and its result, "mm : ss".
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace BRELLIX {

class Timer : public Singleton<Timer> {
public:
    // Its own set-up runs in its creation step: take the label beside it and stand still.
    void Awake() override;
    void Update() override;

    void ResumeTimer() { SetEnabled(true); }
    void PauseTimer() { SetEnabled(false); }

    // "{0:00} : {1:00}" of the whole minutes (mod 60) and seconds of `seconds`.
    static std::string Format(float seconds);

    static void Reflect(engine::TypeBuilder<Timer>& t);

    float gameTimer = 0.f;
    engine::Ref<engine::Text> timerText;

private:
    // Whole minutes (mod 60) and seconds of `seconds`, as the label shows them.
    static void Clock(float seconds, int& minutes, int& secs);

    int _shownSeconds = -1;  // what the label was last given, and which label
    engine::Ref<engine::Text> _shownOn;
};

}  // namespace BRELLIX
