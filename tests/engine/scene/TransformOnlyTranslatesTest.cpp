// Transform::OnlyTranslates lets hierarchy walks skip the rotation and scale of plain group
// objects, so it must turn false with any rotation or scale, however it was set, and true again
// once both are back to exactly the identity and one.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

struct FlagCase {
    const char* name;
    std::function<void(Transform& t, Transform& scaledParent)> change;
    bool onlyTranslates;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class OnlyTranslates : public ::testing::TestWithParam<FlagCase> {};

TEST_P(OnlyTranslates, FollowsTheLocalRotationAndScale) {
    Engine e;
    Transform& t = *GameObject::Create("t")->transform();
    Transform& scaledParent = *GameObject::Create("parent")->transform();
    scaledParent.SetLocalScale({2.f, 2.f, 2.f});
    ASSERT_TRUE(t.OnlyTranslates()) << "a new object";
    GetParam().change(t, scaledParent);
    EXPECT_EQ(t.OnlyTranslates(), GetParam().onlyTranslates);
}

INSTANTIATE_TEST_SUITE_P(
    All, OnlyTranslates,
    ::testing::Values(
        FlagCase{"Moved", [](Transform& t, Transform&) { t.SetLocalPosition({1.f, 2.f, 3.f}); }, true},
        FlagCase{"Rotated", [](Transform& t, Transform&) { t.SetLocalEulerAngles({0.f, 0.f, 90.f}); }, false},
        FlagCase{"RotatedInWorld", [](Transform& t, Transform&) { t.SetRotation(Quaternion::Euler({10.f, 0.f, 0.f})); },
                 false},
        FlagCase{"RotatedAndBack",
                 [](Transform& t, Transform&) {
                     t.SetLocalEulerAngles({0.f, 45.f, 0.f});
                     t.SetLocalRotation(Quaternion::Identity());
                 },
                 true},
        FlagCase{"ScaledOnOneAxis", [](Transform& t, Transform&) { t.SetLocalScale({1.f, 1.f, 1.5f}); }, false},
        FlagCase{"ScaledAndBack",
                 [](Transform& t, Transform&) {
                     t.SetLocalScale({3.f, 3.f, 3.f});
                     t.SetLocalScale(Vector3::One());
                 },
                 true},
        // Keeping its world size under a parent of scale 2 gives it a local scale of one half.
        FlagCase{"ParentedKeepingItsWorldSize", [](Transform& t, Transform& p) { t.SetParent(&p, true); }, false},
        FlagCase{"ParentedTakingTheParentsSize", [](Transform& t, Transform& p) { t.SetParent(&p, false); }, true},
        FlagCase{"ParentedAndBackToTheRoot",
                 [](Transform& t, Transform& p) {
                     t.SetParent(&p, true);
                     t.SetParent(nullptr, true);
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
