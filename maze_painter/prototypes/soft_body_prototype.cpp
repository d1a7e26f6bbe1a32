/*
 * Simulates a cube of eight points joined by springs and swollen by inner pressure, and shows it
 * by fitting the object's transform to the points' bounding box. Awake measures the rest shape;
 * each step then resets the accelerations to gravity, adds springs and pressure, moves the points
 * and writes their box back as position and scale. That scale is the volume the next step's
 * pressure reads. The trigger callbacks start the jump wait, push points out of obstacles in the
 * same arrays, or put the start pose back.
 */
#include "maze_painter/prototypes/soft_body_prototype.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/text.h"

namespace Rivulo {

namespace {

// The box's bounds grown by a point; a NaN anywhere stays in the box, so a blown-up simulation is
// seen whichever point went first.
float Lower(float a, float b) {
    return std::isnan(a) || std::isnan(b) ? std::nanf("") : std::min(a, b);
}
float Upper(float a, float b) {
    return std::isnan(a) || std::isnan(b) ? std::nanf("") : std::max(a, b);
}
engine::Vec3 Lower(engine::Vec3 a, engine::Vec3 b) {
    return {Lower(a.x, b.x), Lower(a.y, b.y), Lower(a.z, b.z)};
}
engine::Vec3 Upper(engine::Vec3 a, engine::Vec3 b) {
    return {Upper(a.x, b.x), Upper(a.y, b.y), Upper(a.z, b.z)};
}

bool HasNaN(engine::Vec3 v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

const engine::Vec3 kCorners[8] = {{0.5f, 0.5f, 0.5f},    {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                  {-0.5f, 0.5f, 0.5f},   {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f},
                                  {-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}};

}  // namespace

void SoftBodyPrototype::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("PressureMultiplier", PressureMultiplier);
    r("SpringStiffness", SpringStiffness);
    r("SpringDamping", SpringDamping);
    r("BounceCoefficient", BounceCoefficient);
    r("SlideCoefficient", SlideCoefficient);
    r("JumpSpeed", JumpSpeed);
    r("JumpWaitMin", JumpWaitMin);
    r("JumpWaitMax", JumpWaitMax);
}

// Springs 0 to 23 walk the four sides of each face: i = 7 is face 1, side 3, which wraps round to
// give points 0 and 1. Every cube edge belongs to two faces, so it gets two springs and pulls
// twice as hard as a single one.
std::array<int, 2> SoftBodyPrototype::SpringEnds(int i) {
    if (i < 24) {
        const auto& face = FacePointMassIndexes[static_cast<size_t>(i / 4)];
        return {face[static_cast<size_t>(i % 4)], face[static_cast<size_t>((i + 1) % 4)]};
    }
    return DiagonalSpringPointMassIndexes[static_cast<size_t>(i - 24)];
}

void SoftBodyPrototype::PlaceCorners() {
    for (size_t i = 0; i < 8; ++i) PointMassPositions[i] = transform()->TransformPoint(kCorners[i]);
}

void SoftBodyPrototype::Awake() {
    TriggerCollider = GetComponent<engine::BoxCollider>();
    // The rest lengths below are measured from these positions, so the corners come first. At a
    // world scale of 1 an edge rests at 1 and a face diagonal at about 1.41.
    PlaceCorners();
    for (int i = 0; i < 40; ++i) {
        const auto e = SpringEnds(i);
        SpringRestLengths[static_cast<size_t>(i)] =
            (PointMassPositions[static_cast<size_t>(e[1])] - PointMassPositions[static_cast<size_t>(e[0])])
                .Magnitude();
    }
    const engine::Vec3 s = transform()->localScale();
    HullRestVolume = s.x * s.y * s.z;
    TransformStartPosition = transform()->localPosition();
    TransformStartScale = s;
    if (PlayAreaTriggerLayer == INVALID_LAYER)
        PlayAreaTriggerLayer = engine::Layers::NameToLayer(kPlayAreaLayer);
}

void SoftBodyPrototype::AddSpringForces() {
    for (int i = 0; i < 40; ++i) {
        const auto e = SpringEnds(i);
        const size_t a = static_cast<size_t>(e[0]), b = static_cast<size_t>(e[1]);
        const engine::Vec3 d = PointMassPositions[b] - PointMassPositions[a];
        const float length = d.Magnitude();
        // Two points in the same place have no direction between them; up stands in, which also
        // avoids dividing by zero.
        const engine::Vec3 u = length > 0 ? d / length : engine::Vec3::Up();
        const float stretch = (length - SpringRestLengths[static_cast<size_t>(i)]) * SpringStiffness;
        const float damping =
            engine::Vec3::Dot(PointMassVelocities[b] - PointMassVelocities[a], u) * SpringDamping;
        const engine::Vec3 f = u * (stretch + damping);
        if (HasNaN(f)) continue;
        PointMassAccelerations[a] += f;
        PointMassAccelerations[b] -= f;
    }
}

void SoftBodyPrototype::AddPressureForces() {
    float totalArea = 0;
    for (size_t f = 0; f < 6; ++f) {
        const auto& idx = FacePointMassIndexes[f];
        const engine::Vec3 c0 = PointMassPositions[static_cast<size_t>(idx[0])];
        const engine::Vec3 c1 = PointMassPositions[static_cast<size_t>(idx[1])];
        const engine::Vec3 c2 = PointMassPositions[static_cast<size_t>(idx[2])];
        // Three corners are enough: the cross product's length is the area of the parallelogram
        // they span, and the winding in FacePointMassIndexes makes it point out of the cube.
        engine::Vec3 normal = engine::Vec3::Cross(c0 - c1, c2 - c1);
        float area = normal.Magnitude();
        if (std::isinf(area)) {
            normal = engine::Vec3::Up();
            area = TransformStartScale.x * TransformStartScale.z;
        }
        // A collapsed face keeps a zero normal and so adds no pressure.
        if (area > 0) normal = normal / area;
        FaceNormals[f] = normal;
        FaceAreas[f] = area;
        totalArea += area;
    }
    const engine::Vec3 s = transform()->localScale();
    const float volume = s.x * s.y * s.z;
    for (size_t f = 0; f < 6; ++f) {
        // Smaller faces are pushed harder. On an even cube each share is 1 - 1/6, squared about
        // 0.69; at half the rest volume and a multiplier of 50 that gives 0.5 * 0.69 * 50, about
        // 17 outward. Above the rest volume the sign turns and the faces are pulled in.
        const float share = totalArea != 0 ? 1.0f - FaceAreas[f] / totalArea : 1.0f;
        const engine::Vec3 a =
            FaceNormals[f] * (1.0f - volume / HullRestVolume) * (share * share) * PressureMultiplier;
        if (HasNaN(a)) continue;
        for (int i : FacePointMassIndexes[f]) PointMassAccelerations[static_cast<size_t>(i)] += a;
    }
}

void SoftBodyPrototype::Simulate(float dt) {
    // Gravity overwrites the last step's sums, so this must run before the two Add calls, which
    // only accumulate.
    for (auto& a : PointMassAccelerations) a = engine::Physics::gravity();
    AddSpringForces();
    AddPressureForces();
    engine::Vec3 jump;
    if (LandedTime > 0 && engine::Time::fixedTime() - LandedTime >= JumpWait) {
        jump = engine::Vec3::Up() * JumpSpeed;
        LandedTime = 0;
    }
    const float inf = std::numeric_limits<float>::infinity();
    engine::Vec3 lo(inf, inf, inf), hi(-inf, -inf, -inf);
    for (size_t i = 0; i < 8; ++i) {
        // The velocity is updated first and the position then uses the new one, which keeps
        // springs steadier than the other order.
        PointMassVelocities[i] += PointMassAccelerations[i] * dt + jump;
        PointMassPositions[i] += PointMassVelocities[i] * dt;
        lo = Lower(lo, PointMassPositions[i]);
        hi = Upper(hi, PointMassPositions[i]);
    }
    const engine::Vec3 centre = (lo + hi) * 0.5f, size = hi - lo;
    if (HasNaN(centre) || HasNaN(size)) {
        engine::Log::Warning(
            engine::text::Format("{0}>{1} simulation destabilized, NaN detected, and will be respawned",
                                 Describe(), gameObject()->name()),
            this);
        // Returning here keeps the NaN box out of the transform, from which Respawn has to place
        // the corners again.
        Respawn();
        return;
    }
    transform()->SetLocalPosition(centre);
    transform()->SetLocalScale(size);
}

// A LandedTime above 0 marks a jump as pending, and Simulate sets it back to 0 when the jump
// fires. Landed at 10 with a wait of 3.5, the jump comes on the first step at 13.5 or later;
// another landing before that restarts the wait.
void SoftBodyPrototype::Land() {
    LandedTime = engine::Time::time();
    JumpWait = engine::Random::Range(JumpWaitMin, JumpWaitMax);
}

void SoftBodyPrototype::LeftPlayArea() {
    engine::Log::Info(engine::text::Format("{0}>{1} left the play area, and will be respawned", Describe(),
                                           gameObject()->name()),
                      this);
    Respawn();
}

bool SoftBodyPrototype::IsPlayArea(const engine::Collider& other) {
    return PlayAreaTriggerLayer != INVALID_LAYER && other.gameObject()->layer() == PlayAreaTriggerLayer;
}

void SoftBodyPrototype::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayArea(other)) return;
    // What counts as below is decided by the two origins, not by the touching surfaces, and in
    // local positions, so both objects should share a parent space.
    if (other.transform()->localPosition().y < transform()->localPosition().y) Land();
}

void SoftBodyPrototype::OnTriggerStay(engine::Collider& other) {
    if (!IsPlayArea(other)) PushOutOf(other);
}

void SoftBodyPrototype::OnTriggerExit(engine::Collider& other) {
    if (IsPlayArea(other)) LeftPlayArea();
}

void SoftBodyPrototype::PushOutOf(engine::Collider& other) {
    engine::BoxCollider* own = TriggerCollider.Get();
    if (!own) return;
    engine::Vec3 n;
    float s = 0;
    if (!engine::Physics::ComputePenetration(*own, transform()->position(), transform()->rotation(), other,
                                             other.transform()->position(), other.transform()->rotation(), n,
                                             s))
        return;
    const engine::Bounds bounds = other.bounds();
    for (size_t i = 0; i < 8; ++i) {
        if (!bounds.Contains(PointMassPositions[i])) continue;
        // The point is first carried past the obstacle along the push direction, by the depth plus
        // one unit, so that ClosestPoint brings it back onto the surface on that side.
        PointMassPositions[i] = other.ClosestPoint(PointMassPositions[i] + n * (s + 1.0f));
        const engine::Vec3 v = PointMassVelocities[i];
        const float into = engine::Vec3::Dot(v, n);
        const engine::Vec3 normal = n * into;
        // With n up and v = (1, -4, 0), the tangent becomes (0.99, 0, 0) and the bounce 4 * 0.05 =
        // 0.2 upward, giving (0.99, 0.2, 0).
        const engine::Vec3 tangent = (v - normal) * SlideCoefficient;
        // Only motion into the obstacle bounces; moving away already, it goes on.
        PointMassVelocities[i] = tangent + (into < 0 ? -normal * BounceCoefficient : normal);
    }
}

void SoftBodyPrototype::Respawn() {
    transform()->SetLocalPosition(TransformStartPosition);
    transform()->SetLocalScale(TransformStartScale);
    // PlaceCorners goes through the transform, so the start position and scale must already be
    // back.
    PlaceCorners();
    for (auto& v : PointMassVelocities) v = engine::Vec3::Zero();
}

std::string SoftBodyPrototype::Describe() const {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->name() : "(no parent)";
}

}  // namespace Rivulo
