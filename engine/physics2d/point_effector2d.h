// Pushes (positive force) or pulls (negative force) the bodies that overlap the colliders of its
// own object (usually one trigger circle), and drags them, every physics step.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class EffectorSelection2D { Rigidbody = 0, Collider = 1 };
// How the force falls off with the distance between source and target.
enum class EffectorForceMode2D { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

class PointEffector2D : public Component {
    ENGINE_COMPONENT(PointEffector2D, "Engine.PointEffector2D")

  public:
    ~PointEffector2D() override;

    float forceMagnitude = 0;
    // Distances are multiplied by this before the fall-off.
    float distanceScale = 1;
    EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
    // Where the force comes from (this collider's centre or body) and where it acts on the target.
    EffectorSelection2D forceSource = EffectorSelection2D::Collider;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
    // Linear and angular damping applied to bodies inside.
    float drag = 0;
    float angularDrag = 0;
    bool useColliderMask = true;
    uint32_t colliderMask = 0xFFFFFFFFu;

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct Physics2DWorldImpl;
    bool registered_ = false;
};

}  // namespace engine
