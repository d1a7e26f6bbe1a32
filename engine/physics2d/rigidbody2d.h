// A 2D rigid body. Colliders on its object and on child objects without a body of their own
// move with it. The world is x/y; the transform's z and its x/y rotations are left alone.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
// Stored for the renderer; the simulation itself does not interpolate.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D, "Engine.Rigidbody2D")

  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // True makes the body kinematic, false dynamic.
    void SetIsKinematic(bool kinematic);

    // Off takes the body and its colliders out of the world (ending their contacts) while the
    // component stays; on puts them back at the transform's current pose.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);
    // In the world right now: simulated, enabled and on an active object.
    bool isInWorld() const { return body_ != nullptr; }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Setting the pose teleports the body and its transform at once.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    // Degrees, counter-clockwise; not wrapped.
    float rotation() const;
    void SetRotation(float degrees);
    // Reach the pose during the next step (kinematic bodies sweep there, so contacts see it).
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    // No effect on kinematic and static bodies.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // With useAutoMass off (the default) the body weighs `mass` whatever its colliders.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);
    float inertia() const;
    Vec2 worldCenterOfMass() const;
    // Linear and angular damping.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    // Kinematic bodies with this flag report contacts with kinematic and static colliders too
    // (with no collision response) and never sleep.
    bool useFullKinematicContacts() const { return fullKinematicContacts_; }
    void SetUseFullKinematicContacts(bool on);

    bool isAwake() const;
    bool isSleeping() const { return !isAwake(); }
    void WakeUp();
    void Sleep();

    // Colliders in the world that move with this body.
    std::vector<Collider2D*> GetAttachedColliders() const;
    // The joints on this body's object.
    std::vector<Joint2D*> GetJoints() const;

    void Reflect(Reflector& r) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend struct Physics2DWorldImpl;

    void ApplySettings();

    // Set-up.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    bool fullKinematicContacts_ = false;

    // Runtime.
    uint32_t serial_ = 0;
    b2Body* body_ = nullptr;
    int worldIndex_ = -1;
    uint64_t stamp_ = 0;   // transform stamp the body last matched
    bool tilted_ = false;  // the transform carries x/y rotation to keep on write-back
    Vec2 lastPos_;         // pose last written to or read from the transform
    float lastAngle_ = 0;
    Vec2 velocity_;              // kept while out of the world
    float angularVelocity_ = 0;  // radians per second
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec2 movePosition_;
    float moveRotation_ = 0;  // degrees
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    bool moveApplied_ = false;
    bool massDirty_ = false;
    std::vector<Collider2D*> colliders_;  // attached, in the world
};

}  // namespace engine
