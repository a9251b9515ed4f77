// The punching box's glove stays on the spring's tip wherever the glove hangs in the hierarchy: under
// the box as the prefab has it, at the root, or under an object outside the box's subtree.
#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "engine/scene/Transform.h"
#include "game/track/PunchingBox.h"

using namespace engine;

namespace {

class PunchingBoxGlove : public tracktest::TrackWorld {};

enum class GloveParent { Box, Root, Elsewhere };

TEST_F(PunchingBoxGlove, RidesTheTipUnderAnyParentThroughTurnedAndScaledLevels) {
    struct Case {
        const char* name;
        GloveParent parent;
    };
    const Case cases[] = {{"under the box", GloveParent::Box},
                          {"at the root", GloveParent::Root},
                          {"under another object", GloveParent::Elsewhere}};
    // One box per case, each under a turned, scaled and moved level holder, far enough apart.
    std::vector<std::pair<Transform*, Transform*>> gloveAndTip;
    float x = 0.f;
    for (const Case& c : cases) {
        std::string n = c.name;
        auto* level = Make(n + " level", {x, 2.f, 50.f});
        level->transform()->SetLocalRotation(Quaternion::Euler({0.f, 90.f, 0.f}));
        level->transform()->SetLocalScale({2.f, 2.f, 2.f});
        auto* box = Make(n + " box", {1.f, 0.f, 3.f}, level);
        box->transform()->SetLocalRotation(Quaternion::Euler({0.f, -90.f, 0.f}));
        auto* mount = Make(n + " mount", {0.f, 0.6f, 0.6f}, box);
        mount->transform()->SetLocalScale({1.f, 1.f, 2.1f});
        auto* spring = Make(n + " spring", {}, mount);
        spring->transform()->SetLocalScale({1.f, 1.f, 0.55f});
        auto* tip = Make(n + " tip", {0.f, 0.f, 1.f}, spring);
        GameObject* parent = c.parent == GloveParent::Box    ? box
                             : c.parent == GloveParent::Root ? nullptr
                                                             : Make(n + " other", {-3.f, 1.f, 7.f});
        if (parent && c.parent == GloveParent::Elsewhere)
            parent->transform()->SetLocalRotation(Quaternion::Euler({10.f, 30.f, 0.f}));
        auto* glove = Make(n + " glove", {0.f, 0.6f, 1.755f}, parent);
        Add<BRELLIX::PunchingBox>(box, R"({"_spring": {"ref": ")" + n + R"( spring"}, "_punch": {"ref": ")" +
                                           n + R"( glove"}, "_punchPosition": {"ref": ")" + n + R"( tip"}})");
        gloveAndTip.emplace_back(glove->transform(), tip->transform());
        x += 40.f;
    }
    Wake();

    RunTo(0.45f);
    const Vector3 rest = gloveAndTip[0].second->Position();
    // Mid-stroke out, held out, mid-stroke back: the glove is where the tip is.
    for (float t : {0.75f, 1.25f, 1.75f}) {
        RunTo(t);
        for (std::size_t k = 0; k < gloveAndTip.size(); ++k) {
            auto [glove, tip] = gloveAndTip[k];
            EXPECT_LT(Vector3::Distance(glove->Position(), tip->Position()), 1e-4f)
                << cases[k].name << ", t = " << t;
        }
        // Held out, the tip has travelled 2.1 x (1.25 - 0.55) along the box's forward, doubled by the
        // level's scale.
        if (t == 1.25f) {
            EXPECT_NEAR(Vector3::Distance(gloveAndTip[0].second->Position(), rest), 2.f * 2.1f * 0.7f, 1e-3f);
        }
    }
}

}  // namespace
