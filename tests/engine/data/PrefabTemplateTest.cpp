// Prefab instances after the first in a load are copies of a template: each must come out exactly
// as the file's build would make it, and wherever the file's build would stop at a limit the copy
// must not hide the error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "engine/data/WriteContext.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace datatest {
namespace {

using engine::GameObject;
using engine::Transform;
using nlohmann::json;

bool InTree(const GameObject& go, const GameObject& root) {
    for (const Transform* t = go.transform(); t; t = t->Parent())
        if (t == root.transform()) return true;
    return false;
}

// "self:Inner/Tip" for an object in `root`'s own tree, "elsewhere:<name>" for any other.
std::string PlaceOf(const GameObject& go, const GameObject& root) {
    if (!InTree(go, root)) return "elsewhere:" + go.Name();
    std::string path;
    for (const Transform* t = go.transform(); t != root.transform(); t = t->Parent())
        path = "/" + t->gameObject()->Name() + path;
    return "self:" + path;
}

json FloatList(std::initializer_list<float> values) { return json(std::vector<float>(values)); }

// Everything an instance is made of: per object its flags, pose, components (type, enabled,
// every registered field) and children; references name where their target is.
json DumpInstance(const GameObject& go, const GameObject& root) {
    engine::WriteContext names([&root](const GameObject& target) { return PlaceOf(target, root); });
    const Transform* t = go.transform();
    auto p = t->LocalPosition();
    auto r = t->LocalRotation();
    auto s = t->LocalScale();
    json out = {{"name", go.Name()},
                {"tag", go.Tag()},
                {"active", go.ActiveSelf()},
                {"inHierarchy", go.ActiveInHierarchy()},
                {"hidden", go.IsHidden()},
                {"pose", {FloatList({p.x, p.y, p.z}), FloatList({r.x, r.y, r.z, r.w}), FloatList({s.x, s.y, s.z})}},
                {"components", json::array()},
                {"children", json::array()}};
    for (auto& owned : go.Components()) {
        const engine::Component& c = *owned;
        if (&c == t) continue;
        const engine::ComponentInfo* info = engine::Registry::FindFor(c);
        json entry = {{"type", info ? info->name : "?"}, {"componentName", c.Name()}};
        if (auto* b = c.As<engine::Behaviour>()) entry["enabled"] = b->Enabled();
        if (info) entry["fields"] = engine::WriteFields(info->fields, info->constSelf(c), names);
        out["components"].push_back(entry);
    }
    for (const Transform* child : t->Children()) out["children"].push_back(DumpInstance(*child->gameObject(), root));
    return out;
}

std::vector<std::string> WithPrefix(const std::vector<std::string>& events, const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PrefabCopies : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The inner prefab's root gains a component from the outer prefab after the inner's own
        // child was built: a copy that added components object by object would wake them in
        // another order than the file's build.
        Write("prefabs/Inner.json", R"({"root": {"name": "Inner",
            "components": [{"type": "Test.Probe", "fields": {"value": 3, "target": {"ref": "tip"}}}],
            "children": [{"id": "tip", "name": "Tip", "hidden": true,
                          "components": [{"type": "Test.Probe", "enabled": false, "fields": {"value": 4}}]}]}})");
        Write("prefabs/Outer.json", R"({"root": {"id": "outer", "name": "Outer", "tag": "Ground",
            "position": [1, 2, 3], "rotation": [0, 30, 0], "scale": [2, 2, 2],
            "components": [{"type": "Test.AllFields", "fields": {
                "b": true, "i": 7, "f": 1.5, "d": 2.5, "s": "text", "c": "x", "v2": [1, 2], "v3": [1, 2, 3],
                "color": "#FF000080", "mode": "Fast", "object": {"ref": "arm"}, "probe": {"ref": "inner"},
                "transformRef": {"ref": "arm"}, "prefab": {"prefab": "prefabs/Inner.json"},
                "ints": [1, 2], "bools": [true, false], "triple": [1, 2, 3], "strings": ["a"],
                "objects": [{"ref": "outer"}, {"ref": "tip2"}],
                "note": {"title": "n", "count": 2, "target": {"ref": "inner"}},
                "notes": [{"title": "m", "target": {"ref": "tip2"}}],
                "calls": [{"target": {"ref": "arm"}, "component": "Test.Probe", "method": "Add", "int": 2},
                          {"target": {"ref": "arm"}, "component": "Test.Probe", "method": "Take", "object": {"ref": "tip2"}}]}}],
            "children": [
                {"id": "arm", "name": "Arm", "active": false,
                 "components": [{"type": "Test.Probe", "fields": {"value": 2, "other": {"ref": "inner"}}}]},
                {"id": "inner", "prefab": "prefabs/Inner.json", "fields": {"Test.Probe": {"value": 5}},
                 "components": [{"type": "Test.Probe", "fields": {"value": 6, "target": {"ref": "arm"}}}],
                 "overrides": {"Tip": {"id": "tip2", "name": "Point",
                                       "components": [{"type": "BRELLIX.Ball", "fields": {"_speed": 9}}]}}}
            ]}})");
    }

    // Loads a scene of `objects` (JSON array text) with events cleared first.
    engine::SceneLoader::Result LoadObjects(const std::string& file, const std::string& objects) {
        Write("scenes/" + file + ".json", R"({"objects": )" + objects + "}");
        Events().clear();
        return Load("scenes/" + file + ".json");
    }
};

TEST_F(PrefabCopies, ALaterInstanceEqualsOneBuiltFromTheFile) {
    const std::string PLAIN = R"({"prefab": "prefabs/Outer.json"})";
    const std::string ELSEWHERE = R"({"id": "plain", "name": "Plain"})";
    struct Case {
        const char* name;
        std::string entry;
    };
    const Case cases[] = {
        {"as the prefab is", PLAIN},
        {"with overrides",
         R"({"prefab": "prefabs/Outer.json", "name": "Renamed", "position": [9, 9, 9], "active": false,
             "fields": {"Test.AllFields": {"i": 100, "object": {"ref": "plain"}}},
             "components": [{"type": "Test.Probe", "fields": {"value": 1, "target": {"ref": "plain"}}}],
             "overrides": {"Arm": {"active": true, "fields": {"Test.Probe": {"value": 50}}},
                           "Inner/Point": {"components": [{"type": "Test.Probe", "fields": {"value": 8}}]}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The only instance of its load is built from the file; the one after a first is a copy.
        auto alone = LoadObjects("Alone", "[" + c.entry + ", " + ELSEWHERE + "]");
        ASSERT_TRUE(alone.ok) << alone.errors.at(0);
        std::vector<std::string> aloneEvents = Events();
        auto first = LoadObjects("First", "[" + PLAIN + ", " + ELSEWHERE + "]");
        ASSERT_TRUE(first.ok) << first.errors.at(0);
        std::vector<std::string> firstEvents = Events();
        auto after = LoadObjects("After", "[" + PLAIN + ", " + c.entry + ", " + ELSEWHERE + "]");
        ASSERT_TRUE(after.ok) << after.errors.at(0);
        ASSERT_EQ(after.roots.size(), 3u);

        EXPECT_EQ(DumpInstance(*after.roots[1], *after.roots[1]), DumpInstance(*alone.roots[0], *alone.roots[0]));
        // The first instance took nothing from the later one's overrides, nor the other way round.
        EXPECT_EQ(DumpInstance(*after.roots[0], *after.roots[0]), DumpInstance(*first.roots[0], *first.roots[0]));
        // Validated and woken in the file's order, and nothing else (no template) was.
        for (const char* hook : {"OnValidate", "Awake", "OnEnable"}) {
            SCOPED_TRACE(hook);
            EXPECT_EQ(WithPrefix(Events(), hook),
                      Concat(WithPrefix(firstEvents, hook), WithPrefix(aloneEvents, hook)));
        }
    }
}

TEST_F(PrefabCopies, NoTemplateOutlivesTheLoad) {
    auto result = LoadObjects("T", R"([{"prefab": "prefabs/Outer.json"}, {"prefab": "prefabs/Outer.json"},
                                       {"prefab": "prefabs/Inner.json"}])");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    std::size_t reachable = 0;
    for (engine::Scene* scene : engine::Lifecycle::Get().LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            reachable += root->GetComponentsInChildren<Transform>(true).size();
    EXPECT_EQ(reachable, engine::Lifecycle::Get().ObjectCount());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->RootObjects().size(), 3u);
    // The copy's references stay inside the copy even after its first sibling is gone.
    engine::Object::DestroyImmediate(result.roots[0]);
    auto* fields = result.roots[1]->GetComponent<AllFields>();
    ASSERT_NE(fields, nullptr);
    ASSERT_NE(fields->object.Get(), nullptr);
    EXPECT_EQ(fields->object->transform()->Parent(), result.roots[1]->transform());
    ASSERT_EQ(fields->calls.calls.size(), 2u);
    EXPECT_EQ(fields->calls.calls[0].target.Get(), fields->object.Get());
}

// A failed data check blames the place that set the value, for a copy as for the file's build.
TEST_F(PrefabCopies, AFailedCheckOnACopyNamesThePrefabPlaceThatSetTheValue) {
    Write("prefabs/Bad.json", R"({"root": {"name": "Bad",
        "components": [{"type": "Test.Probe", "fields": {"value": -1}}],
        "children": [{"prefab": "prefabs/Inner.json", "fields": {"Test.Probe": {"value": -2}}}]}})");
    auto result = LoadObjects("T", R"([{"prefab": "prefabs/Bad.json", "name": "B1"},
                                       {"prefab": "prefabs/Bad.json", "name": "B2"},
                                       {"prefab": "prefabs/Bad.json", "name": "B3", "fields": {"Test.Probe": {"value": 0}}}])");
    const std::string ROOT = "assets/prefabs/Bad.json: /root/components/0: Test.Probe on ";
    const std::string INNER = "assets/prefabs/Bad.json: /root/children/0/fields/Test.Probe: Test.Probe on 'Inner': value below zero";
    EXPECT_EQ(result.errors, (std::vector<std::string>{ROOT + "'B1': value below zero", INNER,
                                                       ROOT + "'B2': value below zero", INNER, INNER}));
}

std::string NestedIn(int depth, const std::string& innermost) {
    std::string s = innermost;
    for (int i = 0; i < depth; ++i) s = R"({"name": "n", "children": [)" + s + "]}";
    return s;
}

// A prefab that fit at its first instance but would cross a limit at a later one: the later one
// is built from the file and reports what the file's build reports.
TEST_F(PrefabCopies, ALaterInstanceBeyondALimitIsReportedAsTheFileBuildWould) {
    Write("prefabs/Tall.json", R"({"root": )" + NestedIn(10, R"({"name": "tip"})") + "}");
    Write("prefabs/Reach.json", R"({"root": {"name": "reach", "children": [{"include": "levels/Part.json"}]}})");
    Write("levels/Part.json", R"({"objects": [{"name": "part"}]})");
    // Opened from the scene, the last level sits one file short of the limit: the prefab itself
    // still opens there, its include does not.
    const int files = engine::SceneLoader::MAX_FILE_DEPTH - 3;
    for (int i = 0; i < files; ++i)
        Write("levels/L" + std::to_string(i) + ".json",
              R"({"objects": [{"include": "levels/L)" + std::to_string(i + 1) + R"(.json"}]})");
    Write("levels/L" + std::to_string(files) + ".json", R"({"objects": [{"prefab": "prefabs/Reach.json"}]})");
    struct Case {
        const char* name;
        std::string first;  // an earlier instance that fits
        std::string later;  // the one that does not
    };
    const Case cases[] = {
        {"objects too deep", R"({"prefab": "prefabs/Tall.json"})",
         NestedIn(engine::SceneLoader::MAX_HIERARCHY_DEPTH - 10, R"({"prefab": "prefabs/Tall.json"})")},
        {"files too deep", R"({"prefab": "prefabs/Reach.json"})", R"({"include": "levels/L0.json"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto alone = LoadObjects("Alone", R"([{"name": "first"}, )" + c.later + "]");
        auto after = LoadObjects("After", R"([{"name": "first", "children": [)" + c.first + "]}, " + c.later + "]");
        ASSERT_FALSE(alone.errors.empty());
        EXPECT_FALSE(after.ok);
        EXPECT_EQ(after.errors, alone.errors);
    }
}

}  // namespace
}  // namespace datatest
