/*
 * Sends each analytics call to two places from one list of fields: the trace first, then one line
 * appended to the journal file. The path is worked out anew for each record, so a changed path or
 * save directory applies from the next line. A failed file write is not reported to the caller.
 */
#include "engine/platform/AnalyticsJournal.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
struct JournalState : Service {
    std::filesystem::path path;
    bool pathSet = false;
    bool warned = false;
};
JournalState& State() {
    return Engine::Get().Service<JournalState>();
}
}  // namespace

void AnalyticsJournal::SetPath(std::filesystem::path path) {
    JournalState& s = State();
    s.path = std::move(path);
    // Kept apart from the path itself, so that setting an empty path turns the file off instead of
    // bringing back the default.
    s.pathSet = true;
    // A new path earns its own warning if it fails too.
    s.warned = false;
}

std::filesystem::path AnalyticsJournal::Path() {
    JournalState& s = State();
    if (s.pathSet) return s.path;
    std::filesystem::path dir = PlayerPrefs::Directory();
    return dir.empty() ? std::filesystem::path() : dir / FILE_NAME;
}

void AnalyticsJournal::Record(const char* service, const char* call, const std::vector<TraceField>& args) {
    std::vector<TraceField> fields;
    fields.reserve(args.size() + 2);
    fields.emplace_back("service", service);
    fields.emplace_back("call", call);
    fields.insert(fields.end(), args.begin(), args.end());
    Trace::Write(TraceKind::analytics, fields);

    std::filesystem::path path = Path();
    if (path.empty()) return;
    std::string line =
        Trace::Format(TraceKind::analytics, fields, Time::UnscaledTimeAsDouble(), Time::FrameCount());
    line += '\n';
    std::FILE* f = std::fopen(path.c_str(), "ab");
    bool ok = f && std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // Closing flushes the buffered line, so a full disk may show up only here; the file is closed
    // even after a short write.
    if (f) ok = std::fclose(f) == 0 && ok;
    JournalState& s = State();
    if (!ok && !s.warned) {
        s.warned = true;
        Log::Warning("Analytics journal " + path.string() +
                     " cannot be written; events go to the trace only");
    }
}

}  // namespace engine
