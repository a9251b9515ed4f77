/*
 * Writes trace events as JSON lines to a file, to standard output or to a captured vector. Write
 * stamps each event with the unscaled time and frame count from Time, has Format build the line,
 * and passes it to whichever outputs are set. One mutex guards the outputs and is held for the
 * whole write, so lines from different threads do not mix.
 */
#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"

namespace engine {

namespace {
struct TraceState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool ownsFile = false;
    // Not owned: the caller keeps the vector alive until CaptureTo is given null or another
    // vector.
    std::vector<std::string>* capture = nullptr;
};
TraceState& GetTraceState() {
    static TraceState s;
    return s;
}

void AppendNumber(std::string& out, double d) {
    // JSON has no spelling for infinity or NaN, so both become null.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[32];
    // Nine significant digits are enough to restore any float exactly; 0.1f comes out as
    // 0.100000001.
    std::snprintf(buf, sizeof buf, "%.9g", d);
    out += buf;
}
}  // namespace

const char* ToString(TraceKind kind) {
    switch (kind) {
#define SPELL_TRACE_NAME(name) \
    case TraceKind::name: return #name;
        SPELL_TRACE_KINDS(SPELL_TRACE_NAME)
#undef SPELL_TRACE_NAME
    }
    return "unknown";
}

void Trace::AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    // Read as unsigned so that UTF-8 bytes from 0x80 up are not negative, which would pass the
    // test for control characters below.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// With no fields, a scene event at t 1.5 in frame 90 gives {"t":1.500,"frame":90,"kind":"scene"}.
// Fields follow in the order given, and repeated keys are not merged.
std::string Trace::Format(TraceKind kind, const std::vector<TraceField>& fields, double t, std::uint64_t frame) {
    std::string out = "{\"t\":";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    out += buf;
    out += ",\"frame\":" + std::to_string(frame) + ",\"kind\":";
    AppendJsonString(out, ToString(kind));
    for (auto& [key, value] : fields) {
        out += ',';
        AppendJsonString(out, key);
        out += ':';
        std::visit(
            [&out](auto&& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, std::nullptr_t>)
                    out += "null";
                else if constexpr (std::is_same_v<X, bool>)
                    out += x ? "true" : "false";
                else if constexpr (std::is_same_v<X, std::int64_t>)
                    out += std::to_string(x);
                else if constexpr (std::is_same_v<X, double>)
                    AppendNumber(out, x);
                else
                    AppendJsonString(out, x);
            },
            value.v);
    }
    out += '}';
    return out;
}

bool Trace::Open(const std::string& path) {
    // Must come before the lock below, since Close takes the same non-recursive mutex.
    Close();
    auto& s = GetTraceState();
    std::lock_guard lock(s.mutex);
    if (path == "-") {
        s.file = stdout;
        s.ownsFile = false;
        return true;
    }
    // An existing file is emptied. On failure the file stays null and the trace is closed.
    s.file = std::fopen(path.c_str(), "w");
    s.ownsFile = s.file != nullptr;
    return s.file != nullptr;
}

void Trace::Close() {
    auto& s = GetTraceState();
    std::lock_guard lock(s.mutex);
    // Standard output is not owned, so it is left open.
    if (s.file && s.ownsFile) std::fclose(s.file);
    s.file = nullptr;
    s.ownsFile = false;
}

bool Trace::IsOpen() {
    auto& s = GetTraceState();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr || s.capture != nullptr;
}

void Trace::CaptureTo(std::vector<std::string>* lines) {
    auto& s = GetTraceState();
    std::lock_guard lock(s.mutex);
    s.capture = lines;
}

void Trace::Write(TraceKind kind, std::initializer_list<TraceField> fields) {
    Write(kind, std::vector<TraceField>(fields));
}

void Trace::Write(TraceKind kind, const std::vector<TraceField>& fields) {
    auto& s = GetTraceState();
    std::lock_guard lock(s.mutex);
    // Skips the formatting when nobody listens.
    if (!s.file && !s.capture) return;
    std::string line = Format(kind, fields, Time::UnscaledTimeAsDouble(), Time::FrameCount());
    // Captured before the newline is added, so tests see the bare JSON.
    if (s.capture) s.capture->push_back(line);
    if (s.file) {
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), s.file);
        // Hands each line to the system at once, so it is not lost in the buffer if the program
        // crashes.
        std::fflush(s.file);
    }
}

}  // namespace engine
