// The six kinds of touch zone: a 2D physics shape, a UI rectangle, a rectangle shape, a rectangle
// or a convex polygon placed on the zone's plane, and a rectangle laid out on the screen itself.
// A zone whose shape, element or rectangle shape is missing contains nothing, inverted or not.
#pragma once

#include "engine/physics2d/collider2d.h"
#include "engine/ui/rect_transform.h"
#include "framework/touch/polygon_geometry.h"
#include "framework/touch/screen_geometry.h"
#include "framework/touch/touch_zone.h"

namespace KivButton {

// Inside when the point, projected onto the shape object's plane, lies in the shape; a point that
// misses the plane is outside, inverted or not.
class TouchZone_PhysicsShape2D : public TouchZoneBase {
    ENGINE_COMPONENT(TouchZone_PhysicsShape2D, "KivButton.TouchZone_PhysicsShape2D")
  public:
    engine::Ref<engine::Collider2D> physicsShape;
    bool invertZone = false;

    void Reflect(engine::Reflector& r) override {
        TouchZoneBase::Reflect(r);
        r("physicsShape", physicsShape);
        r("invertZone", invertZone);
    }

  protected:
    bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const override;
};

class TouchZone_UIRect : public TouchZoneBase {
    ENGINE_COMPONENT(TouchZone_UIRect, "KivButton.TouchZone_UIRect")
  public:
    engine::Ref<engine::RectTransform> uiRect;
    bool invertZone = false;

    void Reflect(engine::Reflector& r) override {
        TouchZoneBase::Reflect(r);
        r("uiRect", uiRect);
        r("invertZone", invertZone);
    }

  protected:
    bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const override;
};

class TouchZone_RectangleShape : public TouchZoneBase {
    ENGINE_COMPONENT(TouchZone_RectangleShape, "KivButton.TouchZone_RectangleShape")
  public:
    engine::Ref<RectangleShape> rectangleShape;
    bool invertZone = false;

    void Reflect(engine::Reflector& r) override {
        TouchZoneBase::Reflect(r);
        r("rectangleShape", rectangleShape);
        r("invertZone", invertZone);
    }

    bool Project(engine::Vec2 point, engine::Vec3& worldPoint) const;

  protected:
    bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const override;
};

class TouchZone_TransformedRectangle : public TouchZoneBase {
    ENGINE_COMPONENT(TouchZone_TransformedRectangle, "KivButton.TouchZone_TransformedRectangle")
  public:
    Rectangle rectangle;
    engine::Color gizmoColor = engine::Color::Red();

    void Reflect(engine::Reflector& r) override {
        TouchZoneBase::Reflect(r);
        r("rectangle", rectangle);
        r("gizmoColor", gizmoColor);
    }

  protected:
    bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const override {
        return rectangle.Contains(*transform(), camera, point);
    }
};

class TouchZone_TransformedPolygon : public TouchZoneBase {
    ENGINE_COMPONENT(TouchZone_TransformedPolygon, "KivButton.TouchZone_TransformedPolygon")
  public:
    Polygon2DWithTransform polygon{EPolygonPrimitive::Square};
    engine::Color gizmoColor = engine::Color::Red();

    void Reflect(engine::Reflector& r) override {
        TouchZoneBase::Reflect(r);
        r("polygon", polygon);
        r("gizmoColor", gizmoColor);
    }

  protected:
    bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const override {
        return polygon.ContainsAsConvex(point, camera);
    }
};

// Left and bottom edges inside, right and top edges outside.
class TouchZone_ScreenRectangle : public TouchZoneBase {
    ENGINE_COMPONENT(TouchZone_ScreenRectangle, "KivButton.TouchZone_ScreenRectangle")
  public:
    std::optional<ScreenRectangle> screenRectangle = ScreenRectangle{};
    engine::Color gizmoColor = engine::Color::Red();

    void Reflect(engine::Reflector& r) override {
        TouchZoneBase::Reflect(r);
        r("screenRectangle", screenRectangle);
        r("gizmoColor", gizmoColor);
    }

    // Without a record, the empty rectangle.
    engine::Rect GetScreenRectangle(const engine::Camera& camera) const {
        return screenRectangle ? screenRectangle->GetScreenRectangleInPixel(camera) : engine::Rect{};
    }

  protected:
    bool _ContainsScreenPoint(engine::Vec2 point, engine::Camera& camera) const override {
        return GetScreenRectangle(camera).Contains(point);
    }
};

}  // namespace KivButton
