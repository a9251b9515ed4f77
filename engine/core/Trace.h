// The run's event trace: one JSON object per line, flushed as written, always with `t` (unscaled
// game time, three decimals), `frame` and `kind`. Thread-safe. Kinds are listed in TraceKinds so
// that adding one is a one-line change; the README documents each kind's fields.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Every kind the trace may carry.
#define SPELL_TRACE_KINDS(X) \
    X(log)                   \
    X(prefs)                 \
    X(scene)                 \
    X(input)                 \
    X(result)                \
    X(analytics)             \
    X(audio)                 \
    X(haptic)                \
    X(ad)                    \
    X(review)                \
    X(url)                   \
    X(bot)

enum class TraceKind {
#define SPELL_TRACE_ENUM(name) name,
    SPELL_TRACE_KINDS(SPELL_TRACE_ENUM)
#undef SPELL_TRACE_ENUM
};
const char* ToString(TraceKind kind);

// A typed trace value: numbers stay numbers, booleans stay booleans.
struct TraceValue {
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string> v;
    TraceValue(std::nullptr_t) : v(nullptr) {}
    TraceValue(bool b) : v(b) {}
    TraceValue(int i) : v(static_cast<std::int64_t>(i)) {}
    TraceValue(long i) : v(static_cast<std::int64_t>(i)) {}
    TraceValue(long long i) : v(static_cast<std::int64_t>(i)) {}
    TraceValue(unsigned i) : v(static_cast<std::int64_t>(i)) {}
    TraceValue(unsigned long i) : v(static_cast<std::int64_t>(i)) {}
    TraceValue(float d) : v(static_cast<double>(d)) {}
    TraceValue(double d) : v(d) {}
    TraceValue(const char* s) : v(std::string(s)) {}
    TraceValue(std::string s) : v(std::move(s)) {}
    TraceValue(std::string_view s) : v(std::string(s)) {}
};
using TraceField = std::pair<std::string, TraceValue>;

class Trace {
public:
    // Opens the trace ("-" is standard output). Returns false when the file cannot be opened.
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    static void Write(TraceKind kind, std::initializer_list<TraceField> fields);
    static void Write(TraceKind kind, const std::vector<TraceField>& fields);
    // Tests read back what was written without a file.
    static void CaptureTo(std::vector<std::string>* lines);
    // Serialises one line (no newline); exposed for tests.
    static std::string Format(TraceKind kind, const std::vector<TraceField>& fields, double t,
                              std::uint64_t frame);
    static void AppendJsonString(std::string& out, std::string_view s);
};

}  // namespace engine
