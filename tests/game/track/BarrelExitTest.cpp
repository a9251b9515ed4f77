// When the barrel hides the shot ball from the camera: a ball just out of the muzzle but under its lip
// is still behind the barrel for a view that chases from behind and above; one clear of it, above
// it, beside it or with the barrel behind the eye is not.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/track/BarrelExit.h"

namespace {

using BRELLIX::BarrelExit;
using engine::Vector3;

TEST(BarrelExitSight, TheBarrelHidesTheBallOnlyWhereItStandsInTheLineOfSight) {
    // The game's cannon: the barrel rises at 30 degrees from its breech to the muzzle, 0.7 thick.
    const Vector3 breech{0.f, 1.f, 85.4f}, mouth{0.f, 2.35f, 87.7f};
    constexpr float BARREL = 0.7f, BALL = 0.5f;
    struct Case {
        const char* what;
        Vector3 eye, ball;
        bool hidden;
    };
    const Case cases[] = {
        {"just out, under the lip, chased from behind", {0.f, 4.3f, 82.8f}, {0.f, 1.5f, 88.55f}, true},
        {"its top peeks over the muzzle, the rest is hidden", {0.f, 4.3f, 82.8f}, {0.f, 3.1f, 88.6f}, true},
        {"well clear ahead", {0.f, 5.f, 86.3f}, {0.f, 1.9f, 92.55f}, false},
        {"high above the muzzle", {0.f, 4.3f, 82.8f}, {0.f, 6.f, 88.f}, false},
        {"off to the side", {0.f, 4.3f, 82.8f}, {3.f, 1.5f, 88.55f}, false},
        {"the view already ahead of the cannon", {0.f, 5.f, 89.f}, {0.f, 2.f, 95.f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarrelExit::BehindBarrel(c.eye, c.ball, BALL, breech, mouth, BARREL), c.hidden) << c.what;
}

}  // namespace
