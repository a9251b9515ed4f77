// Every built-in field type read from a scene file, written back and copied by Instantiate,
// plus the type errors each one reports.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/Instantiate.h"
#include "engine/data/WriteContext.h"
#include "engine/scene/Transform.h"

using nlohmann::json;

namespace datatest {
namespace {

// One row of the round-trip table. Both input and expected are JSON text: input is pasted into a
// scene as the field's value, and expected is parsed and compared with what the field writes back.
struct RoundTrip {
    const char* field;
    const char* input;
    const char* expected;  // null: same as input
};

// Rows with their own expected text show how a value is normalised: 66 is the character code of
// "B", missing vector parts become 0, a missing alpha becomes 1, and a component name is dropped
// where the field's type already implies it. Mode 5 is written as "Wild", while 3 has no name and
// stays a number. The fractions used are exact in binary, so members held as float compare equal
// to the parsed doubles.
const RoundTrip ROUND_TRIPS[] = {
    {"b", "true", nullptr},
    {"i", "-42", nullptr},
    {"f", "2.5", nullptr},
    {"d", "0.125", nullptr},
    {"s", R"("quote \" and ünïcode")", nullptr},
    {"c", R"("A")", nullptr},
    {"c", "66", R"("B")"},
    {"v2", "[1.5, -2.0]", nullptr},
    {"v2", R"({"x": 3.0})", "[3.0, 0.0]"},
    {"v3", "[1.0, 2.0, 3.0]", nullptr},
    {"color", "[0.5, 0.25, 1.0, 0.75]", nullptr},
    {"color", "[0.5, 0.25, 1.0]", "[0.5, 0.25, 1.0, 1.0]"},
    {"color", R"("#FF0000")", "[1.0, 0.0, 0.0, 1.0]"},
    {"mode", R"("Fast")", nullptr},
    {"mode", "5", R"("Wild")"},
    {"mode", "3", nullptr},
    {"object", R"({"ref": "b"})", nullptr},
    {"object", "null", nullptr},
    {"probe", R"({"ref": "b"})", nullptr},
    {"probe", R"({"ref": "b", "component": "Test.Probe"})", R"({"ref": "b"})"},
    {"transformRef", R"({"ref": "kid", "component": "Transform"})", R"({"ref": "kid"})"},
    {"prefab", R"({"prefab": "prefabs/Slot.json"})", nullptr},
    {"prefab", "null", nullptr},
    {"shape", R"("Shapes/Sphere")", nullptr},
    {"shape", "null", nullptr},
    {"ints", "[1, 2, 3]", nullptr},
    {"ints", "[]", nullptr},
    {"bools", "[true, false, true]", nullptr},
    {"triple", "[1.0, 2.0, 3.0]", nullptr},
    {"objects", R"([{"ref": "a"}, {"ref": "kid"}, null])", nullptr},
    {"strings", R"(["x", "y"])", nullptr},
    {"note", R"({"title": "t", "count": 3, "target": {"ref": "b"}})", nullptr},
    {"note", R"({"count": 2})", R"({"title": "", "count": 2, "target": null})"},
    {"notes", R"([{"title": "n1", "count": 1, "target": null}, {"title": "n2", "count": 2, "target": {"ref": "kid"}}])",
     nullptr},
    {"calls", R"([{"target": {"ref": "b"}, "component": "Test.Probe", "method": "Hit"}])",
     R"([{"target": {"ref": "b"}, "component": "Test.Probe", "method": "Hit"}])"},
    {"calls",
     R"([{"target": {"ref": "b"}, "component": "Test.Probe", "method": "Add", "int": 3},
         {"target": {"ref": "b"}, "component": "Test.Probe", "method": "SetNumber", "float": 0.5},
         {"target": {"ref": "b"}, "component": "Test.Probe", "method": "Flag", "bool": true},
         {"target": {"ref": "b"}, "component": "Test.Probe", "method": "Say", "string": "hi"},
         {"target": {"ref": "b"}, "component": "Test.Probe", "method": "Take", "object": {"ref": "kid", "component": "Test.Probe"}},
         {"target": {"ref": "kid"}, "component": "GameObject", "method": "SetActive", "bool": false}])",
     nullptr},
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the failing
// row as, for example, "i = -42" instead of raw bytes.
void PrintTo(const RoundTrip& rt, std::ostream* os) { *os << rt.field << " = " << rt.input; }

// DataTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FieldTypes : public DataTest, public ::testing::WithParamInterface<RoundTrip> {
protected:
    // The prefab file and the sphere resource must exist before a scene loads, because a reference
    // to a missing one is a load error.
    void SetUp() override {
        DataTest::SetUp();
        Write("prefabs/Slot.json", R"({"root": {"name": "Slot"}})");
        engine::Resources::Register("Shapes/Sphere", std::make_shared<Shape>("Sphere"));
    }
    // Builds a scene where a holds the field under test, kid is a's child and b is a separate
    // root, so a row can refer to the owner, to something below it or to something outside its
    // tree. The value goes in unquoted and unescaped, so it must be valid JSON itself: "i" with
    // "-42" gives "fields": {"i": -42}.
    std::string Scene(const std::string& field, const std::string& value) {
        return R"({"objects": [
            {"id": "a", "name": "a", "components": [{"type": "Test.AllFields", "fields": {")" +
               field + "\": " + value + R"(}}],
             "children": [{"id": "kid", "name": "kid", "components": [{"type": "Test.Probe"}]}]},
            {"id": "b", "name": "b", "components": [{"type": "Test.Probe"}]}
        ]})";
    }
    // Writes one field through its registry entry, so a single helper serves every field type. The
    // name must be one that AllFields::Reflect registers, because the lookup result is used
    // directly.
    static json FieldOf(const AllFields& c, const std::string& field) {
        const engine::ComponentInfo* info = engine::Registry::Find("Test.AllFields");
        engine::WriteContext ctx;
        return info->FindField(field)->write(&c, ctx);
    }
};

// Each row is checked twice: once on the loaded component and once on a copy of it, both against
// the same expected JSON.
TEST_P(FieldTypes, ReadsWritesAndCopies) {
    const RoundTrip& rt = GetParam();
    Write("scenes/T.json", Scene(rt.field, rt.input));
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    // Comparing parsed values instead of text keeps spacing and key order from mattering.
    json expected = json::parse(rt.expected ? rt.expected : rt.input);

    auto* a = result.roots.at(0)->GetComponent<AllFields>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FieldOf(*a, rt.field), expected) << rt.field;

    // A copy carries the same value; its in-tree references are checked in InstantiateTest.
    auto* copy = engine::Instantiate(a);
    ASSERT_NE(copy, nullptr);
    // The "objects" row refers to a and to its child kid, and the copy is expected to write the
    // same ids as the original.
    EXPECT_EQ(FieldOf(*copy, rt.field), expected) << rt.field;
}

// Each row becomes a test of its own, with a new asset folder and a newly loaded scene.
INSTANTIATE_TEST_SUITE_P(Table, FieldTypes, ::testing::ValuesIn(ROUND_TRIPS));

// Looks at the C++ members directly, since a reader and a writer sharing the same mistake would
// still agree in the round trip. It runs on the plain DataTest fixture, so it has to provide the
// prefab and the sphere itself.
TEST_F(DataTest, ReadValuesLandInTheMembers) {
    Write("prefabs/Slot.json", R"({"root": {"name": "Slot"}})");
    // Kept in a variable so that the loaded field can be compared with this very object and not
    // just with its name.
    auto sphere = std::make_shared<Shape>("Sphere");
    engine::Resources::Register("Shapes/Sphere", sphere);
    Write("scenes/T.json", R"({"objects": [
        {"id": "a", "name": "a", "components": [{"type": "Test.AllFields", "fields": {
            "i": 7, "c": "Q", "v3": [1, 2, 3], "mode": "Wild", "object": {"ref": "b"}, "probe": {"ref": "b"},
            "shape": "Shapes/Sphere", "objects": [{"ref": "b"}, null], "note": {"target": {"ref": "a"}},
            "triple": [4, 5, 6]}}]},
        {"id": "b", "name": "b", "components": [{"type": "Test.Probe"}]}
    ]})");
    auto result = Load("scenes/T.json");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    auto* a = result.roots[0]->GetComponent<AllFields>();
    engine::GameObject* b = result.roots[1];
    EXPECT_EQ(a->i, 7);
    EXPECT_EQ(a->c, 'Q');
    // The scene gives whole numbers here, so this also shows that integers are accepted for float
    // parts.
    EXPECT_FLOAT_EQ(a->v3.z, 3.f);
    EXPECT_EQ(a->mode, Mode::Wild);
    // The same JSON, {"ref": "b"}, gives the object for this field and its Probe for the next one.
    // The target b is declared after a, so references to later objects must resolve too.
    EXPECT_EQ(a->object.Get(), b);
    EXPECT_EQ(a->probe.Get(), b->GetComponent<Probe>());
    EXPECT_EQ(a->shape, sphere);
    ASSERT_EQ(a->objects.size(), 2u);
    EXPECT_EQ(a->objects[0].Get(), b);
    // A null element keeps its place as an empty reference, which is why the size above is 2 and
    // not 1.
    EXPECT_FALSE(a->objects[1]);
    // The reference sits inside a nested record and points back to the object that owns the
    // component.
    EXPECT_EQ(a->note.target.Get(), result.roots[0]);
    // An exact comparison works because 6 has an exact float representation.
    EXPECT_EQ(a->triple[2], 6.f);
}

// One row of the error table: a value that must make the whole file fail, with the complete text
// of the first error after the file name.
struct BadValue {
    const char* field;
    const char* input;
    const char* message;  // after "assets/scenes/T.json: "
};

// Each message starts with a JSON pointer to the exact spot, counting from 0, so the second
// element of "objects" ends in /objects/1. Several rows sit just past a limit: 4294967296 is 2^32
// and does not fit a 32-bit int, 1e39 fits a double but not a float, and -1e400 fits neither and
// gets a message of its own. The "probe" and "calls" rows rely on a having only AllFields and b
// only a Probe.
const BadValue BAD_VALUES[] = {
    {"i", "1.5", "/objects/0/components/0/fields/i: expected an integer, got a number"},
    {"i", "4294967296", "/objects/0/components/0/fields/i: integer out of range"},
    {"f", "1e39", "/objects/0/components/0/fields/f: number beyond the range of a float (about 3.4e38)"},
    {"v3", "[0, -4e38, 0]", "/objects/0/components/0/fields/v3/1: number beyond the range of a float (about 3.4e38)"},
    {"v2", R"({"y": 1e300})", "/objects/0/components/0/fields/v2/y: number beyond the range of a float (about 3.4e38)"},
    {"d", "-1e400", "/objects/0/components/0/fields/d: number -1e400 is too large (beyond the range of a double)"},
    {"b", "1", "/objects/0/components/0/fields/b: expected a boolean, got an integer"},
    {"s", "3", "/objects/0/components/0/fields/s: expected a string, got an integer"},
    {"c", R"("AB")", "/objects/0/components/0/fields/c: expected a single character, got \"AB\""},
    {"v3", "[1, 2]", "/objects/0/components/0/fields/v3: expected 3 numbers, got 2"},
    {"v3", R"([1, "2", 3])", "/objects/0/components/0/fields/v3/1: expected a number, got a string"},
    {"color", R"("red")", "/objects/0/components/0/fields/color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\""},
    {"mode", R"("Medium")", "/objects/0/components/0/fields/mode: unknown value 'Medium' of Test.Mode"},
    {"triple", "[1]", "/objects/0/components/0/fields/triple: expected 3 elements, got 1"},
    {"ints", R"([1, "x"])", "/objects/0/components/0/fields/ints/1: expected an integer, got a string"},
    {"object", R"({"ref": "nobody"})", "/objects/0/components/0/fields/object: unknown object id 'nobody'"},
    {"object", R"({"id": "b"})", "/objects/0/components/0/fields/object/id: unknown key 'id' in a reference"},
    {"object", R"({"ref": "b", "component": "Test.Probe"})",
     "/objects/0/components/0/fields/object: a GameObject reference takes no component"},
    {"probe", R"({"ref": "a"})", "/objects/0/components/0/fields/probe: object 'a' has no Test.Probe"},
    {"probe", R"({"ref": "b", "component": "Test.AllFields"})",
     "/objects/0/components/0/fields/probe: object 'b' has no component Test.AllFields"},
    {"probe", R"({"ref": "a", "component": "Test.AllFields"})",
     "/objects/0/components/0/fields/probe: component Test.AllFields is not a Test.Probe"},
    {"objects", R"([null, {"ref": "ghost"}])", "/objects/0/components/0/fields/objects/1: unknown object id 'ghost'"},
    {"shape", R"("Shapes/Cube")", "/objects/0/components/0/fields/shape: unknown resource 'Shapes/Cube'"},
    {"prefab", R"({"prefab": "prefabs/Missing.json"})",
     "/objects/0/components/0/fields/prefab/prefab: prefab prefabs/Missing.json: file not found"},
    {"prefab", R"({"prefab": "../outside.json"})",
     "/objects/0/components/0/fields/prefab/prefab: prefab path '../outside.json' is not inside the asset folder"},
    {"prefab", R"("prefabs/Slot.json")",
     "/objects/0/components/0/fields/prefab: expected a prefab reference {\"prefab\": \"prefabs/Name.json\"}"},
    {"note", R"({"titel": "x"})", "/objects/0/components/0/fields/note/titel: unknown field 'titel' of datatest.Note"},
    {"notes", R"([{"count": "x"}])", "/objects/0/components/0/fields/notes/0/count: expected an integer, got a string"},
    {"calls", R"([{"target": {"ref": "b"}, "component": "Test.Probe", "method": "Nope"}])",
     "/objects/0/components/0/fields/calls/0/method: unknown method 'Nope' of Test.Probe"},
    {"calls", R"([{"target": {"ref": "b"}, "component": "Test.Probe", "method": "Add"}])",
     "/objects/0/components/0/fields/calls/0/method: method 'Add' of Test.Probe cannot be called with no argument"},
    {"calls", R"([{"target": {"ref": "b"}, "component": "Test.Probe", "method": "Hit", "float": 1}])",
     "/objects/0/components/0/fields/calls/0/method: method 'Hit' of Test.Probe cannot be called with a float argument"},
    {"calls", R"([{"target": {"ref": "b"}, "component": "Test.Nope", "method": "Hit"}])",
     "/objects/0/components/0/fields/calls/0/component: unknown component type 'Test.Nope'"},
    {"calls", R"([{"target": {"ref": "a"}, "component": "Test.Probe", "method": "Hit"}])",
     "/objects/0/components/0/fields/calls/0/target: object 'a' has no component Test.Probe"},
    {"calls", R"([{"target": {"ref": "b"}, "component": "GameObject", "method": "SetActive"}])",
     "/objects/0/components/0/fields/calls/0/method: GameObject has no method 'SetActive' callable with no argument"},
    {"calls", R"([{"target": {"ref": "b"}, "component": "Test.Probe", "method": "Add", "int": 1, "float": 2}])",
     "/objects/0/components/0/fields/calls/0/int: a callback takes at most one argument"},
};

void PrintTo(const BadValue& bad, std::ostream* os) { *os << bad.field << " = " << bad.input; }

// Needs no setup beyond the base class, since the test body writes the one prefab file that the
// rows use.
class FieldErrors : public DataTest, public ::testing::WithParamInterface<BadValue> {};

// Loads a scene with a single bad value and checks that the load fails as a whole: no roots, the
// exact first error and no trace of the objects.
TEST_P(FieldErrors, RefuseTheFileWithFileAndPointer) {
    const BadValue& bad = GetParam();
    // The file has to exist so that the row giving its path as a plain string fails for the form
    // of the reference and not for a missing prefab.
    Write("prefabs/Slot.json", R"({"root": {"name": "Slot"}})");
    Write("scenes/T.json", R"({"objects": [
        {"id": "a", "name": "a", "components": [{"type": "Test.AllFields", "fields": {")" +
                               std::string(bad.field) + "\": " + bad.input + R"(}}]},
        {"id": "b", "name": "b", "components": [{"type": "Test.Probe"}]}
    ]})");
    auto result = Load("scenes/T.json");
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.roots.empty());
    // Fatal, because the comparison below reads the first element.
    ASSERT_FALSE(result.errors.empty());
    // The whole string must match, including the path, which starts at the asset folder's own name
    // and leaves out the scratch directory above it. Later errors are not compared.
    EXPECT_EQ(result.errors[0], std::string("assets/scenes/T.json: ") + bad.message);
    // Nothing of a refused file stays behind or wakes up.
    EXPECT_EQ(engine::GameObject::Find("a"), nullptr);
    // SetUp emptied the list, so an entry could only come from this load. The Probe on b is the
    // witness here: its hooks record events, while AllFields records none.
    EXPECT_TRUE(Events().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FieldErrors, ::testing::ValuesIn(BAD_VALUES));

}  // namespace
}  // namespace datatest
