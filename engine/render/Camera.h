// A view into the 3D world: perspective (or orthographic) projection onto the whole screen, the
// clear colour, and conversions between world and screen space (pixels, origin bottom-left).
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Matrix4x4.h"
#include "engine/scene/Behaviour.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct CameraRay {
    Vector3 origin;
    Vector3 direction;  // unit length
};

class Camera : public Behaviour {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    Camera() = default;

    // The first enabled camera on an active object tagged "MainCamera" (in the order cameras were
    // enabled); null when there is none.
    static Camera* Main();
    // Every enabled camera on an active object, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { _near = d; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { _far = d; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    float OrthographicSize() const { return _orthographicSize; }  // half the view height in units
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { _background = c; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    // Cameras draw in increasing depth order.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // x, y in pixels of the current screen (origin bottom-left), z the distance in front of the
    // camera along its forward axis in world units. A point behind the camera gets a negative z
    // (and x, y mirrored through the centre, as the projection gives them).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of `screen` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    CameraRay ScreenPointToRay(Vector3 screen) const;

    // World to view space: our left-handed space moved so the camera sits at the origin looking +z.
    Matrix4x4 ViewMatrix() const;
    // View to clip space for the current screen aspect, depth mapped to [-1, 1].
    Matrix4x4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    std::string DumpSummary() const override;

private:
    friend void RegisterRenderTypes();
    Vector3 WorldToView(Vector3 world) const;

    float _fieldOfView = 60.f;
    float _near = 0.3f;
    float _far = 1000.f;
    bool _orthographic = false;
    float _orthographicSize = 5.f;
    Color _background{0.19f, 0.3f, 0.47f, 1.f};
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    float _depth = -1.f;
};

}  // namespace engine
