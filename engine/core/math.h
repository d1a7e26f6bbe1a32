// Vectors, quaternions, colours and scalar helpers.
// Conventions: left-handed, y up, z forward, angles in degrees unless a name says otherwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace engine {

namespace mathf {
// Angles are converted to radians only around the trigonometric calls; the public functions take
// and return degrees.
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.401298e-45f;  // the smallest positive (denormal) float
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kMaxFloat = 3.40282347e38f;

// Expects lo <= hi. NaN fails both comparisons and is returned unchanged, so this doesn't filter
// it out.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// t is clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Outside 0..1 this extrapolates: from 10 to 20 with t 1.5 gives 25.
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// The inverse of Lerp, with the result held in 0..1. The bounds may run downwards: for a 10, b 0
// and v 2.5 it is -7.5 / -10 = 0.75. Equal bounds give 0 rather than a division by zero.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Sign(0) is +1.
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returning target itself, not cur plus a step, makes the arrival exact and prevents
    // overshoot. A negative maxDelta never passes this test and moves the value away from the
    // target.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
// Relative tolerance 1e-6 with a floor of eight denormals.
inline bool Approximately(float a, float b) {
    // The comparison is strict, so without the floor two zeros would test 0 < 0 and count as
    // different.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}
// Wraps t into the range from 0 to length, with floor making negative values wrap upwards:
// Repeat(-30, 360) is -30 + 360 = 330. The clamp absorbs rounding at the ends, so a result equal
// to length is possible. length must be positive.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length into a triangle. With length 3, t 4 stays 4 after Repeat
// and gives 3 - 1 = 2 on the way back down.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends. At t 0.25 it gives 0.1875 - 0.03125 =
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Shortest difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Going from 10 to 350, Repeat yields 340, and subtracting a full turn gives the shorter -20.
    // Exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Goes the short way round and doesn't wrap the result: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowardsAngle(float cur, float target, float maxDelta) {
    float d = DeltaAngle(cur, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The goal is restated as cur + d so that the step crosses the 0/360 seam the short way. From
    // 350 towards 10 with maxDelta 5 this moves towards 370 and returns 355, and results may leave
    // the 0..360 range.
    return MoveTowards(cur, cur + d, maxDelta);
}
// Critically damped smoothing (omega = 2 / smoothTime, no speed cap).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Round half to even.
inline float Round(float v) {
    // nearbyint follows the current floating-point rounding mode; half to even is the default one.
    // 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}
// The one checked way from floating point to int: truncates toward zero, clamps to int's range,
// and gives 0 for NaN (a plain cast of an out-of-range value is undefined).
inline int ClampToInt(double v) {
    // NaN has to be caught first, since it fails both range comparisons and would reach the cast.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    // The value now lies strictly inside int's range, where the cast is defined.
    return static_cast<int>(v);
}
inline int RoundToInt(float v) {
    // Rounding in double is exact for a float input, and the range check in ClampToInt then sees
    // the rounded value.
    return ClampToInt(std::nearbyint(static_cast<double>(v)));
}
// Differs from a plain cast below zero: -0.5 gives -1 here, while a cast would give 0.
inline int FloorToInt(float v) {
    return ClampToInt(std::floor(static_cast<double>(v)));
}
inline int CeilToInt(float v) {
    return ClampToInt(std::ceil(static_cast<double>(v)));
}
}  // namespace mathf

// Plain value type for 2D points and directions. Default construction gives zero, and the
// functions return new values except for the compound operators and the velocity argument of
// SmoothDamp.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: dividing by 0 gives infinities or NaN, which is why Normalized tests the
    // length first.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison; use Approx for tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Leaves out the square root, which is enough for comparing lengths against a squared limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // A (near) zero vector normalises to zero, never NaN.
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 MoveTowards(Vec2 cur, Vec2 target, float maxDelta);
    // Unsigned angle in degrees.
    static float Angle(Vec2 from, Vec2 to);
    // Signed angle in degrees, counter-clockwise positive.
    static float SignedAngle(Vec2 from, Vec2 to);
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    // normal has to be of unit length, or the factor 2 is wrong. Reflecting (1, -1) on (0, 1)
    // gives (1, -1) + (0, 2) = (1, 1).
    static Vec2 Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    static Vec2 Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static Vec2 Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
    static Vec2 SmoothDamp(Vec2 cur, Vec2 target, Vec2& velocity, float smoothTime, float dt);
    // Measures the distance between the points, not each component. The comparison is strict, so
    // an eps of 0 rejects even equal vectors.
    static bool Approx(Vec2 a, Vec2 b, float eps = 1e-5f) { return (a - b).SqrMagnitude() < eps * eps; }

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    // The default for z lets two numbers stand for a point in the z = 0 plane.
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the 2D/3D mix in games
    // Explicit because it drops z, whereas widening from Vec2 loses nothing and is implicit.
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison. Tests such as n == Vec3{} after Normalized rely on it, because Normalized
    // returns a true zero vector for input that is too short.
    constexpr bool operator==(const Vec3&) const = default;
    // Index 0 is x, 1 is y and every other value selects z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float m = Magnitude();
        // Below this length the direction is mostly rounding noise, so zero is returned and
        // callers can test for it instead of meeting NaN.
        return m > 1e-5f ? *this / m : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: Cross(Up, Forward) is Right and Cross(Forward, Up)
    // is Left. LookRotation depends on this order.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Blends the direction along the arc and the length linearly, with t clamped; very short or
    // nearly parallel input falls back to a straight blend.
    static Vec3 Slerp(Vec3 a, Vec3 b, float t);
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta);
    static float Angle(Vec3 from, Vec3 to);
    // Signed angle in degrees from `from` to `to`, about `axis` (left-handed: clockwise seen along axis).
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    // A zero normal makes Project return zero, so v comes back unchanged. The normal may have a
    // length other than 1.
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
    // Unlike ProjectOnPlane, this needs a unit normal.
    static Vec3 Reflect(Vec3 dir, Vec3 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // Changes both arguments in place. normal keeps its direction and tangent is bent to fit it;
    // zero or parallel input is replaced by a valid axis.
    static void OrthoNormalize(Vec3& normal, Vec3& tangent);
    static Vec3 ClampMagnitude(Vec3 v, float max);
    static Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
    static Vec3 SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt);
    static bool Approx(Vec3 a, Vec3 b, float eps = 1e-5f) { return (a - b).SqrMagnitude() < eps * eps; }

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w is 0 unless given, so a homogeneous point needs an explicit 1.
    constexpr Vec4(Vec3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}  // NOLINT
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr bool operator==(const Vec4&) const = default;
    constexpr Vec3 xyz() const { return {x, y, z}; }
    static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vec4 Lerp(Vec4 a, Vec4 b, float t) {
        t = mathf::Clamp01(t);
        return a + (b - a) * t;
    }
};

// Integer pair with exact equality. It has no constructors and is filled by brace initialisation.
struct Vec2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vec2Int&) const = default;
    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
};

// Rotation stored as a quaternion, with w last. The default is identity, not all zeros, and the
// rotation formulas assume unit length, which the constructor doesn't enforce.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Compares components, so q and -q differ here although they are the same rotation; Angle
    // treats them as equal.
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    // Rotation by z, then x, then y (degrees), as scene editors give Euler angles.
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    static Quat AngleAxis(float deg, Vec3 axis);
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);
    // This is the conjugate, which equals the inverse only for a unit quaternion.
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    // Cheaper than Slerp but not of constant angular speed: it blends components along the shorter
    // way and normalises the result.
    static Quat Lerp(Quat a, Quat b, float t);
    static Quat Slerp(Quat a, Quat b, float t);
    // Stops at to without overshooting. With 90 degrees between the two and maxDegrees 30, it
    // slerps by a third.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);
    Quat Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    void ToAngleAxis(float& deg, Vec3& axis) const;

    // The right operand acts first: (a * b) * v equals a * (b * v). The product isn't normalised,
    // so long chains of products slowly drift from unit length.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
};

struct Color32;

// Linear float colour, components nominally 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // The arithmetic operators include alpha and don't clamp: adding two opaque colours gives
    // alpha 2. The range is enforced when converting to Color32.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha too; follow it with WithAlpha to dim a colour without making it more
    // transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color Lerp(Color a, Color b, float t) {
        t = mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
    // h, s, v in 0..1.
    static Color HSVToRGB(float h, float s, float v);
    // Not clamped: v is the largest channel and may exceed 1. Greys report hue 0, and black also
    // has saturation 0.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Checks each channel on its own, alpha included, unlike the distance test of the vectors.
    static bool Approx(Color x, Color y, float eps = 1e-4f) {
        return std::fabs(x.r - y.r) < eps && std::fabs(x.g - y.g) < eps && std::fabs(x.b - y.b) < eps &&
               std::fabs(x.a - y.a) < eps;
    }
    // "RRGGBBAA", "RRGGBB", "RGBA" or "RGB", with or without a leading '#'; false (out untouched) on bad
    // text.
    static bool FromHtml(const std::string& hex, Color& out);
    // "RRGGBBAA", upper case, no '#'.
    std::string ToHtml() const;
    // "RRGGBB".
    std::string ToHtmlRGB() const;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    // Not pure (1, 1, 0): as bytes it is 255, 235, 4.
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};
inline constexpr Color operator*(float s, Color c) {
    return c * s;
}

// 8-bit colour.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;
    Color32(Color c);  // NOLINT: implicit conversion both ways, rounding to nearest
    // Dividing by 255 maps 255 to exactly 1, and converting back to Color32 restores the same
    // byte.
    operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }  // NOLINT
};

}  // namespace engine
