// A 3D rigid body. Colliders on its object and on child objects without a body of their own move
// with it (their contacts name the child collider). Dynamic bodies are simulated and write their
// pose back to the transform after each step; kinematic ones follow their transform and their
// moves, push dynamic bodies and report contacts with everything.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class Joint;

namespace physics3d_detail {
struct BodyNative;
}

// How AddForce and AddTorque values turn into a change of velocity. Every mode is applied when
// the next step integrates, after the step handlers: a velocity read in a handler is the one
// before that step's forces.
enum class ForceMode {
    Force = 0,          // mass-dependent, per second: dv = F / m * dt
    Acceleration = 1,   // mass-independent, per second: dv = a * dt
    Impulse = 2,        // mass-dependent, at once: dv = J / m
    VelocityChange = 3  // mass-independent, at once: dv = v
};

enum class CollisionDetection { Discrete = 0, Continuous = 1 };

// World axes the simulation leaves alone (bit flags, combine with |).
enum BodyFreeze : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class RigidBody : public Component {
    ENGINE_COMPONENT(RigidBody, "Engine.RigidBody")

  public:
    RigidBody();
    ~RigidBody() override;

    // May change at any time; contacts go on.
    bool isKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    float mass() const { return mass_; }
    // Refused (logged) unless positive and finite.
    void SetMass(float mass);
    // Linear and angular damping: each step scales the velocity by 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Radians per second (7 by default); a negative value is taken by its size.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t freezeFlags);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool on);
    // Continuous detection keeps fast dynamic bodies from passing through thin colliders.
    CollisionDetection collisionDetection() const { return collisionDetection_; }
    void SetCollisionDetection(CollisionDetection mode);

    // In the world right now: enabled and on an active object.
    bool isInWorld() const { return native_ != nullptr; }

    // A kinematic body reports the motion of its last step (its moves and its transform's).
    Vec3 velocity() const;
    // NaN components are refused (logged). Ignored by kinematic bodies, which move by moves only.
    void SetVelocity(Vec3 v);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);
    Vec3 GetPointVelocity(Vec3 worldPoint) const;

    // Setting the pose teleports the body and its transform at once (no velocity implied).
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    // Reach the pose by the end of the next step with the velocity the move implies (contacts
    // see it); a dynamic body keeps its own velocity afterwards. Without a world: the transform.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);

    // No effect on kinematic bodies; NaN values are refused (logged).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

    // Centre of mass in the body's local space: the volume-weighted centre of its solid colliders.
    Vec3 centerOfMass() const;
    Vec3 worldCenterOfMass() const;
    // Principal moments about the centre of mass, in the body's axes. Computed from the solid
    // colliders (a sphere of radius 0.5 without any) until set; ResetInertiaTensor goes back to
    // the computed one.
    Vec3 inertiaTensor() const;
    void SetInertiaTensor(Vec3 moments);
    void ResetInertiaTensor();

    bool isSleeping() const;
    void WakeUp();
    void Sleep();

    // Colliders in the world that move with this body.
    std::vector<Collider*> GetAttachedColliders() const { return colliders_; }
    // The joints on this body's object.
    std::vector<Joint*> GetJoints() const;

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct Physics3DWorldImpl;

    bool Refuse(Vec3 v, const char* what) const;
    void ApplySettings();

    // Set-up.
    bool kinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    uint32_t constraints_ = kFreezeNone;
    CollisionDetection collisionDetection_ = CollisionDetection::Discrete;

    // Runtime.
    uint32_t serial_ = 0;
    std::unique_ptr<physics3d_detail::BodyNative> native_;
    int worldIndex_ = -1;
    uint64_t stamp_ = 0;  // transform stamp the body last matched
    Vec3 lastPos_;        // pose last written to or read from the transform
    Quat lastRot_;
    Vec3 velocity_;  // kept while out of the world
    Vec3 angularVelocity_;
    // Accumulated until the next step: per-second and at-once changes of velocity, torques.
    Vec3 pendingAcceleration_, pendingVelocityChange_;
    Vec3 pendingTorque_, pendingAngularAcceleration_, pendingTorqueImpulse_, pendingAngularChange_;
    bool hasPending_ = false;
    bool queued_ = false;  // in the world's list for the next step
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;
    Vec3 savedVelocity_, savedAngularVelocity_;
    bool hasCustomInertia_ = false;
    Vec3 customInertia_;
    bool shapeDirty_ = false;
    std::vector<Collider*> colliders_;  // attached, in the world
};

}  // namespace engine
