// The whole program run from its command line in this test process (app::Main), over a scratch
// folder: its exit code, standard output and errors, the trace it wrote line by line, and the scene
// dump (--dump-scene) with lookups by object name. ProgramWorld is the fixture for a test that
// launches the program several times over one save folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Runner.h"
#include "tests/support/ScratchDir.h"

namespace testsupport {

struct ProgramRun {
    using json = nlohmann::json;

    int code = -1;
    std::string out, errors;
    std::vector<json> trace;
    std::string traceText;  // the trace file as written
    json dump;              // null without --dump-scene

    std::vector<json> Lines(const std::string& kind) const {
        std::vector<json> lines;
        for (const json& line : trace)
            if (line["kind"] == kind) lines.push_back(line);
        return lines;
    }
    std::vector<json> PrefsWrites(const std::string& key) const {
        std::vector<json> writes;
        for (const json& line : Lines("prefs"))
            if (line["key"] == key) writes.push_back(line);
        return writes;
    }
    // The first object with that name in the dump, depth first, scene by scene.
    const json* Find(const std::string& name) const {
        for (const json& scene : dump["scenes"])
            if (const json* hit = Find(scene["objects"], name)) return hit;
        return nullptr;
    }
    static const json* Find(const json& objects, const std::string& name) {
        for (const json& o : objects) {
            if (o["name"] == name) return &o;
            if (const json* hit = Find(o["children"], name)) return hit;
        }
        return nullptr;
    }
    // Every object with that name, inactive ones too.
    std::vector<const json*> All(const std::string& name) const {
        std::vector<const json*> hits;
        for (const json& scene : dump["scenes"]) Collect(scene["objects"], name, hits);
        return hits;
    }
    // The dump's one-line summary of the object's component of that type.
    std::string Summary(const std::string& name, const std::string& type) const {
        const json* o = Find(name);
        if (!o) return "<no " + name + ">";
        return SummaryOf(*o, type);
    }
    static std::string SummaryOf(const json& o, const std::string& type) {
        for (const json& c : o["components"])
            if (c["type"] == type) return c.value("summary", "");
        return "<no " + type + " on " + o.value("name", "") + ">";
    }
    // The object's own active flag.
    bool Active(const std::string& name) const {
        const json* o = Find(name);
        return o && (*o)["active"].get<bool>();
    }
    // Active in the hierarchy: the object and every parent on the way down.
    bool ActiveInHierarchy(const std::string& name) const {
        return ActiveIn(dump["scenes"], name, true) == 1;
    }

private:
    static void Collect(const json& objects, const std::string& name, std::vector<const json*>& hits) {
        for (const json& o : objects) {
            if (o["name"] == name) hits.push_back(&o);
            Collect(o["children"], name, hits);
        }
    }
    // 1 found and active, -1 found and not, 0 not found.
    static int ActiveIn(const json& list, const std::string& name, bool parentsActive) {
        for (const json& o : list) {
            if (o.contains("objects")) {
                if (int r = ActiveIn(o["objects"], name, parentsActive)) return r;
                continue;
            }
            const bool active = parentsActive && o["active"].get<bool>();
            if (o["name"] == name) return active ? 1 : -1;
            if (int r = ActiveIn(o["children"], name, active)) return r;
        }
        return 0;
    }
};

// app::Main with `args` after the program's name, as a shell would start it.
inline int RunMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<const char*> argv = {"spellrunner"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return app::Main(static_cast<int>(argv.size()), argv.data(), out, err);
}

// Where RunProgram keeps the save store and the trace under its folder.
inline std::filesystem::path SaveDirIn(const std::filesystem::path& dir) { return dir / "save"; }
inline std::filesystem::path TracePathIn(const std::filesystem::path& dir) { return dir / "trace.jsonl"; }

// Runs `spellrunner --headless --save-dir DIR/save --trace DIR/trace.jsonl ARGS...`; a `script` that is
// not empty is written to DIR/input.txt and played as --input.
inline ProgramRun RunProgram(const std::filesystem::path& dir, const std::vector<std::string>& args,
                             const std::string& script = "") {
    const std::string tracePath = TracePathIn(dir).string();
    std::vector<std::string> all = {"--headless", "--save-dir", SaveDirIn(dir).string(), "--trace", tracePath};
    all.insert(all.end(), args.begin(), args.end());
    if (!script.empty()) {
        const std::filesystem::path input = dir / "input.txt";
        std::ofstream(input) << script;
        all.insert(all.end(), {"--input", input.string()});
    }
    std::ostringstream out, err;
    ProgramRun run;
    run.code = RunMain(all, out, err);
    run.out = out.str();
    run.errors = err.str();
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        run.traceText += line + '\n';
        if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
    }
    // With --autoplay the bot's lines come before the dump.
    const std::size_t brace = run.out.find('{');
    if (brace != std::string::npos) run.dump = nlohmann::json::parse(run.out.substr(brace), nullptr, false);
    return run;
}

// A test that launches the program over one save folder, launch after launch; the last launch's
// results are the fixture's own (`trace`, `dump`, `Find`, ...).
class ProgramWorld : public ScratchTest, protected ProgramRun {
protected:
    // `kind` names the scratch folder.
    explicit ProgramWorld(std::string kind) : ScratchTest(std::move(kind)) {}

    // One launch; returns its exit code.
    int Launch(const std::vector<std::string>& args, const std::string& script = "") {
        static_cast<ProgramRun&>(*this) = RunProgram(Dir(), args, script);
        return code;
    }
    std::filesystem::path SaveDir() const { return SaveDirIn(Dir()); }
};

}  // namespace testsupport
