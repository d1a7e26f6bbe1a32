/*
 * Carries out the vector, quaternion, angle and colour arithmetic that is too long to sit inline
 * in the header. The SmoothDamp functions share DampFactors and keep their motion in the caller's
 * velocity, so the same variable has to be passed back on the next step. Rotations are built from
 * half angles or from a pair of directions, and degenerate input such as a zero axis falls back to
 * identity. Colours go through Color32 on the way to and from hex text, so text holds 256 levels
 * per channel.
 */
#include "engine/core/math.h"

#include <cctype>
#include <cstdio>

namespace engine {

namespace {

// Floor for the smoothing time, so that 2 / smoothTime stays finite when a caller passes zero or a
// negative time.
constexpr float kSmoothTimeMin = 0.0001f;

// The smoothing factor of the critically damped spring over one step.
void DampFactors(float smoothTime, float deltaTime, float& omega, float& decay) {
    smoothTime = std::max(kSmoothTimeMin, smoothTime);
    omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float Sin(float radians) {
    return std::sin(radians);
}
float Cos(float radians) {
    return std::cos(radians);
}

// Nearest unit quaternion of a rotation matrix given by its rows.
Quat QuatFromRows(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                  float m22) {
    Quat q;
    float trace = m00 + m11 + m22;
    // Each branch takes its square root from the largest available component, which keeps the
    // divisor s well away from zero. The identity matrix has trace 3, so s is 4 and w is 0.25 * 4
    // = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Any unit vector perpendicular to the unit vector v.
Vec3 AnyPerpendicular(Vec3 v) {
    Vec3 p = Vec3::Cross(v, Vec3::Up());
    // When v runs along the y axis the first cross product vanishes, so the x axis serves as the
    // second reference; v cannot be parallel to both.
    if (p.SqrMagnitude() < 1e-6f) p = Vec3::Cross(v, Vec3::Right());
    return p.Normalized();
}

// Maps an angle into [0, 360). fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // -tiny + 360 rounds to 360
    return r;
}

// Leaves t unclamped: Slerp clamps it beforehand, and RotateTowards caps it at 1 only.
Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float cosTheta = Quat::Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot product is negative changes the
    // path but not the end orientation.
    if (cosTheta < 0.0f) {  // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) approaches zero and the division below would lose
    // precision, so plain linear weights are used and the final normalisation restores unit
    // length.
    if (cosTheta > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(cosTheta, 1.0f));
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

uint8_t ToByte(float c) {
    if (!(c > 0.0f)) return 0;  // also NaN
    if (c >= 1.0f) return 255;
    // Reached only for values strictly between 0 and 1, so the rounded result fits a byte. 0.5
    // gives 127.5, which rounds to the even 128.
    return static_cast<uint8_t>(mathf::RoundToInt(c * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- scalar ----

float mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    float omega, decay;
    DampFactors(smoothTime, deltaTime, omega, decay);
    float change = current - target;
    // With current 0, target 10, velocity 0, omega 2 and a step of 0.5, change is -10 and temp is
    // -10. The decay of 0.368 then gives a velocity of about 7.37 and an output of about 2.63.
    float temp = (velocity + omega * change) * deltaTime;
    // velocity is read for temp first and overwritten here; swapping the two lines would feed the
    // new velocity into the same step.
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target; arriving there means standing still.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

// ---- Vec2 ----

Vec2 Vec2::MoveTowards(Vec2 cur, Vec2 target, float maxDelta) {
    Vec2 d = target - cur;
    float dist = d.Magnitude();
    // The zero-distance test matters when maxDelta is negative: without it the division below
    // would be 0 / 0. A negative maxDelta otherwise moves away from the target.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return cur + d / dist * maxDelta;
}

float Vec2::Angle(Vec2 from, Vec2 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN, hence the clamp.
    return std::acos(mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * mathf::kRad2Deg;
}

float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    // The 2D cross product supplies the sign. From (1, 0) to (0, 1) it is +1, giving +90; when it
    // is zero, Sign yields +1, so opposite vectors give +180.
    return Angle(from, to) * mathf::Sign(from.x * to.y - from.y * to.x);
}

Vec2 Vec2::SmoothDamp(Vec2 cur, Vec2 target, Vec2& velocity, float smoothTime, float dt) {
    float omega, decay;
    DampFactors(smoothTime, dt, omega, decay);
    Vec2 change = cur - target;
    Vec2 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec2 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from cur. When cur
    // already equals target the product is 0, so leftover velocity can still carry the value past
    // it.
    if (Dot(target - cur, output - target) > 0.0f) {
        output = target;
        velocity = Vec2{};
    }
    return output;
}

// ---- Vec3 ----

Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) {
    t = mathf::Clamp01(t);
    float ma = a.Magnitude(), mb = b.Magnitude();
    // A vector this short has no dependable direction, so the blend is linear instead.
    if (ma < 1e-5f || mb < 1e-5f) return LerpUnclamped(a, b, t);
    Vec3 ua = a / ma, ub = b / mb;
    float angle = std::acos(mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f));
    if (angle < 1e-5f) return LerpUnclamped(a, b, t);
    Vec3 axis = Cross(ua, ub);
    // Opposite vectors have a zero cross product and no unique plane of rotation, so one
    // perpendicular axis is picked.
    axis = axis.SqrMagnitude() < 1e-12f ? AnyPerpendicular(ua) : axis.Normalized();
    Vec3 dir = Quat::AngleAxis(angle * t * mathf::kRad2Deg, axis) * ua;
    // Direction and length are blended apart: halfway between lengths 2 and 4 the result has
    // length 3, where a straight lerp would cut the corner.
    return dir * mathf::LerpUnclamped(ma, mb, t);
}

Vec3 Vec3::MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
    Vec3 d = target - cur;
    float dist = d.Magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return cur + d / dist * maxDelta;
}

float Vec3::Angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * mathf::kRad2Deg;
}

float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // The angle itself is measured between the two vectors, not within the plane of axis; axis
    // only decides the sign.
    return Angle(from, to) * mathf::Sign(Dot(axis, Cross(from, to)));
}

Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    float sqr = onNormal.SqrMagnitude();
    // kEpsilon is the smallest positive float, so this catches a squared length of exactly zero,
    // the case that would divide by zero.
    if (sqr < mathf::kEpsilon) return Vec3{};
    // Dividing by the squared length lets onNormal have a length other than 1. Projecting (3, 4,
    // 0) on (2, 0, 0) gives 6 / 4 = 1.5 and so (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

void Vec3::OrthoNormalize(Vec3& normal, Vec3& tangent) {
    normal = normal.Normalized();
    if (normal == Vec3{}) normal = Vec3::Right();
    // Removing the part along normal is right only for a unit normal, so normal has to be settled
    // first. A tangent parallel to it leaves nothing and is replaced on the next line.
    tangent = (tangent - normal * Dot(tangent, normal)).Normalized();
    if (tangent == Vec3{}) tangent = AnyPerpendicular(normal);
}

Vec3 Vec3::ClampMagnitude(Vec3 v, float max) {
    if (v.SqrMagnitude() > max * max) return v.Normalized() * max;
    return v;
}

Vec3 Vec3::SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    float omega, decay;
    DampFactors(smoothTime, dt, omega, decay);
    Vec3 change = cur - target;
    Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 output = target + (change + temp) * decay;
    if (Dot(target - cur, output - target) > 0.0f) {
        output = target;
        velocity = Vec3{};
    }
    return output;
}

// ---- Quat ----

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n == Vec3{}) return Identity();
    // A unit quaternion stores the sine and cosine of half the rotation angle.
    float half = deg * mathf::kDeg2Rad * 0.5f;
    float s = Sin(half);
    return {n.x * s, n.y * s, n.z * s, Cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // z first, then x, then y: q = qy * qx * qz.
    float hx = xDeg * mathf::kDeg2Rad * 0.5f, hy = yDeg * mathf::kDeg2Rad * 0.5f,
          hz = zDeg * mathf::kDeg2Rad * 0.5f;
    Quat qx{Sin(hx), 0, 0, Cos(hx)};
    Quat qy{0, Sin(hy), 0, Cos(hy)};
    Quat qz{0, 0, Sin(hz), Cos(hz)};
    return qy * qx * qz;
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3{}) return Identity();
    Vec3 r = Vec3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vec3::Forward(), f);  // up along forward
    r = r.Normalized();
    // up is only a hint: the true up is rebuilt here from forward and right, so the three columns
    // are mutually perpendicular.
    Vec3 u = Vec3::Cross(f, r);
    // Columns are right, up, forward.
    return QuatFromRows(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    if (a == Vec3{} || b == Vec3{}) return Identity();
    float d = Vec3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite directions both the cross product and 1 + d vanish, so a half turn about a
    // perpendicular axis is used.
    if (d <= -1.0f + 1e-6f) return AngleAxis(180.0f, AnyPerpendicular(a));
    Vec3 c = Vec3::Cross(a, b);
    // Cross product and 1 + dot are proportional to the sine and cosine of the half angle. At 90
    // degrees both have length 1, and normalising gives 0.707 each, the values for 45 degrees.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, mathf::Clamp01(t));
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle returns exactly 0 for nearly equal rotations, so this both avoids the division and
    // snaps to the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Near 1 acos turns rounding noise into visible angles, so rotations closer than about 0.16
    // degrees count as equal. The absolute dot product above makes q and -q compare as the same.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * mathf::kRad2Deg;
}

Quat Quat::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    // Written as a negated comparison so that a NaN length also ends in identity.
    if (!(m > 1e-12f)) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vec3 Quat::EulerAngles() const {
    Quat q = Normalized();
    // Rotation matrix entries for q = qy * qx * qz.
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float sx = -m12;
    float cx = std::sqrt(m02 * m02 + m22 * m22);
    // cx is never negative, so the x angle lies within 90 degrees of level before wrapping.
    // Euler(100, 0, 0) therefore reads back as about (80, 180, 180), the same rotation in other
    // angles.
    float ex = std::atan2(sx, cx);
    float ey, ez;
    if (cx > 1e-4f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // looking straight up or down: fold z into y
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * mathf::kRad2Deg), WrapDegrees(ey * mathf::kRad2Deg),
            WrapDegrees(ez * mathf::kRad2Deg)};
}

void Quat::ToAngleAxis(float& deg, Vec3& axis) const {
    Quat q = Normalized();
    float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    // Without rotation the axis is undefined and s would be a zero divisor, so x is reported as
    // the axis.
    if (s < 1e-6f) {
        deg = 0.0f;
        axis = Vec3::Right();
        return;
    }
    deg = 2.0f * std::acos(mathf::Clamp(q.w, -1.0f, 1.0f)) * mathf::kRad2Deg;
    axis = Vec3{q.x / s, q.y / s, q.z / s};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Rotates without building a matrix: the sum equals q * v * inverse(q) for a unit quaternion.
    // Nothing is normalised here, so another length distorts the result.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

// ---- colour ----

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) {
        float g = mathf::Clamp01(v);
        return {g, g, g, 1.0f};
    }
    // Subtracting the floor wraps hue both ways, so -0.25 acts as 0.75.
    float h6 = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(std::floor(h6));
    float f = h6 - static_cast<float>(sector);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    Color c;
    // The modulo covers a tiny negative hue whose wrapped value rounds up to 1 and yields sector
    // 6. Hue 0.25 with full s and v gives h6 1.5, sector 1 and f 0.5, hence (0.5, 1, 0).
    switch (sector % 6) {
        case 0:
            c = {v, t, p};
            break;
        case 1:
            c = {q, v, p};
            break;
        case 2:
            c = {p, v, t};
            break;
        case 3:
            c = {p, q, v};
            break;
        case 4:
            c = {t, p, v};
            break;
        default:
            c = {v, p, q};
            break;
    }
    return {mathf::Clamp01(c.r), mathf::Clamp01(c.g), mathf::Clamp01(c.b), 1.0f};
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float delta = mx - mn;
    v = mx;
    s = mx > 0.0f ? delta / mx : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    // The largest channel selects the third of the colour wheel. For (0.5, 1, 0) green leads, so h
    // is -0.5 + 2 = 1.5, and a sixth of that is 0.25.
    if (mx == c.r)
        h = (c.g - c.b) / delta;
    else if (mx == c.g)
        h = (c.b - c.r) / delta + 2.0f;
    else
        h = (c.r - c.g) / delta + 4.0f;
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
    if (h >= 1.0f) h -= 1.0f;
}

bool Color::FromHtml(const std::string& hex, Color& out) {
    std::string_view s = hex;
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    size_t n = s.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int ch[8] = {0, 0, 0, 0, 0, 0, 15, 15};  // missing alpha means opaque
    for (size_t i = 0; i < n; ++i) {
        ch[i] = HexDigit(s[i]);
        if (ch[i] < 0) return false;
    }
    int bytes[4];
    if (n <= 4) {  // short form: each digit doubled
        for (int i = 0; i < 4; ++i) {
            // The defaults in ch put opaque alpha at positions 6 and 7, which the short form
            // doesn't read, so a three-digit text needs its own default here.
            int d = static_cast<size_t>(i) < n ? ch[i] : 15;
            // Multiplying by 17 repeats the digit: 8 becomes 136, which is hex 88.
            bytes[i] = d * 17;
        }
    } else {
        for (int i = 0; i < 4; ++i) bytes[i] = ch[2 * i] * 16 + ch[2 * i + 1];
    }
    // Assigned only after all digits have parsed, which keeps out unchanged on failure.
    out = Color32(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                  static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    return true;
}

std::string Color::ToHtml() const {
    // The conversion clamps to 0..1 and rounds, so brighter values are cut to FF.
    Color32 c = *this;
    // Eight digits and the terminating zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buf;
}

std::string Color::ToHtmlRGB() const {
    return ToHtml().substr(0, 6);
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace engine
