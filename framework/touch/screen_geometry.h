// Screen geometry for touch zones: distances in pixels or screen percentages, docking to a screen
// corner, edge or the centre, screen rectangles, and the projection of a screen point onto the
// plane of a 2D object. Pixel rectangles have their origin at the bottom left.
#pragma once

#include "engine/core/core.h"
#include "engine/core/render/camera.h"

namespace KivButton {

// The numbers matter: IsUnitInPercent tests the range 1 to 5, so a new unit that isn't a
// percentage has to stay outside it.
enum class EScreenScalarUnit {
    Pixel = 0,
    // The only unit whose result depends on the orientation; the ones below fix their dimension
    // themselves.
    ScreenPercent = 1,
    ScreenHeightPercent = 2,
    ScreenWidthPercent = 3,
    ScreenMaxDimensionPercent = 4,
    ScreenMinDimensionPercent = 5
};
// Chooses the axis as well as the size: Height works on y with the bottom and top edges, Width on
// x with the left and right ones.
enum class EScreenScalarUseOrientation { Height = 0, Width = 1 };
enum class EScreenDocking { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3, Center = 4 };

class ScreenScalarUtility {
  public:
    static constexpr float mc_fPercentInspectorUnit = 0.01f;

    // Percentages are in percent (50 is half).
    static float GetScreenDistanceInPixel(float value, EScreenScalarUnit unit,
                                          EScreenScalarUseOrientation orientation,
                                          const engine::Rect& viewport);
    // Measures against the camera's pixel rectangle as it is at the call, so a stored result goes
    // stale when that rectangle changes.
    static float GetScreenDistanceInPixel(float value, EScreenScalarUnit unit,
                                          EScreenScalarUseOrientation orientation,
                                          const engine::Camera& camera) {
        return GetScreenDistanceInPixel(value, unit, orientation, camera.pixelRect());
    }
    // Distance first, docking second. The distance uses only the viewport's size, while docking
    // also uses its position: 10 percent of the width, docked right on a viewport from x 0 to 800,
    // gives 800 - 80 = 720.
    static float GetScreenPointCoordinateInPixel(float value, EScreenScalarUnit unit,
                                                 EScreenScalarUseOrientation orientation,
                                                 EScreenDocking docking, const engine::Rect& viewport);
    static float GetScreenPointCoordinateInPixel(float value, EScreenScalarUnit unit,
                                                 EScreenScalarUseOrientation orientation,
                                                 EScreenDocking docking, const engine::Camera& camera) {
        return GetScreenPointCoordinateInPixel(value, unit, orientation, docking, camera.pixelRect());
    }
    // Pixel and numbers outside the enum both give false.
    static bool IsUnitInPercent(EScreenScalarUnit unit) {
        int u = static_cast<int>(unit);
        return u >= 1 && u <= 5;
    }
    static float ConvertPercentFromDecimalToInspectorUnit(float x) { return x * mc_fPercentInspectorUnit; }
};

// Each corner answers true to one horizontal and one vertical test, and Center to none of those
// four. The tests on one axis therefore exclude each other, and the order in which the docking
// functions try them doesn't affect the result.
class ScreenDockingUtility {
  public:
    static bool LeftDocking(EScreenDocking d) {
        return d == EScreenDocking::BottomLeft || d == EScreenDocking::TopLeft;
    }
    static bool RightDocking(EScreenDocking d) {
        return d == EScreenDocking::BottomRight || d == EScreenDocking::TopRight;
    }
    static bool BottomDocking(EScreenDocking d) {
        return d == EScreenDocking::BottomLeft || d == EScreenDocking::BottomRight;
    }
    static bool TopDocking(EScreenDocking d) {
        return d == EScreenDocking::TopLeft || d == EScreenDocking::TopRight;
    }
    static bool CenterDocking(EScreenDocking d) { return d == EScreenDocking::Center; }

    // A docked coordinate: the centre adds the distance.
    static float ComputeDockedScreenPoint(float distance, EScreenScalarUseOrientation orientation,
                                          EScreenDocking docking, const engine::Rect& viewport);
    // A docked rectangle: the centre subtracts the local offset (unlike the point form).
    static engine::Rect ComputeDockedScreenRectangle(EScreenDocking docking, const engine::Rect& localRect,
                                                     const engine::Rect& viewport);
};

class ScreenRectangleUtility {
  public:
    // The result is in pixels but still relative to the docked side; it becomes a screen position
    // only after docking.
    static engine::Rect GetLocalScreenRectangleInPixel(const engine::Rect& rect, EScreenScalarUnit unit,
                                                       const engine::Rect& viewport);
    static engine::Rect GetLocalScreenRectangleInPixel(const engine::Rect& rect, EScreenScalarUnit unit,
                                                       const engine::Camera& camera) {
        return GetLocalScreenRectangleInPixel(rect, unit, camera.pixelRect());
    }
    // Converts to pixels before docking, because docking combines the rectangle with viewport
    // edges that are in pixels. For (10, 10, 20, 20) in ScreenPercent on an 800 by 600 viewport at
    // the origin, the local rectangle is (80, 60, 160, 120), and TopRight places it at x 800 - 240
    // = 560, y 600 - 180 = 420.
    static engine::Rect GetScreenRectangleInPixel(const engine::Rect& rect, EScreenScalarUnit unit,
                                                  EScreenDocking docking, const engine::Rect& viewport) {
        return ScreenDockingUtility::ComputeDockedScreenRectangle(
            docking, GetLocalScreenRectangleInPixel(rect, unit, viewport), viewport);
    }
    static engine::Rect GetScreenRectangleInPixel(const engine::Rect& rect, EScreenScalarUnit unit,
                                                  EScreenDocking docking, const engine::Camera& camera) {
        return GetScreenRectangleInPixel(rect, unit, docking, camera.pixelRect());
    }
};

// A screen rectangle kept in its authored form and resolved against a viewport on each request, so
// one instance can serve viewports of different sizes. The numbers in rectangle have no meaning
// without t and docking.
struct ScreenRectangle {
    engine::Rect rectangle;
    // One unit covers x, y, width and height together; offset and size can't use different ones.
    // With the defaults, resolving only shifts the rectangle by the viewport's lower left corner.
    EScreenScalarUnit t = EScreenScalarUnit::Pixel;
    EScreenDocking docking = EScreenDocking::BottomLeft;

    void Reflect(engine::Reflector& r) {
        r("rectangle", rectangle);
        r("t", t);
        r("docking", docking);
    }

    // Ignores docking; use GetScreenRectangleInPixel for a position on the screen.
    engine::Rect GetLocalScreenRectangleInPixel(const engine::Rect& viewport) const {
        return ScreenRectangleUtility::GetLocalScreenRectangleInPixel(rectangle, t, viewport);
    }
    engine::Rect GetLocalScreenRectangleInPixel(const engine::Camera& camera) const {
        return GetLocalScreenRectangleInPixel(camera.pixelRect());
    }
    engine::Rect GetScreenRectangleInPixel(const engine::Rect& viewport) const {
        return ScreenRectangleUtility::GetScreenRectangleInPixel(rectangle, t, docking, viewport);
    }
    engine::Rect GetScreenRectangleInPixel(const engine::Camera& camera) const {
        return GetScreenRectangleInPixel(camera.pixelRect());
    }
};

// The four projections share one ray test: the local forms call the world form, and the 2D forms
// call the 3D form and drop z. Zero is also a valid hit, so callers have to check the returned
// bool to tell a miss.
class Space2DUtility {
  public:
    // Through the object's world position, normal = -forward.
    static engine::Plane Compute2DObjectPlane(const engine::Transform& object);
    // The camera's ray through the screen point against that plane; false (and zero) on a miss.
    static bool ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& object,
                                                         const engine::Camera& camera, engine::Vec2 point,
                                                         engine::Vec3& worldPoint);
    // Gives world x and y, not coordinates in the object's plane; the two differ once the object
    // is moved, rotated or scaled.
    static bool ProjectScreenPointOn2DObjectInWorldSpace(const engine::Transform& object,
                                                         const engine::Camera& camera, engine::Vec2 point,
                                                         engine::Vec2& worldPoint);
    // The object's position, rotation and scale are undone, so the result can be compared with
    // shapes defined in local units.
    static bool ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& object,
                                                         const engine::Camera& camera, engine::Vec2 point,
                                                         engine::Vec3& localPoint);
    // Little is lost by dropping z here: the plane passes through the object's position at right
    // angles to its forward axis, so a hit has a local z of about 0.
    static bool ProjectScreenPointOn2DObjectInLocalSpace(const engine::Transform& object,
                                                         const engine::Camera& camera, engine::Vec2 point,
                                                         engine::Vec2& localPoint);
};

class GizmoUtility {
  public:
    // Editor drawing only.
    static void DrawScreenRectangleGizmo(const engine::Rect&, engine::Color, const engine::Camera*) {}
};

}  // namespace KivButton
