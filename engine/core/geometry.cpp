/*
 * Implements the geometry behind rectangles, axis-aligned boxes, planes and 4x4 matrices. Matrices
 * are stored column by column, so element (row, col) is m[col * 4 + row], and they multiply column
 * vectors from the left: in a product the right-hand matrix acts first. TRS builds on Rotate,
 * LookAt on TRS, and the determinant and inverse share one set of 2x2 minors. Queries that can
 * miss return false and still set their output distance.
 */
#include "engine/core/geometry.h"

namespace engine {

// ---- Rect ----

Rect Rect::Normalized() const {
    // Moves the origin to the lower edge and flips the size, covering the same area: x 5 with
    // width -3 becomes x 2 with width 3.
    Rect r = *this;
    if (r.width < 0.0f) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

bool Rect::Contains(Vec2 p, bool allowInverse) const {
    return allowInverse ? Normalized().Contains(p) : Contains(p);
}

bool Rect::Overlaps(const Rect& o, bool allowInverse) const {
    return allowInverse ? Normalized().Overlaps(o.Normalized()) : Overlaps(o);
}

// ---- Bounds ----

bool Bounds::Contains(Vec3 p) const {
    Vec3 mn = min(), mx = max();
    // Faces belong to the box: a point exactly on min or max is inside.
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& b) const {
    // Boxes are apart as soon as their intervals miss each other on one axis. Comparisons are
    // inclusive, so boxes that only touch do intersect.
    Vec3 amn = min(), amx = max(), bmn = b.min(), bmx = b.max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
           amx.z >= bmn.z;
}

Vec3 Bounds::ClosestPoint(Vec3 p) const {
    // Clamping each axis separately gives the nearest point of the box; a point inside comes back
    // unchanged, which makes SqrDistance 0 there.
    Vec3 mn = min(), mx = max();
    return {mathf::Clamp(p.x, mn.x, mx.x), mathf::Clamp(p.y, mn.y, mx.y), mathf::Clamp(p.z, mn.z, mx.z)};
}

float Bounds::SqrDistance(Vec3 p) const {
    return (ClosestPoint(p) - p).SqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    Vec3 mn = min(), mx = max();
    // Slab test: each axis narrows the span of ray parameters lying between its two faces, and the
    // ray hits if a span remains after all three. For a box from -1 to 1 and a ray from (0, 0, -5)
    // along +z, z gives 4 to 6, so distance is 4.
    float tEnter = -mathf::kInfinity, tExit = mathf::kInfinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        // Parallel to this pair of faces, the ray can only miss or be unconstrained by them.
        // Dividing instead would give 0/0, a NaN, for an origin lying on a face.
        if (d == 0.0f) {
            if (o < mn[i] || o > mx[i]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        // A negative direction component meets the max face first.
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    // An empty span is a miss, and a negative exit means the whole box lies behind the origin.
    if (tEnter > tExit || tExit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    // Measured in multiples of ray.direction, and negative when the origin is inside: from the
    // centre of a box from -1 to 1 along +z it is -1, with true returned.
    distance = tEnter;
    return true;
}

// ---- Plane ----

Plane::Plane(Vec3 a, Vec3 b, Vec3 c)
    : normal(Vec3::Cross(b - a, c - a).Normalized()), distance(-Vec3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vec3::Dot(ray.direction, normal);
    // Points on the plane satisfy Dot(normal, p) + distance = 0; putting origin + t * direction in
    // for p gives t = toPlane / along. With normal (0, 1, 0), distance 0, origin height 5 and
    // direction (0, -1, 0), that is -5 / -1 = 5.
    float toPlane = -Vec3::Dot(ray.origin, normal) - distance;
    if (mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    // A plane behind the origin gives false but leaves the negative parameter in enter. An origin
    // exactly on the plane also gives false, with 0.
    return enter > 0.0f;
}

// ---- Matrix4x4 ----

void Matrix4x4::SetColumn(int c, Vec4 v) {
    m[c * 4] = v.x;
    m[c * 4 + 1] = v.y;
    m[c * 4 + 2] = v.z;
    m[c * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int r, Vec4 v) {
    // A row's elements lie four apart, one in each column.
    m[r] = v.x;
    m[4 + r] = v.y;
    m[8 + r] = v.z;
    m[12 + r] = v.w;
}

Matrix4x4 Matrix4x4::Identity() {
    // Only the diagonal is written, so this relies on a new matrix starting as all zeros, as Scale
    // and Perspective also do.
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vec3 t) {
    Matrix4x4 r = Identity();
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quat q) {
    // The formulas below hold only for a unit quaternion; another length would distort the result.
    q = q.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    r.Set(0, 0, 1.0f - 2.0f * (yy + zz));
    r.Set(0, 1, 2.0f * (xy - wz));
    r.Set(0, 2, 2.0f * (xz + wy));
    r.Set(1, 0, 2.0f * (xy + wz));
    r.Set(1, 1, 1.0f - 2.0f * (xx + zz));
    r.Set(1, 2, 2.0f * (yz - wx));
    r.Set(2, 0, 2.0f * (xz - wy));
    r.Set(2, 1, 2.0f * (yz + wx));
    r.Set(2, 2, 1.0f - 2.0f * (xx + yy));
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vec3 s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vec3 pos, Quat rot, Vec3 scale) {
    Matrix4x4 r = Rotate(rot);
    for (int row = 0; row < 3; ++row) {
        // Scaling the rotation's columns gives Translate * Rotate * Scale without two full
        // products: a point is scaled, then turned, then moved. With scale (2, 1, 1), no rotation
        // and position (5, 0, 0), the point (1, 0, 0) lands on (7, 0, 0).
        r.m[row] *= scale.x;
        r.m[4 + row] *= scale.y;
        r.m[8 + row] *= scale.z;
    }
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = a(col, row);
    return r;
}

namespace {

// The twelve 2x2 minors of the top and bottom row pairs, shared by the determinant and the inverse.
struct Minors {
    double s0, s1, s2, s3, s4, s5, c5, c4, c3, c2, c1, c0;
    explicit Minors(const Matrix4x4& a) {
        // Widened to double because these differences of products lose many digits in float when
        // the terms nearly cancel.
        auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
        s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
        s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
        s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
        s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
        s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
        s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
        c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
        c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
        c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
        c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
        c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
        c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    }
    // Laplace expansion over row pairs: each minor of rows 0 and 1 is multiplied by the one of
    // rows 2 and 3 that uses the other two columns, with alternating sign by column pair.
    double Det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

float Matrix4x4::Determinant() const {
    return static_cast<float>(Minors(*this).Det());
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    Minors k(a);
    double det = k.Det();
    // A singular matrix, or one whose determinant is infinite or NaN, yields the zero matrix, so
    // callers can tell failure by that. The test is for exact zero; nearly singular input is still
    // inverted.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    double inv = 1.0 / det;
    auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
    double out[4][4];
    // From here on, out is the adjugate, the transposed cofactors. Its first two columns use the
    // minors of the lower rows and its last two those of the upper rows; multiplying by 1/det at
    // the end completes the inverse.
    out[0][0] = e(1, 1) * k.c5 - e(1, 2) * k.c4 + e(1, 3) * k.c3;
    out[0][1] = -e(0, 1) * k.c5 + e(0, 2) * k.c4 - e(0, 3) * k.c3;
    out[0][2] = e(3, 1) * k.s5 - e(3, 2) * k.s4 + e(3, 3) * k.s3;
    out[0][3] = -e(2, 1) * k.s5 + e(2, 2) * k.s4 - e(2, 3) * k.s3;
    out[1][0] = -e(1, 0) * k.c5 + e(1, 2) * k.c2 - e(1, 3) * k.c1;
    out[1][1] = e(0, 0) * k.c5 - e(0, 2) * k.c2 + e(0, 3) * k.c1;
    out[1][2] = -e(3, 0) * k.s5 + e(3, 2) * k.s2 - e(3, 3) * k.s1;
    out[1][3] = e(2, 0) * k.s5 - e(2, 2) * k.s2 + e(2, 3) * k.s1;
    out[2][0] = e(1, 0) * k.c4 - e(1, 1) * k.c2 + e(1, 3) * k.c0;
    out[2][1] = -e(0, 0) * k.c4 + e(0, 1) * k.c2 - e(0, 3) * k.c0;
    out[2][2] = e(3, 0) * k.s4 - e(3, 1) * k.s2 + e(3, 3) * k.s0;
    out[2][3] = -e(2, 0) * k.s4 + e(2, 1) * k.s2 - e(2, 3) * k.s0;
    out[3][0] = -e(1, 0) * k.c3 + e(1, 1) * k.c1 - e(1, 2) * k.c0;
    out[3][1] = e(0, 0) * k.c3 - e(0, 1) * k.c1 + e(0, 2) * k.c0;
    out[3][2] = -e(3, 0) * k.s3 + e(3, 1) * k.s1 - e(3, 2) * k.s0;
    out[3][3] = e(2, 0) * k.s3 - e(2, 1) * k.s1 + e(2, 2) * k.s0;
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = static_cast<float>(out[row][col] * inv);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovDeg * mathf::kDeg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 r;
    r.Set(0, 0, f / aspect);
    r.Set(1, 1, f);
    // Visible depth runs along +z, and w receives z through the 1 in the bottom row. After the
    // division zNear maps to -1 and zFar to 1: with 1 and 3 this row is 2z - 3, giving -1/1 and
    // 3/3.
    r.Set(2, 2, (zFar + zNear) / depth);
    r.Set(2, 3, -2.0f * zFar * zNear / depth);
    r.Set(3, 2, 1.0f);
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = Identity();
    // Each axis is scaled to length 2 and shifted to centre on 0: with left 0 and right 10, x = 0
    // gives -1 and x = 10 gives 1. Equal bounds on an axis would divide by zero.
    r.Set(0, 0, 2.0f / (right - left));
    r.Set(0, 3, -(right + left) / (right - left));
    r.Set(1, 1, 2.0f / (top - bottom));
    r.Set(1, 3, -(top + bottom) / (top - bottom));
    r.Set(2, 2, 2.0f / (zFar - zNear));
    r.Set(2, 3, -(zFar + zNear) / (zFar - zNear));
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vec3 from, Vec3 to, Vec3 up) {
    // This is the pose of something standing at from and turned towards to, not a view matrix;
    // that would be its inverse.
    return TRS(from, Quat::LookRotation(to - from, up), Vec3::One());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    return r;
}

Vec4 Matrix4x4::operator*(Vec4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 Matrix4x4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4(p, 1.0f);
    // The division by w is what makes projections work. Under a Perspective matrix w is the
    // point's z, so a point at z = 0 has no finite image.
    return r.xyz() / r.w;
}

Vec3 Matrix4x4::MultiplyPoint3x4(Vec3 p) const {
    // Skips the bottom row and the division, so it agrees with MultiplyPoint only when that row is
    // (0, 0, 0, 1), as in TRS and Ortho results.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Matrix4x4::MultiplyVector(Vec3 v) const {
    // Leaves out the translation column, as suits directions and offsets; rotation and scale still
    // apply, so the length can change.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

bool Matrix4x4::Approx(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) <= eps)) return false;
    return true;
}

}  // namespace engine
