// An orbit camera around a target: drag turns it, the scroll wheel or a two-finger pinch zooms.
// Runs after every other per-frame update: move, rotate, zoom.
#pragma once

#include <cstdint>

#include "engine/core/core.h"
#include "engine/core/render/camera.h"

namespace kit {

class CameraOrbit : public engine::Component {
    ENGINE_COMPONENT(CameraOrbit, "Kit.CameraOrbit")
  public:
    static constexpr int kExecutionOrder = 9000;

    engine::Ref<engine::Transform> target;
    float rotationSmooth = 4.0f;
    float horizontalSpeed = 1.0f;
    float verticalSpeed = 12.0f;
    float verticalRotationMin = 50.0f;
    float verticalRotationMax = 100.0f;
    float _zoom = 0.0f;
    float minZoom = 15.0f;
    float maxZoom = 50.0f;
    float zoomSpeed = 12.0f;
    float multitouchZoomSpeed = 0.1f;
    float _horizontalRotationY = 70.0f;
    float _verticalRotationX = 55.0f;
    uint32_t CamOcclusion = 0;  // layer mask of occluders
    engine::Vec3 camMask;       // the last desired camera position
    bool _wasMultitouch = false;
    engine::Vec2 _mouseLastPos;
    float HorizontalAxis = 0.0f;
    float VerticalAxis = 0.0f;

    // 0 above 360, v + 360 below 0.
    static float ClampAngle(float v);
    engine::Vec3 SmoothCamMethod(engine::Vec3 position, bool isCollision) const;
    // A line cast from `follow` to camMask against CamOcclusion: on a hit the point half a unit
    // off the occluder (keeping the height of `position`) and a faster smoothing.
    engine::Vec3 OccludeRay(engine::Vec3 position, engine::Vec3& follow, bool& isCollision);

    // The line cast OccludeRay asks; true on a hit, with its point and normal. The 3D world's
    // `Physics::Linecast` unless another is set here (none brings it back).
    using LineCast = bool (*)(engine::Vec3 from, engine::Vec3 to, uint32_t layerMask, engine::Vec3& point,
                              engine::Vec3& normal);
    static void SetOcclusionCast(LineCast cast);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Vec3 DesiredPosition() const;
    engine::Vec2 RotationInput();
    static float PinchAmount();
};

}  // namespace kit
