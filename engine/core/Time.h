// Frame and game time. Values are set by the engine each frame; the real-time clock is injectable.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static float DeltaTime() { return static_cast<float>(_inFixed ? _fixedDelta : _delta); }
    static float UnscaledDeltaTime() { return static_cast<float>(_unscaledDelta); }
    static float GameTime() { return static_cast<float>(_inFixed ? _fixedTime : _time); }
    static double TimeAsDouble() { return _inFixed ? _fixedTime : _time; }
    static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
    static double UnscaledTimeAsDouble() { return _unscaledTime; }
    static float FixedDeltaTime() { return static_cast<float>(_fixedDelta); }
    static void SetFixedDeltaTime(float dt) { _fixedDelta = dt; }
    static float FixedTime() { return static_cast<float>(_fixedTime); }
    static float TimeScale() { return _timeScale; }
    static void SetTimeScale(float s) { _timeScale = s < 0.f ? 0.f : s; }
    static std::uint64_t FrameCount() { return _frameCount; }
    static bool InFixedStep() { return _inFixed; }
    // Seconds of real time since the engine started, from the injected clock.
    static float RealtimeSinceStartup();
    static double RealtimeAsDouble();
    // Replaces the real-time clock (seconds, any origin); null restores the steady clock.
    static void SetRealtimeClock(std::function<double()> clock);

private:
    friend class Engine;
    static void Reset();
    static inline double _delta = 0.0, _unscaledDelta = 0.0, _time = 0.0, _unscaledTime = 0.0;
    static inline double _fixedDelta = 1.0 / 60.0, _fixedTime = 0.0;
    static inline float _timeScale = 1.f;
    static inline std::uint64_t _frameCount = 0;
    static inline bool _inFixed = false;
    static inline double _realOrigin = 0.0;
    static inline std::function<double()> _clock;
};

}  // namespace engine
