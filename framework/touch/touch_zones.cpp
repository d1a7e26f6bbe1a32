/*
 * Answers the screen-point test for the three zone kinds that refer to another object. Each
 * fetches its reference, gives false when there is none, and compares the shape's own answer with
 * invertZone, an inequality that flips the result only when inversion is on.
 */
#include "framework/touch/touch_zones.h"

#include "engine/ui/canvas.h"

namespace KivButton {

bool TouchZone_PhysicsShape2D::_ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const {
    const engine::Collider2D* shape = physicsShape.Get();
    if (!shape) return false;
    engine::Vec2 world;
    if (!Space2DUtility::ProjectScreenPointOn2DObjectInWorldSpace(*shape->transform(), camera, point,
                                                                  world)) {
        // Leaves before the comparison below, which would turn a miss into a hit for an inverted
        // zone.
        return false;
    }
    return shape->OverlapPoint(world) != invertZone;
}

bool TouchZone_UIRect::_ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const {
    const engine::RectTransform* rect = uiRect.Get();
    if (!rect) return false;
    // An overlay canvas is in screen pixels already; the others are seen through the camera.
    const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    // The mode is read from the root canvas, as the rectangle may sit under a nested one.
    const engine::Camera* seenFrom =
        canvas && canvas->rootCanvas()->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr
                                                                                             : &camera;
    return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, point, seenFrom) != invertZone;
}

bool TouchZone_RectangleShape::Project(engine::Vec2 point, engine::Vec3& worldPoint) const {
    const engine::Camera* camera = GetCamera();
    const RectangleShape* shape = rectangleShape.Get();
    if (!camera || !shape) {
        worldPoint = {};
        return false;
    }
    return shape->Project(*camera, point, worldPoint);
}

bool TouchZone_RectangleShape::_ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const {
    const RectangleShape* shape = rectangleShape.Get();
    // != binds tighter than &&, so a missing shape gives false even with invertZone set.
    return shape && shape->Contains(camera, point) != invertZone;
}

}  // namespace KivButton
