// The local event journal behind the analytics stand-ins: every call of Facebook, GameAnalytics or
// Adjust becomes one JSON line in analytics.jsonl in the save directory and one `analytics` trace
// line, both with `service`, `call` and the call's arguments.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Trace.h"

namespace engine {

class AnalyticsJournal {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // Where lines go. Until set: analytics.jsonl beside the open save store, or no file while the
    // store lives in memory (tests), so nothing is written by accident.
    static void SetPath(std::filesystem::path path);
    static std::filesystem::path Path();

    static void Record(const char* service, const char* call, const std::vector<TraceField>& args = {});
};

}  // namespace engine
