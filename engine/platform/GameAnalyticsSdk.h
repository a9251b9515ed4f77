// Stand-in for the GameAnalytics calls the game makes: initialise, progression events (status and
// first progression level as text) and design events, journalled locally.
#pragma once

#include <string_view>

namespace engine {

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
// "start", "complete", "fail" ("undefined" otherwise).
const char* ToString(GAProgressionStatus status);

class GameAnalyticsSdk {
public:
    // Keys come from the service's own settings, so there is nothing to pass.
    static void Initialize();
    static bool IsInitialized();
    static void NewProgressionEvent(GAProgressionStatus status, std::string_view progression01);
    static void NewDesignEvent(std::string_view eventName);
};

}  // namespace engine
