// Stand-in for the Adjust attribution SDK as the game calls it: a configuration (app token,
// environment, log level, background sending), the Adjust component on its own scene object, and
// start; journalled locally. The app token is an app identifier shipped in every build, not a secret.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

enum class AdjustEnvironment { Sandbox, Production };
// Numbered as the SDK does: 1 verbose to 7 suppress.
enum class AdjustLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };
const char* ToString(AdjustEnvironment environment);
const char* ToString(AdjustLogLevel level);

class AdjustConfig {
public:
    AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel = false)
        : _appToken(std::move(appToken)),
          _environment(environment),
          _allowSuppressLogLevel(allowSuppressLogLevel) {}

    const std::string& AppToken() const { return _appToken; }
    AdjustEnvironment Environment() const { return _environment; }
    bool AllowSuppressLogLevel() const { return _allowSuppressLogLevel; }
    AdjustLogLevel LogLevel() const { return _logLevel; }
    // Suppress is only accepted when the configuration allows it; otherwise it reads as Assert.
    void SetLogLevel(AdjustLogLevel level);
    bool SendInBackground() const { return _sendInBackground; }
    void SetSendInBackground(bool on) { _sendInBackground = on; }

private:
    std::string _appToken;
    AdjustEnvironment _environment;
    bool _allowSuppressLogLevel;
    AdjustLogLevel _logLevel = AdjustLogLevel::Info;
    bool _sendInBackground = false;
};

// The SDK's component; it expects to live on a scene object named "Adjust" before StartAdjust.
class Adjust : public Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "Adjust";

    Adjust() = default;

    // Adjust's start: begins tracking with `config`; a second start is ignored with a warning.
    // (Not named Start, which is the lifecycle hook every component has.)
    static void StartAdjust(const AdjustConfig& config);
    static bool IsStarted();
};

}  // namespace engine
