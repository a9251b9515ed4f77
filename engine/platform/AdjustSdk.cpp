/*
 * Turns one start request into a journal entry holding the whole configuration, and remembers in
 * an engine service that it happened. AdjustConfig only gathers values; StartAdjust reads them at
 * the moment of the call, so the log level and background sending must be set before it. Nothing
 * here clears the started mark, so it holds for as long as the engine's service does.
 */
#include "engine/platform/AdjustSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsJournal.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr const char* SERVICE = "adjust";

struct AdjustState : Service {
    bool started = false;
};
AdjustState& State() {
    return Engine::Get().Service<AdjustState>();
}
}  // namespace

const char* ToString(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

const char* ToString(AdjustLogLevel level) {
    switch (level) {
        case AdjustLogLevel::Verbose:
            return "verbose";
        case AdjustLogLevel::Debug:
            return "debug";
        case AdjustLogLevel::Info:
            return "info";
        case AdjustLogLevel::Warn:
            return "warn";
        case AdjustLogLevel::Error:
            return "error";
        case AdjustLogLevel::Assert:
            return "assert";
        case AdjustLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "info";
}

void AdjustConfig::SetLogLevel(AdjustLogLevel level) {
    // With the flag left at its default, Suppress (7) is stored as Assert (6); the other levels
    // pass unchanged.
    if (level == AdjustLogLevel::Suppress && !_allowSuppressLogLevel) level = AdjustLogLevel::Assert;
    _logLevel = level;
}

void Adjust::StartAdjust(const AdjustConfig& config) {
    AdjustState& s = State();
    if (s.started) {
        Log::Warning("Adjust: already started; this start is ignored");
        return;
    }
    GameObject* host = GameObject::Find(OBJECT_NAME);
    bool placed = host && host->GetComponent<Adjust>();
    // A missing component does not stop the start: the journal line is still written, with
    // componentPlaced false.
    if (!placed) Log::Warning("Adjust: no Adjust component on a scene object named \"Adjust\"");
    s.started = true;
    AnalyticsJournal::Record(SERVICE, "start",
                             {{"appToken", config.AppToken()},
                              {"environment", ToString(config.Environment())},
                              {"allowSuppressLogLevel", config.AllowSuppressLogLevel()},
                              {"logLevel", ToString(config.LogLevel())},
                              {"logLevelCode", static_cast<int>(config.LogLevel())},
                              {"sendInBackground", config.SendInBackground()},
                              {"componentPlaced", placed}});
}

bool Adjust::IsStarted() {
    return State().started;
}

}  // namespace engine
