/*
 * Looks up the camera afresh on each query and hands it to the zone kind's own test, which can
 * take it as present.
 */
#include "framework/touch/touch_zone.h"

namespace KivButton {

engine::Camera* TouchZoneBase::GetCamera() const {
    if (engine::Camera* c = cameraComponent.Get()) return c;
    return engine::Camera::main();
}

bool TouchZoneBase::ContainsScreenPoint(engine::Vec2 point) const {
    engine::Camera* camera = GetCamera();
    return camera && _ContainsScreenPoint(point, *camera);
}

}  // namespace KivButton
