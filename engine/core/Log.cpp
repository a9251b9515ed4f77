/*
 * Sends each log line to stderr and to the attached sinks, all under one mutex that also guards
 * the settings. LogCapture is such a sink: it attaches itself on construction, gathers lines in
 * its own vector and detaches on destruction. Its queries take only its own mutex, so they can run
 * while other threads log.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, std::function<void(LogLevel, std::string_view)>> sinks;
    int next = 0;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};
// Built on the first call, so logging works even during the construction of other static objects.
LogState& GetLogState() {
    static LogState s;
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = GetLogState();
    std::lock_guard lock(s.mutex);
    // The level filters stderr alone; sinks receive every line.
    if (s.stderrEnabled && level >= s.stderrLevel)
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    // Sinks run in token order with the mutex held. It is not recursive, so a sink must not log or
    // add or remove sinks.
    for (auto& [token, sink] : s.sinks) sink(level, text);
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(GetLogState().mutex);
    GetLogState().stderrLevel = level;
}
void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(GetLogState().mutex);
    GetLogState().stderrEnabled = enabled;
}

int Log::AddSink(std::function<void(LogLevel, std::string_view)> sink) {
    auto& s = GetLogState();
    std::lock_guard lock(s.mutex);
    s.sinks[++s.next] = std::move(sink);
    return s.next;
}

void Log::RemoveSink(int token) {
    auto& s = GetLogState();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
}

LogCapture::LogCapture() {
    _token = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(_mutex);
        _lines.push_back({level, std::string(text)});
    });
}
// RemoveSink waits for the log mutex, so no write is still inside the sink when the members are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(_token); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}
bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& l : _lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& l : _lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
std::size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::size_t n = 0;
    for (auto& l : _lines) n += l.level == level;
    return n;
}
void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
