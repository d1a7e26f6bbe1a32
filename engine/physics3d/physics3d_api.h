// World settings and queries of the 3D physics. Settings belong to the running engine and start at
// their defaults with every engine run; ResetToDefaults brings them back.
//
// Queries see every change made so far (moved transforms, new colliders) and report triggers.
// A ray or a cast that starts inside a collider does not report that collider, and rays do not
// hit the back faces of meshes. Layer masks select by the collider's own object's layer. Results
// come in a fixed order: by distance for rays and casts, by creation of the collider otherwise.
// An infinite ray or cast reaches 100000 units.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics3d/contacts3d.h"

namespace engine {

class Collider;

class Physics {
  public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // The default while no engine runs.
    static Vec3 gravity();
    // Ignored (logged) while no engine runs.
    static void SetGravity(Vec3 g);
    // Step in the frame loop's fixed steps (on by default); off leaves stepping to Simulate.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    // Solver iterations per step (10 by default).
    static int solverIterations();
    static void SetSolverIterations(int n);

    // The layer collision matrix (all pairs collide by default, layer 0 with itself included).
    // Changes refilter at once: contacts the matrix now forbids end with exit calls.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);
    // Per collider pair; lifting an ignore while the two overlap begins a contact at the next step.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider* a, Collider* b);

    static RaycastHit Raycast(Vec3 origin, Vec3 direction, float maxDistance = mathf::kInfinity,
                              uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = mathf::kInfinity,
                                              uint32_t layerMask = kAllLayers);
    static RaycastHit Linecast(Vec3 start, Vec3 end, uint32_t layerMask = kAllLayers);
    // A sphere or a box moved along a direction; the hit point and normal are on the collider hit.
    static RaycastHit SphereCast(Vec3 origin, float radius, Vec3 direction,
                                 float maxDistance = mathf::kInfinity, uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance = mathf::kInfinity,
                                                 uint32_t layerMask = kAllLayers);
    static RaycastHit BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction,
                              Quat orientation = Quat::Identity(), float maxDistance = mathf::kInfinity,
                              uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction,
                                              Quat orientation = Quat::Identity(),
                                              float maxDistance = mathf::kInfinity,
                                              uint32_t layerMask = kAllLayers);
    // Colliders touching or inside the volume, oldest first.
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);
    static std::vector<Collider*> OverlapBox(Vec3 center, Vec3 halfExtents,
                                             Quat orientation = Quat::Identity(),
                                             uint32_t layerMask = kAllLayers);
    // How far and which way to move `a` (placed at posA/rotA) to separate it from `b` (at
    // posB/rotB); the poses are the colliders' transforms' world poses. False (and zero) when they
    // do not overlap or either has no shape.
    static bool ComputePenetration(const Collider& a, Vec3 posA, Quat rotA, const Collider& b, Vec3 posB,
                                   Quat rotB, Vec3& direction, float& distance);

    // One step of `dt` seconds now: sync, simulate, dispatch contacts. Refused (false, logged)
    // from inside a step or a contact handler.
    static bool Simulate(float dt);
    // Pushes moved transforms and changed colliders into the world now (queries do it anyway).
    static void SyncTransforms();
    // Gravity, the full layer matrix, auto-simulation and the solver iterations.
    static void ResetToDefaults();
};

}  // namespace engine
