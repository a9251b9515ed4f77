// Shows the frames per second on the text label of its own object, measured over half-second periods
// of real time so that slow motion or a paused game does not change the reading.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace BRELLIX {

class FPSCounter : public engine::Behaviour {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";

    void Awake() override;
    void Update() override;

    int CurrentFps() const { return m_CurrentFps; }

private:
    void EndPeriod(double now);

    int m_FpsAccumulator = 0;
    // Seconds of real time; double so that the period edges stay exact in long sessions.
    double m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
    engine::Ref<engine::Text> m_Text;
};

}  // namespace BRELLIX
