// 2D joints. A joint sits on an object with a Rigidbody2D and ties that body to `connectedBody`
// (or to a fixed point in the world when there is none). It exists in the world while both
// bodies do. Joined bodies do not collide with each other unless enableCollision is set.
// Angles are in degrees; anchors are in the bodies' local space.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Joint;

namespace engine {

class Rigidbody2D;

namespace physics2d_detail {
class JointBuilder;
}

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second (hinge), units per second (slider, wheel)
    float maxMotorTorque = 10000;
    void Reflect(Reflector& r) {
        r("motorSpeed", motorSpeed);
        r("maxMotorTorque", maxMotorTorque);
    }
};

struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
    void Reflect(Reflector& r) {
        r("min", min);
        r("max", max);
    }
};

struct JointTranslationLimits2D {
    float min = 0;
    float max = 1;
    void Reflect(Reflector& r) {
        r("min", min);
        r("max", max);
    }
};

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.0f;
    float angle = 90.0f;  // direction of travel in the body's space
    void Reflect(Reflector& r) {
        r("dampingRatio", dampingRatio);
        r("frequency", frequency);
        r("angle", angle);
    }
};

class Joint2D : public Component {
    ENGINE_COMPONENT(Joint2D, "Engine.Joint2D")

  public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    // The body on the joint's own object.
    Rigidbody2D* attachedRigidbody() const;
    // In the world right now.
    bool isActive() const { return joint_ != nullptr; }

    void Reflect(Reflector& r) override;

  protected:
    Joint2D() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Settings changed: rebuild the joint at the next step.
    void MarkDirty();
    // Settings the library can change on a live joint.
    void ApplyLive();
    b2Joint* native() const { return joint_; }

    // Each kind makes its own library joint when both bodies are in the world...
    virtual void PlaceAnchors(physics2d_detail::JointBuilder& /*builder*/) {}
    virtual b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) = 0;
    // ... and passes the settings a live joint takes without a rebuild.
    virtual void UpdateNative(b2Joint& joint) = 0;

  private:
    friend struct Physics2DWorldImpl;

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;

    bool registered_ = false;
    bool dirty_ = false;
    bool warned_ = false;
    b2Joint* joint_ = nullptr;
    Rigidbody2D* bodyA_ = nullptr;
    Rigidbody2D* bodyB_ = nullptr;
};

// A joint with an anchor on each body.
class AnchoredJoint2D : public Joint2D {
    ENGINE_COMPONENT(AnchoredJoint2D, "Engine.AnchoredJoint2D")

  public:
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    // On the connected body, or in the world without one.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 a);
    // Places the connected anchor over the anchor when the joint enters the world.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on);

    void Reflect(Reflector& r) override;

  protected:
    AnchoredJoint2D() = default;
    // The connected anchor follows the anchor when auto-configured.
    void PlaceAnchors(physics2d_detail::JointBuilder& builder) override;

  private:
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
};

class HingeJoint2D : public AnchoredJoint2D {
    ENGINE_COMPONENT(HingeJoint2D, "Engine.HingeJoint2D")

  public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    // Relative to the angle between the bodies when the joint entered the world.
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);
    float jointAngle() const;
    float jointSpeed() const;

    void Reflect(Reflector& r) override;

  protected:
    b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) override;
    void UpdateNative(b2Joint& joint) override;

  private:
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

// Holds the bodies at their relative pose; a frequency above 0 makes it springy.
class FixedJoint2D : public AnchoredJoint2D {
    ENGINE_COMPONENT(FixedJoint2D, "Engine.FixedJoint2D")

  public:
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float v);
    float frequency() const { return frequency_; }
    void SetFrequency(float v);

    void Reflect(Reflector& r) override;

  protected:
    b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) override;
    void UpdateNative(b2Joint& joint) override;

  private:
    float dampingRatio_ = 0;
    float frequency_ = 0;
};

// Keeps the anchors at `distance` (at most `distance` with maxDistanceOnly).
class DistanceJoint2D : public AnchoredJoint2D {
    ENGINE_COMPONENT(DistanceJoint2D, "Engine.DistanceJoint2D")

  public:
    float distance() const { return distance_; }
    void SetDistance(float d);
    // Takes the anchors' distance when the joint enters the world.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool on);

    void Reflect(Reflector& r) override;

  protected:
    b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) override;
    void UpdateNative(b2Joint& joint) override;

  private:
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

// A distance joint that acts as a spring.
class SpringJoint2D : public AnchoredJoint2D {
    ENGINE_COMPONENT(SpringJoint2D, "Engine.SpringJoint2D")

  public:
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool on);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float v);
    float frequency() const { return frequency_; }
    void SetFrequency(float v);

    void Reflect(Reflector& r) override;

  protected:
    b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) override;
    void UpdateNative(b2Joint& joint) override;

  private:
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    float dampingRatio_ = 0;
    float frequency_ = 1;
};

// Lets the connected body slide along a line at `angle` (in this body's space).
class SliderJoint2D : public AnchoredJoint2D {
    ENGINE_COMPONENT(SliderJoint2D, "Engine.SliderJoint2D")

  public:
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointTranslationLimits2D limits() const { return limits_; }
    void SetLimits(JointTranslationLimits2D l);
    float jointTranslation() const;
    float jointSpeed() const;

    void Reflect(Reflector& r) override;

  protected:
    b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) override;
    void UpdateNative(b2Joint& joint) override;

  private:
    float angle_ = 0;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointTranslationLimits2D limits_;
};

// A wheel on a spring suspension, with an optional drive motor (motorSpeed in degrees per second).
class WheelJoint2D : public AnchoredJoint2D {
    ENGINE_COMPONENT(WheelJoint2D, "Engine.WheelJoint2D")

  public:
    JointSuspension2D suspension() const { return suspension_; }
    void SetSuspension(JointSuspension2D s);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);

    void Reflect(Reflector& r) override;

  protected:
    b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) override;
    void UpdateNative(b2Joint& joint) override;

  private:
    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

// Slows relative motion between the bodies, up to a maximum force and torque.
class FrictionJoint2D : public AnchoredJoint2D {
    ENGINE_COMPONENT(FrictionJoint2D, "Engine.FrictionJoint2D")

  public:
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);

    void Reflect(Reflector& r) override;

  protected:
    b2Joint* CreateNative(physics2d_detail::JointBuilder& builder) override;
    void UpdateNative(b2Joint& joint) override;

  private:
    float maxForce_ = 1;
    float maxTorque_ = 1;
};

}  // namespace engine
