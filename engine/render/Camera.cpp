/*
 * Converts points between world, viewport and screen space, builds the matching matrices, and
 * enters the camera in the render service while it is enabled. A world point is moved into view
 * space, divided by half the view's size at its depth, then scaled to 0..1 and to pixels;
 * ScreenToWorldPoint runs the same steps backwards. The screen size is read on each call, so
 * results follow a resize.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Camera* Camera::Main() {
    if (!Engine::Exists()) return nullptr;
    for (Camera* c : Engine::Get().Service<RenderService>().Cameras())
        if (c->CompareTag(MAIN_CAMERA_TAG)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    if (!Engine::Exists()) return {};
    return Engine::Get().Service<RenderService>().Cameras();
}

void Camera::SetFieldOfView(float degrees) {
    // The lower bound keeps the tangent of the half angle above zero, since the projection divides
    // by it; the upper one stays short of 180 degrees, where that tangent grows without limit.
    _fieldOfView = Mathf::Clamp(degrees, 1e-5f, 179.f);
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    // Converted before dividing, as integer division would turn 1920 by 1080 into 1 instead of
    // about 1.78.
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Vector3 Camera::WorldToView(Vector3 world) const {
    const Transform* t = transform();
    return Quaternion::Inverse(t->Rotation()) * (world - t->Position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = WorldToView(world);
    float nx, ny;
    if (_orthographic) {
        nx = v.x / (_orthographicSize * Aspect());
        ny = v.y / _orthographicSize;
    } else {
        float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        // A point on the camera plane has no projection; keep it finite.
        float z = std::fabs(v.z) < 1e-6f ? (v.z < 0.f ? -1e-6f : 1e-6f) : v.z;
        nx = v.x / (z * tanHalf * Aspect());
        ny = v.y / (z * tanHalf);
    }
    // Maps -1..1 to 0..1: with orthographic size 5, a view height of 2.5 gives ny 0.5 and viewport
    // y 0.75. The depth returned is the real one, not the value adjusted for the division.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(PixelWidth()), vp.y * static_cast<float>(PixelHeight()), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float nx = screen.x / static_cast<float>(PixelWidth()) * 2.f - 1.f;
    float ny = screen.y / static_cast<float>(PixelHeight()) * 2.f - 1.f;
    Vector3 v;
    if (_orthographic) {
        v = {nx * _orthographicSize * Aspect(), ny * _orthographicSize, screen.z};
    } else {
        float tanHalf = std::tan(_fieldOfView * Mathf::Deg2Rad * 0.5f);
        // The offsets grow with depth, so at depth 0 every pixel gives the camera's own position.
        v = {nx * tanHalf * Aspect() * screen.z, ny * tanHalf * screen.z, screen.z};
    }
    const Transform* t = transform();
    return t->Position() + t->Rotation() * v;
}

CameraRay Camera::ScreenPointToRay(Vector3 screen) const {
    const Transform* t = transform();
    if (_orthographic) {
        // Orthographic rays are parallel, so the pixel moves the origin, on the near plane, and
        // not the direction.
        Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, _near});
        return {origin, t->Forward()};
    }
    Vector3 origin = t->Position();
    // Any positive depth would give the same direction; 0 would leave no vector to normalise.
    Vector3 through = ScreenToWorldPoint({screen.x, screen.y, 1.f});
    return {origin, (through - origin).Normalized()};
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    Quaternion inv = Quaternion::Inverse(t->Rotation());
    // The translation applies first, then the rotation, the same order as in WorldToView.
    return Matrix4x4::Rotate(inv) * Matrix4x4::Translate(-t->Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (_orthographic) return Matrix4x4::Orthographic(_orthographicSize, Aspect(), _near, _far);
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far);
}

void Camera::OnEnable() {
    Engine::Get().Service<RenderService>().Add(this);
}
void Camera::OnDisable() {
    Engine::Get().Service<RenderService>().Remove(this);
}

std::string Camera::DumpSummary() const {
    return (_orthographic ? "ortho size " + std::to_string(_orthographicSize)
                          : "fov " + std::to_string(static_cast<int>(_fieldOfView))) +
           (CompareTag(MAIN_CAMERA_TAG) ? ", main" : "");
}

}  // namespace engine
