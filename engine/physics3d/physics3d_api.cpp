/*
 * The static front of the 3D physics: it checks arguments and passes the work to the one world
 * implementation, reached through W(). Settings live in that world, not here. Layer changes edit
 * the collision matrix and then have the world judge its existing pairs again. Sphere and box
 * queries build a temporary Bullet shape on the stack and sweep or overlap it, and the single-hit
 * casts take the first entry of the distance-ordered results.
 */
#include "engine/physics3d/physics3d_api.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics3d/world_impl.h"

namespace engine {

using namespace physics3d_detail;

namespace {

// Needs a running engine. Calls that must work without one test Engine::isRunning() first.
Physics3DWorldImpl& W() {
    return PhysicsWorld3D::Get().impl();
}

// Guards both the index into layerMasks and the 32-bit shifts, which are undefined for a count of
// 32 or more.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Log::Error("Physics: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

// Rejects zero, negative, infinite and NaN sizes. Unlike ValidLayer it does not log; the queries
// just come back empty.
bool ValidSize(float v) {
    return std::isfinite(v) && v > 0.0f;
}

}  // namespace

Vec3 Physics::gravity() {
    if (!Engine::isRunning()) return kDefaultGravity;
    return W().gravity;
}

void Physics::SetGravity(Vec3 g) {
    if (!Engine::isRunning()) {
        Log::Error("Physics.SetGravity: no engine runs");
        return;
    }
    // A NaN or infinite gravity would spread into the velocity and position of every body it acts
    // on.
    if (!Finite(g)) {
        Log::Error("Physics.SetGravity: the gravity is not a number and is ignored");
        return;
    }
    W().SetGravity(g);
}

bool Physics::autoSimulation() {
    return W().autoSimulation;
}

void Physics::SetAutoSimulation(bool on) {
    W().autoSimulation = on;
}

int Physics::solverIterations() {
    return W().solverIterations;
}

void Physics::SetSolverIterations(int n) {
    W().SetSolverIterations(n);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    // A set bit means the layers collide, so ignored is the clear bit. One row is enough because
    // the matrix is symmetric.
    return ((W().layerMasks[static_cast<size_t>(layer1)] >> layer2) & 1u) == 0;
}

// Both halves of the matrix change together: ignoring layers 3 and 5 clears bit 5 of row 3 and bit
// 3 of row 5. With layer1 equal to layer2 both references name the same row, and the second write
// repeats the first.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return;
    Physics3DWorldImpl& w = W();
    uint32_t& m1 = w.layerMasks[static_cast<size_t>(layer1)];
    uint32_t& m2 = w.layerMasks[static_cast<size_t>(layer2)];
    uint32_t old1 = m1;
    uint32_t old2 = m2;
    if (ignore) {
        m1 &= ~(1u << layer2);
        m2 &= ~(1u << layer1);
    } else {
        m1 |= 1u << layer2;
        m2 |= 1u << layer1;
    }
    // Refiltering takes every body out of the world and back in, so it is skipped when no bit
    // changed.
    if (m1 != old1 || m2 != old2) w.RefilterAll();
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
    // For a bad layer the 0 looks the same as a layer that collides with nothing; only the log
    // tells them apart.
    if (!ValidLayer(layer)) return 0;
    return W().layerMasks[static_cast<size_t>(layer)];
}

void Physics::SetLayerCollisionMask(int layer, uint32_t mask) {
    if (!ValidLayer(layer)) return;
    // The matrix stays symmetric: the layer's row and column both follow the mask.
    Physics3DWorldImpl& w = W();
    // With layer 2 and mask 1, row 2 ends as 1, row 0 gains bit 2 and the other rows lose bit 2.
    for (int other = 0; other < 32; ++other) {
        bool on = ((mask >> other) & 1u) != 0;
        uint32_t& row = w.layerMasks[static_cast<size_t>(layer)];
        uint32_t& col = w.layerMasks[static_cast<size_t>(other)];
        row = on ? (row | (1u << other)) : (row & ~(1u << other));
        col = on ? (col | (1u << layer)) : (col & ~(1u << layer));
    }
    w.RefilterAll();
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log::Error("Physics.IgnoreCollision: both colliders are needed");
        return;
    }
    // A collider never meets itself, so this is a quiet no-op rather than an error.
    if (a == b) return;
    W().IgnorePair(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b) {
    if (!a || !b || a == b) return false;
    // PairKey sorts the two colliders, so the order of the arguments does not matter.
    return W().ignoredPairs.count(Physics3DWorldImpl::PairKey(*a, *b)) > 0;
}

RaycastHit Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) {
    auto hits = W().Raycast(origin, direction, maxDistance, layerMask, false);
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask) {
    return W().Raycast(origin, direction, maxDistance, layerMask, true);
}

// The direction is the unnormalized difference and its length is the reach: from (0,0,0) to
// (3,4,0) the ray stops at 5.
RaycastHit Physics::Linecast(Vec3 start, Vec3 end, uint32_t layerMask) {
    Vec3 d = end - start;
    return Raycast(start, d, d.Magnitude(), layerMask);
}

RaycastHit Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                               uint32_t layerMask) {
    auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask);
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               uint32_t layerMask) {
    if (!ValidSize(radius)) return {};
    btSphereShape sphere(radius);
    // A sphere looks the same from every side, so no rotation is needed.
    return W().Sweep(sphere, origin, Quat::Identity(), direction, maxDistance, layerMask, true);
}

RaycastHit Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                            float maxDistance, uint32_t layerMask) {
    auto hits = BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask);
    return hits.empty() ? RaycastHit{} : hits.front();
}

std::vector<RaycastHit> Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                            float maxDistance, uint32_t layerMask) {
    if (!ValidSize(halfExtents.x) || !ValidSize(halfExtents.y) || !ValidSize(halfExtents.z)) return {};
    btBoxShape box(ToBt(halfExtents));
    // Bullet counts the margin inside the half extents, so this keeps the box's outer size. The
    // margin is a fifth of the smallest half extent, at most 0.04: 0.1 gives 0.02, and from 0.2
    // upwards it stays at 0.04.
    box.setMargin(std::min(0.04f, 0.2f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    return W().Sweep(box, center, orientation, direction, maxDistance, layerMask, true);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, uint32_t layerMask) {
    if (!ValidSize(radius) || !Finite(center)) return {};
    btSphereShape sphere(radius);
    return W().Overlap(sphere, MakeTransform(center, Quat::Identity()), layerMask);
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                           uint32_t layerMask) {
    if (!ValidSize(halfExtents.x) || !ValidSize(halfExtents.y) || !ValidSize(halfExtents.z) ||
        !Finite(center) || !Finite(orientation))
        return {};
    btBoxShape box(ToBt(halfExtents));
    box.setMargin(std::min(0.04f, 0.2f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    return W().Overlap(box, MakeTransform(center, orientation), layerMask);
}

bool Physics::ComputePenetration(const Collider& a, Vec3 posA, Quat rotA, const Collider& b, Vec3 posB,
                                 Quat rotB, Vec3& direction, float& distance) {
    // Cleared first, so an early false also leaves both outputs at zero.
    direction = Vec3::Zero();
    distance = 0;
    if (!Finite(posA) || !Finite(rotA) || !Finite(posB) || !Finite(rotB)) return false;
    return W().Penetration(const_cast<Collider&>(a), MakeTransform(posA, rotA), const_cast<Collider&>(b),
                           MakeTransform(posB, rotB), direction, distance);
}

bool Physics::Simulate(float dt) {
    return W().Step(dt);
}

void Physics::SyncTransforms() {
    W().Sync();
}

void Physics::ResetToDefaults() {
    if (!Engine::isRunning()) return;
    Physics3DWorldImpl& w = W();
    bool full = true;
    // The matrix has to be looked at before ResetSettings fills it, or the change would go
    // unnoticed and old pairs would stay filtered. Ignored collider pairs are not part of the
    // reset.
    for (uint32_t m : w.layerMasks) full = full && m == 0xFFFFFFFFu;
    w.ResetSettings();
    if (!full) w.RefilterAll();
}

}  // namespace engine
