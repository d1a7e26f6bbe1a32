// Cameras: projection, viewport and the conversions between world, viewport and screen.
// Screen points are pixels from the bottom-left corner of the screen (engine::Screen), with z the
// distance in front of the camera along its forward axis. The camera looks down its +z axis; its
// scale is ignored. Perspective and orthographic projections map view z in [near, far] to
// [-1, 1], as engine::Matrix4x4::Perspective and Ortho do.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
    ENGINE_COMPONENT(Camera, "Engine.Camera")
  public:
    ~Camera() override;

    bool orthographic = false;
    // Half the view's height in world units.
    float orthographicSize = 5.0f;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Normalised viewport rectangle on the screen.
    Rect rect{0, 0, 1, 1};
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0196078f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    uint32_t cullingMask = 0xFFFFFFFFu;
    int targetDisplay = 0;

    // Width over height of the pixel rect unless set.
    float aspect() const;
    void SetAspect(float a);
    void ResetAspect() { aspectSet_ = false; }

    Rect pixelRect() const;
    void SetPixelRect(Rect pixels);
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 projectionMatrix() const;
    // The inverse of the camera's placement (position and rotation).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the point: along the view for perspective, along forward
    // for orthographic cameras.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    // The first enabled camera on an active object tagged "MainCamera", in the order cameras
    // were enabled; null when there is none.
    static Camera* main();
    // The camera being drawn; headless it is the main camera.
    static Camera* current();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec3 ToView(Vec3 world) const;
    Vec3 FromView(Vec3 view) const;
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
    bool registered_ = false;
};

}  // namespace engine
