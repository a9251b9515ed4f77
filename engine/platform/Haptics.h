// Vibration feedback: a selection tick and light, medium and heavy impacts behind one global
// switch. On the desktop each pulse goes to the trace and, when the window backend has set one,
// to a rumble hook (a gamepad's motors).
#pragma once

#include <functional>

namespace engine {

enum class HapticType { Selection, LightImpact, MediumImpact, HeavyImpact };
// "selection", "light", "medium", "heavy": the trace's `type`.
const char* ToString(HapticType type);

struct HapticPulse {
    HapticType type;
    float strength;  // 0..1 of the motor
    float seconds;
};

class Haptics {
public:
    static void Selection() { Play(HapticType::Selection); }
    static void LightImpact() { Play(HapticType::LightImpact); }
    static void MediumImpact() { Play(HapticType::MediumImpact); }
    static void HeavyImpact() { Play(HapticType::HeavyImpact); }
    // Does nothing while the switch is off.
    static void Play(HapticType type);

    // The global switch; on by default, as on the phones.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    // Where pulses go besides the trace (null removes it); kept per engine.
    static void SetRumbleHook(std::function<void(const HapticPulse&)> hook);
    static HapticPulse PulseFor(HapticType type);
};

}  // namespace engine
