/*
 * Turns a haptic type into a trace line and, when a hook is set, a motor pulse. The switch and the
 * hook live in one engine service; Play reads both on each call, so changes apply from the next
 * pulse.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
struct HapticsState : Service {
    bool enabled = true;
    std::function<void(const HapticPulse&)> rumble;
};
HapticsState& State() {
    return Engine::Get().Service<HapticsState>();
}
}  // namespace

const char* ToString(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "selection";
        case HapticType::LightImpact:
            return "light";
        case HapticType::MediumImpact:
            return "medium";
        case HapticType::HeavyImpact:
            return "heavy";
    }
    return "unknown";
}

HapticPulse Haptics::PulseFor(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {type, 0.2f, 0.02f};
        case HapticType::LightImpact:
            return {type, 0.35f, 0.04f};
        case HapticType::MediumImpact:
            return {type, 0.6f, 0.06f};
        case HapticType::HeavyImpact:
            return {type, 1.f, 0.1f};
    }
    // A value outside the enum gives a pulse of no strength and no length.
    return {type, 0.f, 0.f};
}

void Haptics::Play(HapticType type) {
    HapticsState& s = State();
    // Checked before the trace, so a switched-off pulse leaves no trace line either.
    if (!s.enabled) return;
    Trace::Write(TraceKind::haptic, {{"type", ToString(type)}});
    // The hook runs inside this call, so a slow one holds up the caller.
    if (s.rumble) s.rumble(PulseFor(type));
}

bool Haptics::Enabled() {
    return State().enabled;
}
void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
void Haptics::SetRumbleHook(std::function<void(const HapticPulse&)> hook) {
    State().rumble = std::move(hook);
}

}  // namespace engine
