// World-to-screen projection of the main camera against points whose pixels are known by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Checks how a camera is chosen as the main one and how it maps between world space and pixels.
// The fixture fixes the screen at 540 by 960, and the expected pixels are worked out from that
// size, so it has to be set before projecting. The tests start with hand-computed points, then
// turn the camera and resize the screen, and finally check the inverse mapping and the raw
// matrices against the same projection.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    // Screen size is shared static state, so the default is put back for whatever test runs next.
    void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    Camera* MakeCamera(const char* name, bool mainTag, Vector3 pos = {}, Vector3 euler = {}) {
        GameObject* go = GameObject::Create(name);
        if (mainTag) go->SetTag(Camera::MAIN_CAMERA_TAG);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }

    Engine _engine;
};

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("Untagged", false);
    Camera* first = MakeCamera("First", true);
    Camera* second = MakeCamera("Second", true);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabling the first camera again puts it back in front, while the second stays out because
    // its object is inactive.
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    Object::Destroy(first->gameObject());
    // A frame is run between Destroy and the check, so that the destruction has been carried out.
    _engine.Frame(1 / 60.f);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// The z of screen is the depth along the view axis in world units, not a normalised value.
struct ProjectionCase {
    const char* what;
    Vector3 world;
    Vector3 screen;
};

TEST_F(CameraTest, WorldToScreenPointOfKnownPoints) {
    // fov 90 makes tan(fov/2) = 1: at depth d the view spans +-d vertically and +-d*aspect across.
    Camera* cam = MakeCamera("Cam", true, {1.f, 2.f, 3.f});
    cam->SetFieldOfView(90.f);
    const float aspect = 540.f / 960.f;
    // For the half way case the depth is 8 - 3 = 5, so the view reaches 5 up and 5 * aspect
    // across. The offsets are half of those, giving x = 270 + 135 = 405 and y = 480 + 240 = 720.
    const ProjectionCase cases[] = {
        {"centre", {1.f, 2.f, 13.f}, {270.f, 480.f, 10.f}},
        {"top edge", {1.f, 12.f, 13.f}, {270.f, 960.f, 10.f}},
        {"bottom edge", {1.f, -8.f, 13.f}, {270.f, 0.f, 10.f}},
        {"right edge", {1.f + 10.f * aspect, 2.f, 13.f}, {540.f, 480.f, 10.f}},
        {"left edge", {1.f - 10.f * aspect, 2.f, 13.f}, {0.f, 480.f, 10.f}},
        {"half way up-right", {1.f + 2.5f * aspect, 4.5f, 8.f}, {405.f, 720.f, 5.f}},
        // Behind the camera: negative depth, mirrored through the centre by the projection.
        {"behind", {1.f + 5.f * aspect, 2.f + 5.f, -7.f}, {135.f, 240.f, -10.f}},
    };
    for (const auto& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.what;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
    }
}

TEST_F(CameraTest, ProjectionFollowsRotationAndScreenSize) {
    // Turned 90 degrees about y the camera looks along +x; +z of the world is then on its left.
    Camera* cam = MakeCamera("Cam", true, {}, {0.f, 90.f, 0.f});
    cam->SetFieldOfView(90.f);
    Vector3 ahead = cam->WorldToScreenPoint({10.f, 0.f, 0.f});
    EXPECT_NEAR(ahead.x, 270.f, 1e-2f);
    EXPECT_NEAR(ahead.z, 10.f, 1e-4f);
    // One unit to the left at depth 10 is 0.1 / 0.5625 of the half width, about 48 pixels, so the
    // point lands near x = 222.
    EXPECT_LT(cam->WorldToScreenPoint({10.f, 0.f, 1.f}).x, 270.f);

    // Pitched down 20 degrees like the game's finale camera: a point on its view axis is centred.
    Camera* tilted = MakeCamera("Tilted", false, {0.f, 3.f, -5.f}, {20.f, 0.f, 0.f});
    float d = 10.f;
    // Forward has unit length, so scaling it by d makes the expected depth exactly d.
    Vector3 onAxis = Vector3{0.f, 3.f, -5.f} + tilted->transform()->Forward() * d;
    Vector3 s = tilted->WorldToScreenPoint(onAxis);
    EXPECT_NEAR(s.x, 270.f, 1e-2f);
    EXPECT_NEAR(s.y, 480.f, 1e-2f);
    EXPECT_NEAR(s.z, d, 1e-4f);
    EXPECT_LT(tilted->transform()->Forward().y, 0.f) << "positive pitch looks down";

    // The camera is not told of the new size. The centre moves from 270 to 540 because the
    // projection reads the screen when it is called.
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(tilted->WorldToScreenPoint(onAxis).x, 540.f, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    Camera* cam = MakeCamera("Cam", true, {0.5f, 4.f, -6.f}, {15.f, -10.f, 0.f});
    const Vector3 points[] = {{0.f, 0.f, 10.f}, {2.25f, 0.5f, 20.f}, {-2.25f, 1.f, 3.f}};
    for (Vector3 p : points) {
        // The round trip works because the screen point carries its depth in z; x and y alone
        // would fix only a line of sight.
        Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
        CameraRay ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(p));
        // The direction is measured from the ray's own origin, so the check holds wherever along
        // the line the ray starts. A dot product of 1 means the two unit vectors are parallel.
        Vector3 toP = (p - ray.origin).Normalized();
        EXPECT_NEAR(Vector3::Dot(toP, ray.direction), 1.f, 1e-4f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithWorldToScreenPoint) {
    Camera* cam = MakeCamera("Cam", true, {0.5f, 4.f, -6.f}, {15.f, -10.f, 0.f});
    Vector3 p{1.f, 0.5f, 12.f};
    // The view matrix stands on the right because it acts first, and MultiplyPoint has to divide
    // by w for the result to be in the -1 to 1 range.
    Vector3 ndc = (cam->ProjectionMatrix() * cam->ViewMatrix()).MultiplyPoint(p);
    Vector3 s = cam->WorldToScreenPoint(p);
    // Maps -1..1 onto 0..width; an x of 0.5, for example, becomes 0.75 * 540 = 405.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 540.f, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 960.f, s.y, 1e-2f);
    EXPECT_GT(ndc.z, -1.f);
    EXPECT_LT(ndc.z, 1.f);
    // Depth maps near to -1 and far to +1.
    Vector3 nearPt = cam->transform()->Position() + cam->transform()->Forward() * cam->NearClipPlane();
    Vector3 farPt = cam->transform()->Position() + cam->transform()->Forward() * cam->FarClipPlane();
    EXPECT_NEAR((cam->ProjectionMatrix() * cam->ViewMatrix()).MultiplyPoint(nearPt).z, -1.f, 1e-3f);
    EXPECT_NEAR((cam->ProjectionMatrix() * cam->ViewMatrix()).MultiplyPoint(farPt).z, 1.f, 1e-3f);
}

}  // namespace
}  // namespace engine
