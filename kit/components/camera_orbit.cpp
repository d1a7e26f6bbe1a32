/*
 * Keeps a camera at a distance from its target, steered by pointer, wheel and pinch. LateUpdate
 * first moves the camera from the stored angles and zoom and reads input afterwards, so a drag
 * shows in the next frame's move. The two angles and _zoom carry the view between frames, while
 * _mouseLastPos and _wasMultitouch carry the drag. The target has to be set before Start, which
 * reads its angles.
 */
#include "kit/components/camera_orbit.h"

#include <cmath>

#include "engine/physics3d/physics3d.h"

namespace kit {

namespace {
// The comma expression exists for its side effect: initialising this constant registers the
// execution order during static initialisation.
const bool kLateOrder =
    (engine::TypeRegistry::SetExecutionOrder<CameraOrbit>(CameraOrbit::kExecutionOrder), true);

// The 3D world's line cast.
bool WorldLinecast(engine::Vec3 from, engine::Vec3 to, uint32_t layerMask, engine::Vec3& point,
                   engine::Vec3& normal) {
    engine::RaycastHit hit = engine::Physics::Linecast(from, to, layerMask);
    if (!hit) return false;
    point = hit.point;
    normal = hit.normal;
    return true;
}
CameraOrbit::LineCast g_occlusionCast = WorldLinecast;
}  // namespace

void CameraOrbit::SetOcclusionCast(LineCast cast) {
    g_occlusionCast = cast ? cast : WorldLinecast;
}

void CameraOrbit::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("target", target);
    r("rotationSmooth", rotationSmooth);
    r("horizontalSpeed", horizontalSpeed);
    r("verticalSpeed", verticalSpeed);
    r("verticalRotationMin", verticalRotationMin);
    r("verticalRotationMax", verticalRotationMax);
    r("minZoom", minZoom);
    r("maxZoom", maxZoom);
    r("zoomSpeed", zoomSpeed);
    r("multitouchZoomSpeed", multitouchZoomSpeed);
    r("CamOcclusion", CamOcclusion);
}

float CameraOrbit::ClampAngle(float v) {
    if (v > 360.0f) return 0.0f;
    if (v < 0.0f) return v + 360.0f;
    return v;
}

void CameraOrbit::Start() {
    engine::Vec3 e = target->eulerAngles();
    // DesiredPosition offsets along (1, 1, 1), whose heading is already 45 degrees; taking that
    // off lines the camera up behind the target when there is no pitch.
    _horizontalRotationY = e.y - 45.0f;
    _verticalRotationX = e.x;
}

engine::Vec3 CameraOrbit::DesiredPosition() const {
    engine::Quat rotation = engine::Quat::Euler(_verticalRotationX, _horizontalRotationY, 0.0f);
    // The offset has _zoom on each axis, so the real distance is about 1.73 times _zoom: 15 puts
    // the camera some 26 units away.
    return target->position() - rotation * engine::Vec3::One() * _zoom;
}

engine::Vec3 CameraOrbit::SmoothCamMethod(engine::Vec3 position, bool isCollision) const {
    if (isCollision) return position;
    // Covers a share of the remaining gap each frame: at 60 frames per second and a smoothing of
    // 4, about 7 percent.
    return engine::Vec3::Lerp(transform()->position(), position, engine::Time::deltaTime() * rotationSmooth);
}

engine::Vec3 CameraOrbit::OccludeRay(engine::Vec3 position, engine::Vec3& follow, bool& isCollision) {
    engine::Vec3 point, normal;
    engine::Vec3 result = position;
    // The cast ends at camMask, not at position, so camMask has to be up to date before the call.
    if (g_occlusionCast(follow, camMask, CamOcclusion, point, normal)) {
        rotationSmooth = 10.0f;
        result = engine::Vec3(point.x + normal.x * 0.5f, position.y, point.z + normal.z * 0.5f);
    }
    isCollision = false;
    return result;
}

engine::Vec2 CameraOrbit::RotationInput() {
    using engine::Input;
    // Starting from the press position keeps the distance from an earlier pointer position out of
    // the drag.
    if (Input::PrimaryDown()) _mouseLastPos = Input::PrimaryPosition();
    engine::Vec2 change;
    bool changed = false;
    if (Input::touchCount() <= 1 && Input::PrimaryHeld()) {
        // The flag is also set on frames with nothing held, so the first held frame after a pinch
        // or a release only clears it. This avoids a jump when one of two fingers lifts.
        if (!_wasMultitouch) {
            engine::Vec2 pointer = Input::PrimaryPosition();
            engine::Vec2 delta = pointer - _mouseLastPos;
            _mouseLastPos = pointer;
            // Ten pixels sideways at _zoom 20, speed 1 and 60 frames per second turn 10 * 20 *
            // 0.06 = 12 degrees.
            change = engine::Vec2(delta.x * horizontalSpeed * _zoom, delta.y * verticalSpeed) *
                     (engine::Time::deltaTime() * 3.6f);
            changed = true;
        } else {
            _wasMultitouch = false;
        }
    } else {
        _wasMultitouch = true;
    }
    if (!changed) _mouseLastPos = Input::PrimaryPosition();
    HorizontalAxis = change.x;
    VerticalAxis = change.y;
    return change;
}

float CameraOrbit::PinchAmount() {
    if (engine::Input::touchCount() != 2) return 0.0f;
    const engine::Touch& a = engine::Input::touches()[0];
    const engine::Touch& b = engine::Input::touches()[1];
    float before = engine::Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    float now = engine::Vec2::Distance(a.position, b.position);
    // Negative when the fingers spread, which brings the camera closer: from 200 to 250 pixels
    // gives -50, or -5 zoom at the default speed.
    return before - now;
}

void CameraOrbit::LateUpdate() {
    // Move.
    camMask = DesiredPosition();
    transform()->SetPosition(SmoothCamMethod(camMask, false));
    transform()->LookAt(*target);

    // Rotate.
    engine::Vec2 change = RotationInput();
    _horizontalRotationY = ClampAngle(_horizontalRotationY + change.x);
    _verticalRotationX =
        engine::mathf::Clamp(_verticalRotationX - change.y, verticalRotationMin, verticalRotationMax);

    // Zoom.
    float z = engine::Input::GetAxis("Mouse ScrollWheel") * zoomSpeed;
    // The pinch counts only while the wheel is at rest.
    if (std::fabs(z) < engine::mathf::kEpsilon) z = PinchAmount() * multitouchZoomSpeed;
    _zoom = engine::mathf::Clamp(_zoom + z, minZoom, maxZoom);
}

}  // namespace kit
