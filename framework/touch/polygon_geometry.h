// Plain 2D geometry for touch zones: polygons of 2D vertices, the same polygon laid on the XY plane
// of a scene object, a centred rectangle, and two components that hold them in a scene.
//
// Polygons are wound clockwise (x right, y up): the inside lies to the right of every edge walked
// in vertex order. A placed shape lies in the plane through its object's world position whose
// normal is the opposite of the object's forward axis; local x, y are the object's own.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/camera.h"

namespace KivButton {

enum class EPolygonPrimitive { Square = 0 };

inline constexpr float kFloatMax = std::numeric_limits<float>::max();
inline constexpr float kFloatTiny = std::numeric_limits<float>::denorm_min();

// A ray in the plane (the x and y of a 3D ray are what the 2D operations read).
struct Ray2D {
    engine::Vec2 origin;
    engine::Vec2 direction{1, 0};
};

class Polygon2D {
  public:
    struct PolygonCollisionResult {
        bool WillIntersect = false;
        bool Intersect = false;
        engine::Vec2 MinimumTranslationVector;
    };

    std::vector<engine::Vec2> vertices;

    Polygon2D() = default;
    explicit Polygon2D(EPolygonPrimitive p) { MakeInto(p); }

    void MakeInto(EPolygonPrimitive primitive);
    void MakeIntoASquare();
    std::vector<engine::Vec2>& Vertices() { return vertices; }
    const std::vector<engine::Vec2>& Vertices() const { return vertices; }
    int VertexCount() const { return static_cast<int>(vertices.size()); }
    void AddVertex(engine::Vec2 v) { vertices.push_back(v); }
    void Clear() { vertices.clear(); }

    engine::Vec2 ComputeMin() const;
    engine::Vec2 ComputeMax() const;
    float ComputeWidth() const { return ComputeSize().x; }
    float ComputeHeight() const { return ComputeSize().y; }
    engine::Vec2 ComputeSize() const { return ComputeMax() - ComputeMin(); }
    static engine::Vec3 ComputeCenter(const std::vector<engine::Vec2>& points);

    static bool IsInHalfSpace(engine::Vec2 begin, engine::Vec2 end, engine::Vec2 point, float tolerance);
    // Strictly right of every edge, or within the tolerance of one; an empty polygon holds all.
    bool ContainsAsConvex(engine::Vec2 point, float tolerance) const;

    static engine::Vec2 DistanceVectorPointToSegment(engine::Vec2 begin, engine::Vec2 end,
                                                     engine::Vec2 point);
    static float DistancePointToSegment(engine::Vec2 begin, engine::Vec2 end, engine::Vec2 point);
    static float DistancePointToSegment(engine::Vec2 begin, engine::Vec2 end, engine::Vec2 point,
                                        engine::Vec2& vector);
    // Over the edges the point lies outside of: the shortest point-to-edge vector (zero inside).
    static float DistancePointToConvexBounds(engine::Vec2 point, const std::vector<engine::Vec2>& vertices,
                                             engine::Vec2& vector);
    float DistancePointToPolygon(engine::Vec2 point) const {
        engine::Vec2 v;
        return DistancePointToConvexBounds(point, vertices, v);
    }
    float DistancePointToPolygon(engine::Vec2 point, engine::Vec2& vector) const {
        return DistancePointToConvexBounds(point, vertices, vector);
    }

    // Separating-axis test of A against B moving with `velocity`.
    static PolygonCollisionResult PolygonCollision(const std::vector<engine::Vec2>& a,
                                                   const std::vector<engine::Vec2>& b, engine::Vec2 velocity);
    bool Overlaps(const std::vector<engine::Vec2>& other) const {
        return PolygonCollision(vertices, other, {}).Intersect;
    }

    engine::Vec2 ComputePushVectorToKeepInsideBounds(const std::vector<engine::Vec2>& points,
                                                     float skinThickness = 0) const;
    static engine::Vec2 ComputePushVectorToKeepInsideBounds(const std::vector<engine::Vec2>& points,
                                                            engine::Vec2 min, engine::Vec2 max);
    float ComputePushDistanceAlongADirectionToGetInsidePolygon(engine::Vec2 direction,
                                                               engine::Vec2 vertex) const;
    engine::Vec2 ComputePushVectorAlongDirectionToGetInsidePolygon(const std::vector<engine::Vec2>& points,
                                                                   engine::Vec2 direction) const;

    // True when the crossings of the ray with the edges are positive and even (it passes through
    // the polygon from outside); the nearest crossing within maxDistance is returned.
    bool Raycast(const Ray2D& ray, float& t, float maxDistance = kFloatMax) const;
    bool Raycast(const Ray2D& ray, float& t, engine::Vec2& hitPoint, engine::Vec2& normal,
                 float maxDistance = kFloatMax) const;
    // Any crossing within maxDistance, those at distance 0 ignored.
    bool RaycastPerimeter(const Ray2D& ray, float& t, engine::Vec2& hitPoint, engine::Vec2& normal,
                          float maxDistance = kFloatMax) const;
    static bool RayIntersectsSegment(const Ray2D& ray, engine::Vec2 p0, engine::Vec2 p1, float& t,
                                     float maxDistance = kFloatMax);

    static engine::Vec2 RightPerp(engine::Vec2 v) { return {-v.y, v.x}; }
    static engine::Vec2 LeftPerp(engine::Vec2 v) { return {v.y, -v.x}; }
    static void ProjectPolygon(engine::Vec2 axis, const std::vector<engine::Vec2>& points, float& min,
                               float& max);
    static float IntervalDistance(float minA, float maxA, float minB, float maxB) {
        return minA < minB ? minB - maxA : minA - maxB;
    }

  private:
    bool RaycastEdges(const Ray2D& ray, float& t, engine::Vec2& hitPoint, engine::Vec2& normal,
                      float maxDistance, bool skipZero, int& crossings) const;
};

// The plane a placed shape lies in (through the object's position, normal = -forward); the world
// XY plane through the origin without an object.
engine::Plane ComputeXYPlane(const engine::Transform* placement);
// The ray against that plane; false when parallel or behind the ray's origin.
bool RaycastXYPlane(const engine::Transform* placement, const engine::Ray& ray, engine::Vec3& hitPoint,
                    float& distance);

class Polygon2DWithTransform {
  public:
    engine::Ref<engine::Transform> polygonXYPlaneTransform;
    Polygon2D polygon2D;

    Polygon2DWithTransform() = default;
    explicit Polygon2DWithTransform(EPolygonPrimitive p) : polygon2D(p) {}

    void Reflect(engine::Reflector& r) {
        r("polygonXYPlaneTransform", polygonXYPlaneTransform);
        r("vertices", polygon2D.vertices);
    }

    int VertexCount() const { return polygon2D.VertexCount(); }
    engine::Vec3 GetVertex(int i) const { return TransformLocal2DPointIntoWorldSpace(polygon2D.vertices[i]); }
    std::vector<engine::Vec3> GetVertices() const;
    void AddLocalVertex(engine::Vec2 v) { polygon2D.AddVertex(v); }
    void AddVertex(engine::Vec3 worldPoint) { AddLocalVertex(ProjectIntoLocalSpace(worldPoint, nullptr)); }
    void AddVertex(engine::Vec3 point, const engine::Transform* relativeObject);
    void ClearVertices() { polygon2D.Clear(); }

    engine::Vec3 TransformLocal2DPointIntoWorldSpace(engine::Vec2 p) const;
    bool RaycastPolygonPlane(const engine::Ray& ray, engine::Vec3& hitPoint, float& distance) const;
    bool RaycastPolygonPlane(const engine::Ray& ray, engine::Vec3& hitPoint) const {
        float d;
        return RaycastPolygonPlane(ray, hitPoint, d);
    }
    bool Raycast(const engine::Ray& ray, engine::Vec3& hitPoint, float& distance) const;
    bool Raycast(const engine::Ray& ray) const {
        engine::Vec3 h;
        float d;
        return Raycast(ray, h, d);
    }
    engine::Vec2 ProjectIntoLocalSpace(engine::Vec3 worldPoint, const engine::Camera* camera) const;

    // A screen point (pixels) through the camera's ray.
    bool ContainsAsConvex(engine::Vec2 screenPoint, const engine::Camera& camera) const;
    // A world point, projected into local space (through the camera when one is given).
    bool ContainsWorldPointAsConvex(engine::Vec3 worldPoint, const engine::Camera* camera) const;
    bool ContainsAsConvex(const std::vector<engine::Vec3>& worldPoints, const engine::Camera* camera) const;
    bool ContainsAsConvex(const Polygon2DWithTransform& other, const engine::Camera* camera) const {
        return ContainsAsConvex(other.GetVertices(), camera);
    }
    bool ContainsAtLeastAPointAsConvex(const std::vector<engine::Vec3>& worldPoints,
                                       const engine::Camera* camera) const;
    bool ContainsAtLeastAPointAsConvex(const Polygon2DWithTransform& other,
                                       const engine::Camera* camera) const {
        return ContainsAtLeastAPointAsConvex(other.GetVertices(), camera);
    }
    std::vector<engine::Vec2> GetPolygonVerticesInLocalSpace(const Polygon2DWithTransform& other,
                                                             const engine::Camera* camera) const;
    // A ray given in the referential's space (the world without one), cast on the perimeter in the
    // polygon's local plane; the hit comes back in the referential's space.
    bool RaycastPerimeter(const engine::Ray& ray, const engine::Transform* referential,
                          engine::Vec3& hitPoint) const;
    bool Overlaps(const Polygon2DWithTransform& other, const engine::Camera* camera) const {
        return polygon2D.Overlaps(GetPolygonVerticesInLocalSpace(other, camera));
    }
    engine::Vec3 ComputeLocalPushVectorToKeepInsideBounds(const Polygon2DWithTransform& other,
                                                          float thickness,
                                                          const engine::Camera* camera) const {
        return polygon2D.ComputePushVectorToKeepInsideBounds(GetPolygonVerticesInLocalSpace(other, camera),
                                                             thickness);
    }
    engine::Vec3 ComputePushVectorAlongALocalDirectionToGetInsidePolygon(engine::Vec2 direction,
                                                                         const Polygon2DWithTransform& other,
                                                                         const engine::Camera* camera) const {
        return polygon2D.ComputePushVectorAlongDirectionToGetInsidePolygon(
            GetPolygonVerticesInLocalSpace(other, camera), direction);
    }
    engine::Vec2 ComputeLocalMin() const { return polygon2D.ComputeMin(); }
    engine::Vec2 ComputeLocalMax() const { return polygon2D.ComputeMax(); }
    float ComputeLocalWidth() const { return polygon2D.ComputeWidth(); }
    float ComputeLocalHeight() const { return polygon2D.ComputeHeight(); }
    engine::Vec2 ComputeLocalSize() const { return polygon2D.ComputeSize(); }
    engine::Vec3 ProjectLocalPositionIntoPolygonPlane(engine::Vec3 localPosition,
                                                      const engine::Camera* camera) const;

    // Editor drawing; nothing in the app.
    void DisplayLinesGizmos(engine::Color) const {}
};

class Rectangle {
  public:
    float x = 0, y = 0, width = 1, height = 1;

    Rectangle() = default;
    Rectangle(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    void Reflect(engine::Reflector& r) {
        r("x", x);
        r("y", y);
        r("width", width);
        r("height", height);
    }

    static constexpr int VertexCount() { return 4; }
    engine::Vec2 Size() const { return {width, height}; }
    void SetSize(engine::Vec2 s) {
        width = s.x;
        height = s.y;
    }
    engine::Vec2 Extent() const { return Size() * 0.5f; }
    engine::Vec2 Center() const { return {x, y}; }
    engine::Vec2 Left() const { return {x - width * 0.5f, y}; }
    engine::Vec2 Right() const { return {x + width * 0.5f, y}; }
    engine::Vec2 Top() const { return {x, y + height * 0.5f}; }
    engine::Vec2 Bottom() const { return {x, y - height * 0.5f}; }
    engine::Vec2 TopLeft() const { return {x - width * 0.5f, y + height * 0.5f}; }
    engine::Vec2 TopRight() const { return {x + width * 0.5f, y + height * 0.5f}; }
    engine::Vec2 BottomRight() const { return {x + width * 0.5f, y - height * 0.5f}; }
    engine::Vec2 BottomLeft() const { return {x - width * 0.5f, y - height * 0.5f}; }

    engine::Rect GetRect() const { return {x - width * 0.5f, y - height * 0.5f, width, height}; }
    std::vector<engine::Vec3> GetLocalVertices() const;
    // Left and bottom edges inside, right and top outside.
    bool Contains(engine::Vec2 point) const { return GetRect().Contains(point); }

    static engine::Plane ComputeRectanglePlane(const engine::Transform& placement) {
        return ComputeXYPlane(&placement);
    }
    static engine::Vec2 ProjectIntoLocalSpace(const engine::Transform& placement, engine::Vec3 worldPoint);
    bool Contains(const engine::Transform& placement, engine::Vec3 worldPoint) const {
        return Contains(ProjectIntoLocalSpace(placement, worldPoint));
    }
    bool Raycast(const engine::Transform& placement, const engine::Ray& ray, engine::Vec3& hitPoint,
                 float& distance) const;
    bool Raycast(const engine::Transform& placement, const engine::Ray& ray) const {
        engine::Vec3 h;
        float d;
        return Raycast(placement, ray, h, d);
    }
    bool Contains(const engine::Transform& placement, const engine::Camera& camera,
                  engine::Vec2 screenPoint) const {
        engine::Vec3 h;
        return Project(placement, camera, screenPoint, h);
    }
    bool Project(const engine::Transform& placement, const engine::Camera& camera, engine::Vec2 screenPoint,
                 engine::Vec3& worldPoint) const;
    std::vector<engine::Vec3> GetWorldVertices(const engine::Transform& placement) const;
    static engine::Vec3 TransformLocal2DPointIntoWorldSpace(const engine::Transform& placement,
                                                            engine::Vec2 p) {
        return placement.TransformPoint(engine::Vec3(p.x, p.y, 0));
    }
    // In pixels, y measured from the top of the screen; the rectangle's own offset is not used.
    engine::Rect GetScreenAlignedRectangle(const engine::Transform& placement,
                                           const engine::Camera* camera) const;
    // In viewport units, y not flipped.
    engine::Rect GetViewportAlignedRectangle(const engine::Transform& placement,
                                             const engine::Camera* camera) const;
};

class RectangleShape : public engine::Component {
    ENGINE_COMPONENT(RectangleShape, "KivButton.RectangleShape")
  public:
    Rectangle rectangle;
    engine::Color gizmoColor = engine::Color::Red();

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("rectangle", rectangle);
        r("gizmoColor", gizmoColor);
    }

    engine::Vec2 LocalSize() const { return rectangle.Size(); }
    void SetLocalSize(engine::Vec2 s) { rectangle.SetSize(s); }
    engine::Vec2 LossyWorldSize() const;
    std::vector<engine::Vec3> GetLocalVertices() const { return rectangle.GetLocalVertices(); }
    std::vector<engine::Vec3> GetWorldVertices() const { return rectangle.GetWorldVertices(*transform()); }
    engine::Rect GetScreenAlignedRectangle(const engine::Camera* camera) const {
        return rectangle.GetScreenAlignedRectangle(*transform(), camera);
    }
    engine::Rect GetViewportAlignedRectangle(const engine::Camera* camera) const {
        return rectangle.GetViewportAlignedRectangle(*transform(), camera);
    }
    bool Project(const engine::Camera& camera, engine::Vec2 screenPoint, engine::Vec3& worldPoint) const {
        return rectangle.Project(*transform(), camera, screenPoint, worldPoint);
    }
    bool Contains(const engine::Camera& camera, engine::Vec2 screenPoint) const {
        return rectangle.Contains(*transform(), camera, screenPoint);
    }
};

class PolygonShape : public engine::Component {
    ENGINE_COMPONENT(PolygonShape, "KivButton.PolygonShape")
  public:
    Polygon2DWithTransform polygon{EPolygonPrimitive::Square};
    engine::Color gizmoColor = engine::Color::Red();

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("polygon", polygon);
        r("gizmoColor", gizmoColor);
    }
};

}  // namespace KivButton
