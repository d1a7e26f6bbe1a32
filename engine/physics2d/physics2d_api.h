// World settings and queries of the 2D physics. Settings belong to the running engine and start
// at their defaults with every engine run; ResetToDefaults brings them back.
//
// Queries see every change made so far (moved transforms, new colliders); they report triggers and
// shapes that contain the start point (a ray from inside a shape hits it at distance 0).
// Layer masks select by the collider's own object's layer. Results come in a fixed order:
// by distance for rays, by creation of the collider otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics2d/contacts2d.h"

namespace engine {

class Collider2D;

class Physics2D {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // (0, -9.81) by default.
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    // Step in the frame loop's fixed steps (on by default); off leaves stepping to Simulate.
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
    static int velocityIterations();
    static void SetVelocityIterations(int n);
    static int positionIterations();
    static void SetPositionIterations(int n);

    // The layer collision matrix (all pairs collide by default, layer 0 with itself included).
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, uint32_t mask);
    // Per collider pair; lifting an ignore while the two overlap begins a fresh contact.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(Collider2D* a, Collider2D* b);

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = mathf::kInfinity,
                                uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                float distance = mathf::kInfinity,
                                                uint32_t layerMask = kAllLayers);
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = kAllLayers);

    // The first collider (by creation) overlapping the area, or null.
    static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     uint32_t layerMask = kAllLayers);
    // `angle` in degrees.
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                  uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);

    // One step of `dt` seconds now: sync, simulate, dispatch contacts. Refused (false, logged)
    // from inside a step or a contact handler.
    static bool Simulate(float dt);
    // Pushes moved transforms and changed colliders into the world now (queries do it anyway).
    static void SyncTransforms();
    // Gravity, the full layer matrix, auto-simulation and the solver iterations.
    static void ResetToDefaults();
};

}  // namespace engine
