/*
 * Forwards the game's analytics calls to the journal under one service name. Initialize takes
 * effect within the call, with no later frame to wait for, and the event methods check its mark
 * only to warn. An event sent too early is therefore still journalled.
 */
#include "engine/platform/GameAnalyticsSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsJournal.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
constexpr const char* SERVICE = "gameanalytics";

struct GameAnalyticsState : Service {
    bool initialized = false;
};
GameAnalyticsState& State() {
    return Engine::Get().Service<GameAnalyticsState>();
}

// Warns on each early event, not just the first, so every wrongly placed call shows in the log.
void WarnIfNotStarted(const char* what) {
    if (!State().initialized) Log::Warning(std::string("GameAnalytics: ") + what + " before Initialize");
}
}  // namespace

const char* ToString(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Start:
            return "start";
        case GAProgressionStatus::Complete:
            return "complete";
        case GAProgressionStatus::Fail:
            return "fail";
        // Leaves the switch for the shared fallback below, which also serves values outside the
        // enum.
        case GAProgressionStatus::Undefined:
            break;
    }
    return "undefined";
}

void GameAnalyticsSdk::Initialize() {
    State().initialized = true;
    AnalyticsJournal::Record(SERVICE, "initialize");
}

bool GameAnalyticsSdk::IsInitialized() {
    return State().initialized;
}

void GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus status, std::string_view progression01) {
    WarnIfNotStarted("progression event");
    // The status is written both as text and as its number: Complete gives "complete" and 2.
    AnalyticsJournal::Record(SERVICE, "progression",
                             {{"status", ToString(status)},
                              {"statusCode", static_cast<int>(status)},
                              {"progression01", progression01}});
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventName) {
    WarnIfNotStarted("design event");
    AnalyticsJournal::Record(SERVICE, "design", {{"eventId", eventName}});
}

}  // namespace engine
