#include "game/util/FPSCounter.h"

#include <string_view>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace BRELLIX {

namespace {

std::string Format(std::string_view pattern, int value) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

void FPSCounter::Awake() {
    m_FpsNextPeriod = engine::Time::RealtimeAsDouble() + fpsMeasurePeriod;
    m_Text = GetComponent<engine::Text>();
}

void FPSCounter::Update() {
    ++m_FpsAccumulator;
    const double now = engine::Time::RealtimeAsDouble();
    if (now > m_FpsNextPeriod) EndPeriod(now);
}

void FPSCounter::EndPeriod(double now) {
    if (now > m_FpsNextPeriod + fpsMeasurePeriod) {
        // The period ran over by more than a whole period (the app was suspended, a long load). Stepping
        // the end by one period per frame would show a run of one-frame periods ("2 FPS") until it caught
        // up; instead this period is measured over its real length and the next one starts now.
        const double periodStart = m_FpsNextPeriod - fpsMeasurePeriod;
        m_CurrentFps = static_cast<int>(m_FpsAccumulator / (now - periodStart));
        m_FpsNextPeriod = now + fpsMeasurePeriod;
    } else {
        m_CurrentFps = static_cast<int>(m_FpsAccumulator / fpsMeasurePeriod);
        m_FpsNextPeriod += fpsMeasurePeriod;
    }
    m_FpsAccumulator = 0;
    if (m_Text) m_Text->SetText(Format(display, m_CurrentFps));
}

}  // namespace BRELLIX
