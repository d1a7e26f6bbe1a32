/*
 * Does plane geometry on polygons (containment, distances, collision, pushes, ray casts) and
 * carries it into the world through a transform's XY plane. World queries are first reduced to
 * local 2D points, either by dropping local z or by following a camera's line of sight, and then
 * handed to the 2D polygon. The half-space tests take vertices in clockwise order with y up, as
 * MakeIntoASquare lays them out; reversing the order swaps inside and outside. Rectangles share
 * the plane cast and can also be measured on the screen or in the viewport.
 */
#include "framework/touch/polygon_geometry.h"

#include <cmath>

namespace KivButton {

using engine::Vec2;
using engine::Vec3;

namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

// A primitive other than Square leaves the vertices as they are.
void Polygon2D::MakeInto(EPolygonPrimitive primitive) {
    if (primitive == EPolygonPrimitive::Square) MakeIntoASquare();
}

void Polygon2D::MakeIntoASquare() {
    vertices = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
}

Vec2 Polygon2D::ComputeMin() const {
    if (vertices.empty()) return {};
    Vec2 m = vertices[0];
    for (Vec2 v : vertices) m = {std::min(m.x, v.x), std::min(m.y, v.y)};
    return m;
}

Vec2 Polygon2D::ComputeMax() const {
    if (vertices.empty()) return {};
    Vec2 m = vertices[0];
    for (Vec2 v : vertices) m = {std::max(m.x, v.x), std::max(m.y, v.y)};
    return m;
}

// This is the mean of the vertices, not the centre of area, so extra vertices along one side pull
// it that way.
Vec3 Polygon2D::ComputeCenter(const std::vector<Vec2>& points) {
    if (points.empty()) return {};
    Vec2 sum;
    for (Vec2 p : points) sum += p;
    return Vec3(sum / static_cast<float>(points.size()));
}

// True strictly to the left of begin-end. A point on the line gives a cross product of 0 and
// passes only with a positive tolerance, which is measured to the segment and not to the endless
// line.
bool Polygon2D::IsInHalfSpace(Vec2 begin, Vec2 end, Vec2 point, float tolerance) {
    if (Cross(end - begin, point - begin) > 0) return true;
    return tolerance > 0 && DistancePointToSegment(begin, end, point) <= tolerance;
}

// Each edge is passed backwards, from next vertex to current, so that the inside of a clockwise
// polygon lies to its left. With tolerance 0 the outline itself is outside. For the unit square,
// (0.55, 0) is 0.05 from the right edge: a tolerance of 0.1 accepts it, 0.04 does not. With no
// vertices the loop does not run and the answer is true.
bool Polygon2D::ContainsAsConvex(Vec2 point, float tolerance) const {
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        if (!IsInHalfSpace(vertices[(i + 1) % n], vertices[i], point, tolerance)) return false;
    }
    return true;
}

// The vector leads from the point to the closest place on the segment. For a segment (0,0)-(2,0)
// and point (3,1), t is 6/4, clamped to 1, and the result is (-1,-1).
Vec2 Polygon2D::DistanceVectorPointToSegment(Vec2 begin, Vec2 end, Vec2 point) {
    Vec2 seg = end - begin;
    float len2 = seg.SqrMagnitude();
    // A segment of no length is treated as a point, which also avoids dividing by zero.
    if (len2 <= 0) return begin - point;
    float t = std::clamp(Vec2::Dot(point - begin, seg) / len2, 0.0f, 1.0f);
    return begin + seg * t - point;
}

float Polygon2D::DistancePointToSegment(Vec2 begin, Vec2 end, Vec2 point) {
    return DistanceVectorPointToSegment(begin, end, point).Magnitude();
}

float Polygon2D::DistancePointToSegment(Vec2 begin, Vec2 end, Vec2 point, Vec2& vector) {
    vector = DistanceVectorPointToSegment(begin, end, point);
    return vector.Magnitude();
}

float Polygon2D::DistancePointToConvexBounds(Vec2 point, const std::vector<Vec2>& points, Vec2& vector) {
    vector = {};
    float best = 0;
    bool found = false;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        // Here the edge runs forwards, unlike in ContainsAsConvex, so the test keeps the edges
        // that have the point on their outer side. A point inside a clockwise polygon, or on its
        // outline, keeps none and gets distance 0 and a zero vector.
        if (!IsInHalfSpace(a, b, point, 0)) continue;
        Vec2 v;
        float d = DistancePointToSegment(a, b, point, v);
        if (!found || d < best) {
            best = d;
            vector = v;
            found = true;
        }
    }
    return found ? best : 0;
}

void Polygon2D::ProjectPolygon(Vec2 axis, const std::vector<Vec2>& points, float& min, float& max) {
    // Seeding from the first point matters: starting at 0 would stretch the interval of a polygon
    // lying away from the origin.
    min = max = points.empty() ? 0 : Vec2::Dot(axis, points[0]);
    for (Vec2 p : points) {
        float d = Vec2::Dot(axis, p);
        min = std::min(min, d);
        max = std::max(max, d);
    }
}

// Separating axis test for convex polygons: they are apart if their projections on some edge
// normal leave a gap, so the normals of a and then of b are tried. Intersect describes the present
// position, WillIntersect the position with a moved by velocity, b being taken as still.
// Projections that just touch count as intersecting.
Polygon2D::PolygonCollisionResult Polygon2D::PolygonCollision(const std::vector<Vec2>& a,
                                                              const std::vector<Vec2>& b, Vec2 velocity) {
    PolygonCollisionResult result;
    result.Intersect = true;
    result.WillIntersect = true;
    float minInterval = std::numeric_limits<float>::infinity();
    Vec2 translationAxis;
    const size_t na = a.size(), nb = b.size();
    for (size_t e = 0; e < na + nb; ++e) {
        Vec2 p0, p1;
        if (e < na) {
            p0 = a[e];
            p1 = a[(e + 1) % na];
        } else {
            p0 = b[e - na];
            p1 = b[(e - na + 1) % nb];
        }
        Vec2 edge = p1 - p0;
        // The axis must have unit length, because the overlaps measured on it are compared between
        // edges and become the length of the translation.
        Vec2 axis = Vec2(-edge.y, edge.x).Normalized();
        float minA, maxA, minB, maxB;
        ProjectPolygon(axis, a, minA, maxA);
        ProjectPolygon(axis, b, minB, maxB);
        if (IntervalDistance(minA, maxA, minB, maxB) > 0) result.Intersect = false;
        float v = Vec2::Dot(axis, velocity);
        // The interval of a is stretched over its whole path instead of being shifted. If a spans
        // 0..1, b spans 3..4 and v is 2.5, a becomes 0..3.5 and overlaps b by 0.5, though the two
        // are apart now.
        if (v < 0)
            minA += v;
        else
            maxA += v;
        float distance = IntervalDistance(minA, maxA, minB, maxB);
        if (distance > 0) result.WillIntersect = false;
        // One gap settles the matter only for its own flag, so the search stops early once both
        // are false.
        if (!result.Intersect && !result.WillIntersect) {
            result.MinimumTranslationVector = {};
            return result;
        }
        distance = std::fabs(distance);
        // The axis of least overlap gives the shortest way out; on a tie the earlier edge stays.
        if (distance < minInterval) {
            minInterval = distance;
            translationAxis = axis;
            Vec3 d = ComputeCenter(a) - ComputeCenter(b);
            // The axis is turned to point from the centre of b to that of a, so the translation is
            // one to apply to a.
            if (Vec2::Dot(d.xy(), translationAxis) < 0) translationAxis = -translationAxis;
        }
    }
    if (result.WillIntersect) result.MinimumTranslationVector = translationAxis * minInterval;
    return result;
}

// The x and y pushes are chosen separately, each the largest any point needs. If the points are
// wider than the bounds one side wins: for bounds 0..1 and points at -0.3 and 1.2 the needs are
// 0.3 and -0.2, and the push is 0.3.
Vec2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vec2>& points, Vec2 min, Vec2 max) {
    Vec2 push;
    for (Vec2 p : points) {
        float px = p.x < min.x ? min.x - p.x : (p.x > max.x ? max.x - p.x : 0);
        float py = p.y < min.y ? min.y - p.y : (p.y > max.y ? max.y - p.y : 0);
        if (std::fabs(px) > std::fabs(push.x)) push.x = px;
        if (std::fabs(py) > std::fabs(push.y)) push.y = py;
    }
    return push;
}

Vec2 Polygon2D::ComputePushVectorToKeepInsideBounds(const std::vector<Vec2>& points,
                                                    float skinThickness) const {
    // The bounds are the polygon's axis-aligned box, not its outline. A positive skin lets points
    // stick out by that much, a negative one keeps them further in.
    Vec2 grow(skinThickness, skinThickness);
    return ComputePushVectorToKeepInsideBounds(points, ComputeMin() - grow, ComputeMax() + grow);
}

// The result counts in lengths of direction, not in units of distance, and is 0 both for a vertex
// already inside and for one whose ray misses.
float Polygon2D::ComputePushDistanceAlongADirectionToGetInsidePolygon(Vec2 direction, Vec2 vertex) const {
    if (ContainsAsConvex(vertex, 0)) return 0;
    float t;
    return Raycast({vertex, direction}, t) ? t : 0;
}

Vec2 Polygon2D::ComputePushVectorAlongDirectionToGetInsidePolygon(const std::vector<Vec2>& points,
                                                                  Vec2 direction) const {
    float best = 0;
    for (Vec2 p : points) {
        float d = ComputePushDistanceAlongADirectionToGetInsidePolygon(direction, p);
        if (std::fabs(d) > std::fabs(best)) best = d;
    }
    // Because the distances count in lengths of direction, this product holds for a direction that
    // is not normalised too.
    return direction * best;
}

// Solves origin + t * direction = p0 + s * (p1 - p0), both ends of the segment included. From
// (0,0) along (1,0) against (2,-1)-(2,1), d is -2, t is 2 and s is 0.5. A parallel ray misses even
// when it runs along the segment. t is written on a miss too, so it means a hit only when the
// result is true.
bool Polygon2D::RayIntersectsSegment(const Ray2D& ray, Vec2 p0, Vec2 p1, float& t, float maxDistance) {
    Vec2 e = p1 - p0;
    Vec2 n(-e.y, e.x);
    float d = Vec2::Dot(ray.direction, n);
    if (d >= -kFloatTiny && d <= kFloatTiny) {
        t = kFloatMax;
        return false;
    }
    Vec2 w = p0 - ray.origin;
    t = Vec2::Dot(n, w) / d;
    float s = Vec2::Dot(Vec2(-ray.direction.y, ray.direction.x), w) / d;
    return t >= 0 && t <= maxDistance && s >= 0 && s <= 1;
}

bool Polygon2D::RaycastEdges(const Ray2D& ray, float& t, Vec2& hitPoint, Vec2& normal, float maxDistance,
                             bool skipZero, int& crossings) const {
    // These values remain if no edge is hit within maxDistance.
    t = kFloatMax;
    hitPoint = ray.origin;
    normal = ray.direction;
    crossings = 0;
    bool hitWithin = false;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = vertices[(i + n - 1) % n], cur = vertices[i];
        float et;
        if (!RayIntersectsSegment(ray, prev, cur, et)) continue;
        // Lets a ray that starts exactly on an edge pass it and find the next one.
        if (skipZero && et == 0) continue;
        // Counted before maxDistance is looked at: leaving out a far edge would change whether the
        // count is odd or even, on which Raycast relies.
        ++crossings;
        if (et < t && et <= maxDistance) {
            t = et;
            hitPoint = ray.origin + ray.direction * et;
            Vec2 d = prev - cur;
            // For the square's left edge, from (-0.5,-0.5) to (-0.5,0.5), d is (0,-1) and the
            // normal (1,0), pointing into the polygon.
            normal = Vec2(-d.y, d.x).Normalized();
            hitWithin = true;
        }
    }
    return hitWithin;
}

bool Polygon2D::Raycast(const Ray2D& ray, float& t, float maxDistance) const {
    Vec2 h, nrm;
    return Raycast(ray, t, h, nrm, maxDistance);
}

bool Polygon2D::Raycast(const Ray2D& ray, float& t, Vec2& hitPoint, Vec2& normal, float maxDistance) const {
    int crossings;
    RaycastEdges(ray, t, hitPoint, normal, maxDistance, false, crossings);
    // An even count means the ray starts outside and passes through, an odd one that it starts
    // inside. Along (1,0) the unit square is crossed at t 1.5 and 2.5 from (-2,0), which is a hit,
    // but once from (0,0), which is not.
    return crossings > 0 && crossings % 2 == 0;
}

// Goes by the nearest edge and not by the count, so a ray from inside the polygon hits as well.
bool Polygon2D::RaycastPerimeter(const Ray2D& ray, float& t, Vec2& hitPoint, Vec2& normal,
                                 float maxDistance) const {
    int crossings;
    return RaycastEdges(ray, t, hitPoint, normal, maxDistance, true, crossings);
}

engine::Plane ComputeXYPlane(const engine::Transform* placement) {
    // Without a placement the plane is z = 0 in the world, facing -z.
    if (!placement) return engine::Plane(Vec3(0, 0, -1), Vec3::Zero());
    return engine::Plane(-placement->forward(), placement->position());
}

bool RaycastXYPlane(const engine::Transform* placement, const engine::Ray& ray, Vec3& hitPoint,
                    float& distance) {
    engine::Plane plane = ComputeXYPlane(placement);
    float enter = 0;
    if (!plane.Raycast(ray, enter)) {
        hitPoint = {};
        distance = 0;
        return false;
    }
    distance = enter;
    hitPoint = ray.GetPoint(enter);
    return true;
}

// ---- Polygon2DWithTransform ----

std::vector<Vec3> Polygon2DWithTransform::GetVertices() const {
    std::vector<Vec3> out;
    out.reserve(polygon2D.vertices.size());
    for (Vec2 v : polygon2D.vertices) out.push_back(TransformLocal2DPointIntoWorldSpace(v));
    return out;
}

// The point is read in relativeObject's space; without one it is passed on as given.
void Polygon2DWithTransform::AddVertex(Vec3 point, const engine::Transform* relativeObject) {
    AddVertex(relativeObject ? relativeObject->TransformPoint(point) : point);
}

Vec3 Polygon2DWithTransform::TransformLocal2DPointIntoWorldSpace(Vec2 p) const {
    const engine::Transform* t = polygonXYPlaneTransform.Get();
    return t ? t->TransformPoint(Vec3(p.x, p.y, 0)) : Vec3(p.x, p.y, 0);
}

bool Polygon2DWithTransform::RaycastPolygonPlane(const engine::Ray& ray, Vec3& hitPoint,
                                                 float& distance) const {
    return RaycastXYPlane(polygonXYPlaneTransform.Get(), ray, hitPoint, distance);
}

bool Polygon2DWithTransform::Raycast(const engine::Ray& ray, Vec3& hitPoint, float& distance) const {
    // The hit already lies in the plane, so no camera is needed to project it. A miss of the plane
    // skips the containment test.
    return RaycastPolygonPlane(ray, hitPoint, distance) && ContainsWorldPointAsConvex(hitPoint, nullptr);
}

// Without a transform the world x and y serve as local ones and the camera is ignored. Without a
// camera the point drops straight onto the plane along local z. With one it slides along the line
// of sight, to the place in the plane that covers it on screen.
Vec2 Polygon2DWithTransform::ProjectIntoLocalSpace(Vec3 worldPoint, const engine::Camera* camera) const {
    const engine::Transform* t = polygonXYPlaneTransform.Get();
    if (!t) return worldPoint.xy();
    if (!camera) return t->InverseTransformPoint(worldPoint).xy();
    engine::Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(worldPoint));
    Vec3 hit;
    float d;
    RaycastPolygonPlane(ray, hit, d);
    return t->InverseTransformPoint(hit).xy();
}

bool Polygon2DWithTransform::ContainsAsConvex(Vec2 screenPoint, const engine::Camera& camera) const {
    return Raycast(camera.ScreenPointToRay(Vec3(screenPoint)));
}

bool Polygon2DWithTransform::ContainsWorldPointAsConvex(Vec3 worldPoint, const engine::Camera* camera) const {
    return polygon2D.ContainsAsConvex(ProjectIntoLocalSpace(worldPoint, camera), 0);
}

// True for an empty list, whereas ContainsAtLeastAPointAsConvex is false for one.
bool Polygon2DWithTransform::ContainsAsConvex(const std::vector<Vec3>& worldPoints,
                                              const engine::Camera* camera) const {
    for (const Vec3& p : worldPoints) {
        if (!ContainsWorldPointAsConvex(p, camera)) return false;
    }
    return true;
}

bool Polygon2DWithTransform::ContainsAtLeastAPointAsConvex(const std::vector<Vec3>& worldPoints,
                                                           const engine::Camera* camera) const {
    for (const Vec3& p : worldPoints) {
        if (ContainsWorldPointAsConvex(p, camera)) return true;
    }
    return false;
}

std::vector<Vec2> Polygon2DWithTransform::GetPolygonVerticesInLocalSpace(const Polygon2DWithTransform& other,
                                                                         const engine::Camera* camera) const {
    std::vector<Vec2> out;
    for (const Vec3& p : other.GetVertices()) out.push_back(ProjectIntoLocalSpace(p, camera));
    return out;
}

// Without a camera this just drops z; with one x and y can shift too, as the point follows the
// line of sight.
Vec3 Polygon2DWithTransform::ProjectLocalPositionIntoPolygonPlane(Vec3 localPosition,
                                                                  const engine::Camera* camera) const {
    const engine::Transform* t = polygonXYPlaneTransform.Get();
    Vec3 world = t ? t->TransformPoint(localPosition) : localPosition;
    return Vec3(ProjectIntoLocalSpace(world, camera));
}

// The ray comes in, and hitPoint goes out, in referential's space, or in the world's if it is
// null. In between the ray goes through world space into the polygon's local plane, where its z is
// dropped.
bool Polygon2DWithTransform::RaycastPerimeter(const engine::Ray& ray, const engine::Transform* referential,
                                              Vec3& hitPoint) const {
    const engine::Transform* t = polygonXYPlaneTransform.Get();
    auto toWorldPoint = [&](Vec3 p) { return referential ? referential->TransformPoint(p) : p; };
    auto toWorldVector = [&](Vec3 v) { return referential ? referential->TransformVector(v) : v; };
    const Vec3 origin = toWorldPoint(ray.origin);
    // Directions go through the vector transforms, so that the positions of the objects do not add
    // to them.
    const Vec3 direction = toWorldVector(ray.direction);
    const Vec3 localOrigin = t ? t->InverseTransformPoint(origin) : origin;
    const Vec3 localDirection = t ? t->InverseTransformVector(direction) : direction;
    float distance;
    Vec2 hit, normal;
    if (!polygon2D.RaycastPerimeter({localOrigin.xy(), localDirection.xy().Normalized()}, distance, hit,
                                    normal)) {
        // This origin is still in referential's space, as a hit would be, so it needs no
        // conversion.
        hitPoint = ray.origin;
        return false;
    }
    const Vec3 world = TransformLocal2DPointIntoWorldSpace(hit);
    hitPoint = referential ? referential->InverseTransformPoint(world) : world;
    return true;
}

// ---- Rectangle ----

std::vector<Vec3> Rectangle::GetLocalVertices() const {
    engine::Rect r = GetRect();
    // Clockwise from the lower left, the same order as MakeIntoASquare.
    return {Vec3(r.xMin(), r.yMin()), Vec3(r.xMin(), r.yMax()), Vec3(r.xMax(), r.yMax()),
            Vec3(r.xMax(), r.yMin())};
}

Vec2 Rectangle::ProjectIntoLocalSpace(const engine::Transform& placement, Vec3 worldPoint) {
    return placement.InverseTransformPoint(worldPoint).xy();
}

bool Rectangle::Raycast(const engine::Transform& placement, const engine::Ray& ray, Vec3& hitPoint,
                        float& distance) const {
    // hitPoint and distance keep the hit on the plane even when it lies outside the rectangle and
    // the result is false.
    return RaycastXYPlane(&placement, ray, hitPoint, distance) && Contains(placement, hitPoint);
}

bool Rectangle::Project(const engine::Transform& placement, const engine::Camera& camera, Vec2 screenPoint,
                        Vec3& worldPoint) const {
    float d;
    return Raycast(placement, camera.ScreenPointToRay(Vec3(screenPoint)), worldPoint, d);
}

std::vector<Vec3> Rectangle::GetWorldVertices(const engine::Transform& placement) const {
    std::vector<Vec3> out;
    for (const Vec3& v : GetLocalVertices()) out.push_back(placement.TransformPoint(v));
    return out;
}

namespace {

// Pixels (or viewport units) per local unit along x and y around the placement's screen position.
engine::Rect AlignedRectangle(const Rectangle& rect, const engine::Transform& placement,
                              const engine::Camera* camera, bool viewport) {
    if (!camera) camera = engine::Camera::main();
    if (!camera) return {};
    auto toScreen = [&](Vec3 w) {
        return viewport ? camera->WorldToViewportPoint(w) : camera->WorldToScreenPoint(w);
    };
    auto toWorld = [&](Vec3 s) {
        return viewport ? camera->ViewportToWorldPoint(s) : camera->ScreenToWorldPoint(s);
    };
    // The projected centre carries its depth along, so the steps below are measured at the
    // object's distance from the camera.
    Vec3 centre = toScreen(placement.position());
    Vec3 origin = toWorld(centre);
    // The world length of a single pixel or viewport unit. With a step of 0.01, a width of 2 and a
    // scale of 3, w comes to 600. The placement's rotation does not enter into it.
    float stepX = (toWorld(centre + Vec3(1, 0, 0)) - origin).Magnitude();
    float stepY = (toWorld(centre + Vec3(0, 1, 0)) - origin).Magnitude();
    Vec3 scale = placement.lossyScale();
    float w = rect.width * (stepX > 0 ? scale.x / stepX : 0);
    float h = rect.height * (stepY > 0 ? scale.y / stepY : 0);
    // Screen y is flipped to count from the opposite edge: with a height of 1080, a centre at 300
    // and h of 100, y is 730. Viewport y is not flipped.
    float y =
        viewport ? centre.y - h * 0.5f : (static_cast<float>(engine::Screen::height()) - centre.y) - h * 0.5f;
    return {centre.x - w * 0.5f, y, w, h};
}

}  // namespace

engine::Rect Rectangle::GetScreenAlignedRectangle(const engine::Transform& placement,
                                                  const engine::Camera* camera) const {
    return AlignedRectangle(*this, placement, camera, false);
}

engine::Rect Rectangle::GetViewportAlignedRectangle(const engine::Transform& placement,
                                                    const engine::Camera* camera) const {
    return AlignedRectangle(*this, placement, camera, true);
}

// The scale keeps its sign, so a mirrored object yields a negative size.
Vec2 RectangleShape::LossyWorldSize() const {
    Vec3 s = transform()->lossyScale();
    return {rectangle.width * s.x, rectangle.height * s.y};
}

}  // namespace KivButton
