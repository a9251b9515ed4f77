// Transform::PoseVersion: what must move it (anything that can move the world pose) and what must
// leave it alone (changes off the parent chain), for a leaf two levels down.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Checks a transform's version number against a table of changes, each applied to a fresh copy of
// the same small hierarchy. The test builds the Tree, notes the leaf's version and position, runs
// the change and compares. Every change starts from the same state, so the cases do not depend on
// each other's order.
struct Tree {
    Transform* root;
    Transform* mid;
    Transform* leaf;
    Transform* sibling;  // the leaf's sibling
    Transform* child;    // the leaf's own child
    Transform* other;    // another root
};

// moves says whether the leaf's version must differ afterwards. It can be true with the pose
// unchanged: reparenting with the world pose kept still counts as a change.
struct VersionCase {
    const char* name;
    std::function<void(Tree&)> change;
    bool moves;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VersionCase. Failures then show the case name instead of raw bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class PoseVersions : public ::testing::TestWithParam<VersionCase> {};

TEST_P(PoseVersions, MoveExactlyWhenTheWorldPoseMayHaveChanged) {
    Engine e;
    Tree t;
    t.root = GameObject::Create("root")->transform();
    t.mid = GameObject::Create("mid", t.root)->transform();
    t.leaf = GameObject::Create("leaf", t.mid)->transform();
    t.sibling = GameObject::Create("sibling", t.mid)->transform();
    t.child = GameObject::Create("child", t.leaf)->transform();
    t.other = GameObject::Create("other")->transform();
    // Away from the origin, so that reparenting under it with the local values kept really shifts
    // the leaf, from x = 0 to x = 5.
    t.other->SetLocalPosition({5, 0, 0});
    const std::uint64_t before = t.leaf->PoseVersion();
    // Read after the version, so a Position call that changed the number would make the cases
    // expecting no change fail.
    const Vector3 where = t.leaf->Position();
    GetParam().change(t);
    if (GetParam().moves) {
        // Only a difference is required, not a larger number, so the test does not promise that
        // versions increase.
        EXPECT_NE(t.leaf->PoseVersion(), before);
    } else {
        EXPECT_EQ(t.leaf->PoseVersion(), before);
        EXPECT_EQ(t.leaf->Position(), where) << "the case changes the pose it claims to leave alone";
    }
    // Unchanged since: asking again gives the same number.
    EXPECT_EQ(t.leaf->PoseVersion(), t.leaf->PoseVersion());
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Transforms, PoseVersions,
    ::testing::Values(
        VersionCase{"OwnLocalPosition", [](Tree& t) { t.leaf->SetLocalPosition({1, 2, 3}); }, true},
        VersionCase{"OwnLocalRotation", [](Tree& t) { t.leaf->SetLocalEulerAngles({0, 30, 0}); }, true},
        VersionCase{"OwnLocalScale", [](Tree& t) { t.leaf->SetLocalScale({2, 2, 2}); }, true},
        VersionCase{"OwnWorldPosition", [](Tree& t) { t.leaf->SetPosition({0, 0, 9}); }, true},
        VersionCase{"ParentMoves", [](Tree& t) { t.mid->SetLocalPosition({0, 1, 0}); }, true},
        VersionCase{"GrandparentTurns", [](Tree& t) { t.root->Rotate({0, 90, 0}); }, true},
        VersionCase{"ReparentedKeepingTheWorldPose", [](Tree& t) { t.leaf->SetParent(t.other, true); }, true},
        VersionCase{"ReparentedUnderAMovedRoot", [](Tree& t) { t.leaf->SetParent(t.other, false); }, true},
        VersionCase{"ParentReparented", [](Tree& t) { t.mid->SetParent(t.other, false); }, true},
        VersionCase{"SiblingMoves", [](Tree& t) { t.sibling->SetLocalPosition({4, 4, 4}); }, false},
        VersionCase{"OwnChildMoves", [](Tree& t) { t.child->SetLocalPosition({4, 4, 4}); }, false},
        VersionCase{"AnotherRootMoves", [](Tree& t) { t.other->SetLocalPosition({7, 0, 0}); }, false},
        VersionCase{"OnlyRead",
                    [](Tree& t) {
                        (void)t.leaf->Position();
                        (void)t.leaf->Rotation();
                        (void)t.leaf->LossyScale();
                    },
                    false}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

}  // namespace
