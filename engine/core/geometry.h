// Rectangles, boxes, planes, rays and 4x4 matrices.
// Same conventions as math.h: left-handed, y up, z forward, degrees.
#pragma once

#include "engine/core/math.h"

namespace engine {

// Axis-aligned 2D rectangle from its corner (x, y) and its size.
// Contains treats the minimum edges as inside and the maximum edges as outside.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    constexpr bool operator==(const Rect&) const = default;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect Zero() { return {}; }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 min() const { return {xMin(), yMin()}; }
    constexpr Vec2 max() const { return {xMax(), yMax()}; }

    // Moving one edge keeps the opposite edge where it is.
    void SetXMin(float v) {
        width += x - v;
        x = v;
    }
    void SetYMin(float v) {
        height += y - v;
        y = v;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetMin(Vec2 v) {
        SetXMin(v.x);
        SetYMin(v.y);
    }
    void SetMax(Vec2 v) {
        SetXMax(v.x);
        SetYMax(v.y);
    }
    // Keeps the size.
    void SetCenter(Vec2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    void SetPosition(Vec2 p) {
        x = p.x;
        y = p.y;
    }
    void SetSize(Vec2 s) {
        width = s.x;
        height = s.y;
    }

    // A rect with negative width or height contains nothing unless allowInverse.
    bool Contains(Vec2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool Contains(Vec2 p, bool allowInverse) const;
    // Strict: rects that only share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool Overlaps(const Rect& o, bool allowInverse) const;
    // Same rect with non-negative width and height.
    Rect Normalized() const;

    // (0,0) is the min corner, (1,1) the max corner; PointToNormalized clamps to 0..1.
    Vec2 NormalizedToPoint(Vec2 n) const { return {x + width * n.x, y + height * n.y}; }
    Vec2 PointToNormalized(Vec2 p) const {
        return {mathf::InverseLerp(xMin(), xMax(), p.x), mathf::InverseLerp(yMin(), yMax(), p.y)};
    }
};

struct Ray;

// Axis-aligned box from its centre and half-size.
struct Bounds {
    Vec3 center;
    Vec3 extents;
    constexpr Bounds() = default;
    // Takes the full size, as the box is usually described.
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    constexpr bool operator==(const Bounds&) const = default;

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    void SetSize(Vec3 s) { extents = s * 0.5f; }
    void SetMinMax(Vec3 mn, Vec3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    void Encapsulate(Vec3 point) { SetMinMax(Vec3::Min(min(), point), Vec3::Max(max(), point)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by amount (each side moves by half of it).
    void Expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }
    void Expand(Vec3 amount) { extents += amount * 0.5f; }

    // Faces count as inside.
    bool Contains(Vec3 p) const;
    // Touching boxes intersect.
    bool Intersects(const Bounds& b) const;
    // The point itself when inside, else the nearest point on the surface.
    Vec3 ClosestPoint(Vec3 p) const;
    // Squared distance from the box to p (0 inside).
    float SqrDistance(Vec3 p) const;
    // distance is where the ray enters the box; negative when the ray starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }
};

// Half-line from origin along a unit direction.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::Forward();
    constexpr Ray() = default;
    // The direction is normalised.
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vec3 normal = Vec3::Up();
    float distance = 0.0f;
    constexpr Plane() = default;
    Plane(Vec3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    Plane(Vec3 inNormal, Vec3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vec3::Dot(normal, inPoint)) {}
    // Normal is Cross(b - a, c - a), normalised.
    Plane(Vec3 a, Vec3 b, Vec3 c);

    void SetNormalAndPosition(Vec3 inNormal, Vec3 inPoint) { *this = Plane(inNormal, inPoint); }
    void Set3Points(Vec3 a, Vec3 b, Vec3 c) { *this = Plane(a, b, c); }
    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    Plane Flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
    void Translate(Vec3 t) { distance += Vec3::Dot(normal, t); }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
    bool GetSide(Vec3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(Vec3 a, Vec3 b) const {
        float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vec3 ClosestPointOnPlane(Vec3 p) const { return p - normal * GetDistanceToPoint(p); }
    // True when the ray meets the plane in front of its origin. enter is the distance along the ray
    // (negative when the plane is behind, 0 when the ray runs parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

// 4x4 matrix, column-major: m[col * 4 + row]. Points are column vectors (M * p).
// Projections are left-handed like the rest: the camera looks down +z and view-space z in
// [near, far] maps to clip-space z/w in [-1, 1].
struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    bool operator==(const Matrix4x4&) const = default;

    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float Get(int row, int col) const { return m[col * 4 + row]; }
    void Set(int row, int col, float v) { m[col * 4 + row] = v; }
    Vec4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vec4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    void SetColumn(int c, Vec4 v);
    void SetRow(int r, Vec4 v);
    Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 Identity();
    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Translate(Vec3 t);
    static Matrix4x4 Rotate(Quat q);
    static Matrix4x4 Scale(Vec3 s);
    // Translation * Rotation * Scale: scales, then rotates, then moves.
    static Matrix4x4 TRS(Vec3 pos, Quat rot, Vec3 scale);
    // A singular matrix has no inverse and gives the zero matrix.
    static Matrix4x4 Inverse(const Matrix4x4& a);
    Matrix4x4 Inverse() const { return Inverse(*this); }
    static Matrix4x4 Transpose(const Matrix4x4& a);
    Matrix4x4 Transpose() const { return Transpose(*this); }
    float Determinant() const;
    bool isIdentity() const { return *this == Identity(); }

    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The placement of an object (or camera) at `from` facing `to`; its inverse is a view matrix.
    static Matrix4x4 LookAt(Vec3 from, Vec3 to, Vec3 up = Vec3::Up());

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vec4 operator*(Vec4 v) const;
    // Full transform with the divide by w.
    Vec3 MultiplyPoint(Vec3 p) const;
    // Affine transform (ignores the projective row).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    // Directions: no translation.
    Vec3 MultiplyVector(Vec3 v) const;

    static bool Approx(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);
};

}  // namespace engine
