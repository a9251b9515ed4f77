// The dictionary as a data field: its {"key", "value"} list form, errors with their JSON pointers,
// duplicates in hand-written files, references in values, and copies made by Instantiate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/util/SerializableDictionary.h"

namespace {

using nlohmann::json;
using Dict = SerializableDictionary<std::string, int>;
using Traits = engine::FieldTraits<Dict>;

// Reads, writes and copies a SerializableDictionary through the engine's field layer, once by way
// of a registered component and otherwise by calling FieldTraits directly. DictionaryHolder
// supplies the registry with a component whose only field is a dictionary. Problems in the data do
// not throw: a Reader collects the error texts, along with the references still to be resolved,
// and the tests inspect them after the read. Tests that check messages first open a PointerGuard
// with the field name, so that the reported pointers start at /_table.
class DictionaryHolder : public engine::Behaviour {
public:
    // The name given here is the JSON member name for loading and for writing back, so renaming it
    // would break data already saved.
    static void Reflect(engine::TypeBuilder<DictionaryHolder>& t) {
        t.Field("_table", &DictionaryHolder::_table);
    }
    Dict _table;
};

// The context is handed the addresses of the two vectors and reports into them later, so a Reader
// must be used where it was made: the context in a copy would still point at the original's
// vectors.
struct Reader {
    std::vector<std::string> errors;
    std::vector<engine::PendingRef> refs;
    engine::ReadContext ctx{"level.json", &errors, &refs};
};

TEST(SerializableDictionaryData, AComponentFieldLoadsFromItsPairList) {
    engine::Registry::Add<DictionaryHolder>("UtilTest.DictionaryHolder");
    const engine::ComponentInfo* info = engine::Registry::Find("UtilTest.DictionaryHolder");
    ASSERT_NE(info, nullptr);
    DictionaryHolder holder;
    // The lookup on the next line makes sure an index exists before the load. Without it, a load
    // that forgot to discard an old index could pass unnoticed.
    holder._table.Add("stale", 9);
    ASSERT_TRUE(holder._table.ContainsKey("stale"));
    Reader r;
    const json fields = json::parse(R"({"_table": [{"key": "A", "value": 1}, {"key": "B", "value": 2}]})");
    engine::ReadFields(info->fields, &holder, fields, r.ctx, info->name);
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    EXPECT_EQ(holder._table.Keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(holder._table["B"], 2);
    EXPECT_FALSE(holder._table.ContainsKey("stale")) << "the index is rebuilt from the loaded list";

    engine::WriteContext w;
    // Writing gives back the same JSON that was read, so the pair order and the member names
    // survive a round trip.
    EXPECT_EQ(engine::WriteFields(info->fields, &holder, w), fields);
}

TEST(SerializableDictionaryData, ADuplicateKeyKeepsItsLaterPairAndSaysSo) {
    engine::LogCapture log;
    Reader r;
    Dict d;
    // Must stay in scope during the read, since it supplies the /_table part of the pointers in
    // the warning.
    engine::PointerGuard field(r.ctx, "_table");
    Traits::Read(
        json::parse(R"([{"key": "a", "value": 1}, {"key": "b", "value": 2}, {"key": "a", "value": 3}])"), d,
        r.ctx);
    ASSERT_TRUE(r.errors.empty());
    // Pair 0 is dropped and pair 2 kept in its own place, so the order is b, a and the value is 3.
    // This is reported as a warning naming both positions, not as an error, and the load goes on.
    EXPECT_EQ(d["a"], 3);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "level.json: /_table/0: duplicate key; the pair at /_table/2 wins"));
}

TEST(SerializableDictionaryData, BadListsAreRefusedWithTheirPointer) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The last case starts with a valid pair, which shows that pairs read before the faulty one
    // are not added either. The misspelt member is refused by name instead of being skipped.
    const Case cases[] = {
        {R"({"a": 1})", "level.json: /_table: expected an array"},
        {R"([[1, 2]])", "level.json: /_table/0: expected a {\"key\", \"value\"} pair"},
        {R"([{"key": "a"}])", "level.json: /_table/0: a dictionary pair needs both"},
        {R"([{"key": "a", "value": 1, "vaule": 2}])", "level.json: /_table/0/vaule: unknown field"},
        {R"([{"key": "a", "value": 1}, {"key": 5, "value": 2}])",
         "level.json: /_table/1/key: expected a string"},
    };
    for (const auto& c : cases) {
        Reader r;
        Dict d;
        d.Add("kept", 1);
        engine::PointerGuard field(r.ctx, "_table");
        Traits::Read(json::parse(c.text), d, r.ctx);
        ASSERT_EQ(r.errors.size(), 1u) << c.text;
        // Finding the text at position 0 is a prefix test, so a message may go on with further
        // detail after the part listed in the case.
        EXPECT_EQ(r.errors[0].rfind(c.error, 0), 0u) << r.errors[0];
        EXPECT_EQ(d.Keys(), (std::vector<std::string>{"kept"}))
            << "a refused list changes nothing: " << c.text;
    }
    Reader r;
    Dict d;
    engine::PointerGuard field(r.ctx, "_table");
    // A value of the wrong type is reported by the value's own reader with the pointer extended to
    // /value. Only the message is checked here, not what the dictionary holds afterwards.
    Traits::Read(json::parse(R"([{"key": "a", "value": "one"}])"), d, r.ctx);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].rfind("level.json: /_table/0/value: expected an integer", 0), 0u) << r.errors[0];
}

TEST(SerializableDictionaryData, ReferencesInValuesResolveIntoTheStoredPairs) {
    engine::Engine e;
    engine::GameObject* gate = engine::GameObject::Create("Gate");
    engine::GameObject* pad = engine::GameObject::Create("Pad");
    using RefDict = SerializableDictionary<std::string, engine::Ref<engine::GameObject>>;
    RefDict d;
    Reader r;
    engine::FieldTraits<RefDict>::Read(json::parse(R"([{"key": "x", "value": {"ref": "gateId"}},
                                                       {"key": "y", "value": {"ref": "padId"}},
                                                       {"key": "x", "value": {"ref": "padId"}}])"),
                                       d, r.ctx);
    ASSERT_TRUE(r.errors.empty());
    // Three pairs come in, but the first x is replaced by the third, which leaves one reference
    // for y and one for x.
    ASSERT_EQ(r.refs.size(), 2u) << "the overridden pair queues nothing";
    std::string problem;
    // Applying a reference writes into the pair stored in the dictionary, so it must stay alive
    // until all are applied. Had the dropped pair queued its reference, gate would have been asked
    // for as well.
    for (auto& ref : r.refs) ASSERT_TRUE(ref.apply(ref.id == "gateId" ? *gate : *pad, problem)) << problem;
    EXPECT_EQ(d["y"].Get(), pad);
    EXPECT_EQ(d["x"].Get(), pad);
}

TEST(SerializableDictionaryData, ACopyHasItsOwnFreshIndex) {
    Dict source;
    source.Add("p", 1);
    source.Add("q", 2);
    Dict target;
    target.Add("old", 5);
    // Builds the target's index before the copy, so that an index wrongly kept would still find
    // the old key afterwards.
    ASSERT_TRUE(target.ContainsKey("old"));
    engine::CopyContext ctx;
    engine::FieldTraits<Dict>::Copy(source, target, ctx);
    EXPECT_FALSE(target.ContainsKey("old"));
    EXPECT_EQ(target["q"], 2);
    target.Set("p", 10);
    EXPECT_EQ(source["p"], 1) << "the copy does not share storage";
}

}  // namespace
