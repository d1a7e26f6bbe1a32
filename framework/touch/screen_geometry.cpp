/*
 * Turns lengths and rectangles given in pixels or screen percentages into pixel coordinates, and
 * screen points into points on a 2D object's plane. On the first path a value is scaled by the
 * viewport's size and then measured from the docked side, so scaling has to come before docking.
 * On the second, the camera's ray is cut with the object's plane and the hit is moved into the
 * object's own space if asked. Nothing is kept between calls.
 */
#include "framework/touch/screen_geometry.h"

namespace KivButton {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// With an 800 by 600 viewport, a value of 50 gives 50 in Pixel, 300 or 400 in ScreenPercent for
// Height or Width, 400 in ScreenMaxDimensionPercent and 300 in ScreenMinDimensionPercent. Only the
// viewport's size is read, so its position doesn't change a distance.
float ScreenScalarUtility::GetScreenDistanceInPixel(float value, EScreenScalarUnit unit,
                                                    EScreenScalarUseOrientation orientation,
                                                    const Rect& viewport) {
    const float percent = value * mc_fPercentInspectorUnit;
    const float h = viewport.height, w = viewport.width;
    switch (unit) {
        case EScreenScalarUnit::Pixel:
            return value;
        case EScreenScalarUnit::ScreenPercent:
            if (orientation == EScreenScalarUseOrientation::Height) return percent * h;
            if (orientation == EScreenScalarUseOrientation::Width) return percent * w;
            return 0;
        case EScreenScalarUnit::ScreenHeightPercent:
            return percent * h;
        case EScreenScalarUnit::ScreenWidthPercent:
            return percent * w;
        case EScreenScalarUnit::ScreenMaxDimensionPercent:
            return percent * (h > w ? h : w);
        case EScreenScalarUnit::ScreenMinDimensionPercent:
            return percent * (h < w ? h : w);
    }
    // Reached only when the unit holds a number outside the enum.
    return 0;
}

float ScreenScalarUtility::GetScreenPointCoordinateInPixel(float value, EScreenScalarUnit unit,
                                                           EScreenScalarUseOrientation orientation,
                                                           EScreenDocking docking, const Rect& viewport) {
    return ScreenDockingUtility::ComputeDockedScreenPoint(
        GetScreenDistanceInPixel(value, unit, orientation, viewport), orientation, docking, viewport);
}

float ScreenDockingUtility::ComputeDockedScreenPoint(float distance, EScreenScalarUseOrientation orientation,
                                                     EScreenDocking docking, const Rect& viewport) {
    if (orientation == EScreenScalarUseOrientation::Height) {
        // A corner is split by axis: here only its bottom or top half counts. The top subtracts,
        // so a positive distance leads inwards from either edge.
        if (BottomDocking(docking)) return viewport.yMin() + distance;
        if (TopDocking(docking)) return viewport.yMax() - distance;
        if (CenterDocking(docking)) return viewport.center().y + distance;
    } else if (orientation == EScreenScalarUseOrientation::Width) {
        // On a viewport from x 100 to 900, a distance of 20 gives 880 docked right, 120 docked
        // left and 520 centred.
        if (RightDocking(docking)) return viewport.xMax() - distance;
        if (LeftDocking(docking)) return viewport.xMin() + distance;
        if (CenterDocking(docking)) return viewport.center().x + distance;
    }
    return 0;
}

Rect ScreenDockingUtility::ComputeDockedScreenRectangle(EScreenDocking docking, const Rect& local,
                                                        const Rect& viewport) {
    // The copy carries width and height through; docking replaces only x and y.
    Rect r = local;
    // With a viewport 800 wide from 0, local x 10 and width 100: docked left gives x 10, docked
    // right 800 - 110 = 690, leaving the same gap of 10 at the right edge, and centred 400 - 60 =
    // 340.
    if (LeftDocking(docking))
        r.x = viewport.xMin() + local.xMin();
    else if (RightDocking(docking))
        r.x = viewport.xMax() - local.xMax();
    else if (CenterDocking(docking))
        r.x = viewport.center().x - local.center().x;
    if (BottomDocking(docking))
        r.y = viewport.yMin() + local.yMin();
    else if (TopDocking(docking))
        r.y = viewport.yMax() - local.yMax();
    else if (CenterDocking(docking))
        r.y = viewport.center().y - local.center().y;
    return r;
}

Rect ScreenRectangleUtility::GetLocalScreenRectangleInPixel(const Rect& rect, EScreenScalarUnit unit,
                                                            const Rect& viewport) {
    using O = EScreenScalarUseOrientation;
    // The orientation matters only under ScreenPercent, where 10 by 10 on 800 by 600 becomes 80 by
    // 60. The other percent units scale all four numbers by one dimension, so the shape keeps its
    // proportions.
    return {ScreenScalarUtility::GetScreenDistanceInPixel(rect.x, unit, O::Width, viewport),
            ScreenScalarUtility::GetScreenDistanceInPixel(rect.y, unit, O::Height, viewport),
            ScreenScalarUtility::GetScreenDistanceInPixel(rect.width, unit, O::Width, viewport),
            ScreenScalarUtility::GetScreenDistanceInPixel(rect.height, unit, O::Height, viewport)};
}

engine::Plane Space2DUtility::Compute2DObjectPlane(const engine::Transform& object) {
    return engine::Plane(-object.forward(), object.position());
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& object,
                                                              const engine::Camera& camera, Vec2 point,
                                                              Vec3& worldPoint) {
    engine::Ray ray = camera.ScreenPointToRay(Vec3(point));
    float enter = 0;
    if (!Compute2DObjectPlane(object).Raycast(ray, enter)) {
        worldPoint = {};
        return false;
    }
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& object,
                                                              const engine::Camera& camera, Vec2 point,
                                                              Vec2& worldPoint) {
    Vec3 w;
    bool hit = ProjectScreenPointOn2DObjectInWorldSpace(object, camera, point, w);
    // Drops the world z, so on a tilted object the result alone doesn't fix the point on the
    // plane.
    worldPoint = w.xy();
    return hit;
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& object,
                                                              const engine::Camera& camera, Vec2 point,
                                                              Vec3& localPoint) {
    Vec3 w;
    bool hit = ProjectScreenPointOn2DObjectInWorldSpace(object, camera, point, w);
    // On a miss w is the world origin, whose local coordinates are zero only if the object maps it
    // there, so zero is written explicitly.
    localPoint = hit ? object.InverseTransformPoint(w) : Vec3::Zero();
    return hit;
}

bool Space2DUtility::ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& object,
                                                              const engine::Camera& camera, Vec2 point,
                                                              Vec2& localPoint) {
    Vec3 l;
    bool hit = ProjectScreenPointOn2DObjectInLocalSpace(object, camera, point, l);
    localPoint = l.xy();
    return hit;
}

}  // namespace KivButton
