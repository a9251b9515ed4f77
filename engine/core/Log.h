// Log lines at three levels, to stderr, to any attached sink (the trace) and to a capture for tests.
// Thread-safe: the ad service's worker thread logs too.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines at or above this level go to stderr (Info by default).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
    // Extra sink such as the trace writer; returns a token for RemoveSink.
    static int AddSink(std::function<void(LogLevel, std::string_view)> sink);
    static void RemoveSink(int token);
};

// Collects every log line written while it lives; tests read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    int _token;
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
};

}  // namespace engine
