// 3D joints. A joint sits on an object with a RigidBody and ties that body to `connectedBody`
// (or to a fixed point in the world when there is none). It exists in the world while both bodies
// do, and is rebuilt when either body's colliders change. The anchor is in the own body's local
// space; the connected anchor is placed over it when the joint enters the world unless
// autoConfigureConnectedAnchor is off. `axis` (the hinge or twist axis) and the swing axis are in
// the own body's local space. Jointed bodies do not collide unless enableCollision.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RigidBody;

namespace physics3d_detail {
struct JointFrames;
struct NativeJoint;
}  // namespace physics3d_detail

class Joint : public Component {
    ENGINE_COMPONENT(Joint, "Engine.Joint")

  public:
    ~Joint() override;

    RigidBody* connectedBody() const { return connectedBody_.Get(); }
    // Also after Instantiate: a copy can be connected to another body.
    void SetConnectedBody(RigidBody* body);
    Vec3 anchor() const { return anchor_; }
    void SetAnchor(Vec3 anchor);
    Vec3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec3 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    Vec3 axis() const { return axis_; }
    void SetAxis(Vec3 axis);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    // The body on the joint's own object.
    RigidBody* attachedRigidBody() const;
    // In the world right now.
    bool isActive() const { return native_ != nullptr; }

    void Reflect(Reflector& r) override;

  protected:
    Joint();
    void OnEnable() override;
    void OnDisable() override;
    // Settings that need a new joint: rebuilt at the next step.
    void MarkDirty();
    // Settings a live joint takes as they are.
    void ApplyLive();
    // Each kind makes its own library joint between the two bodies' frames (x along `axis`, y
    // along the secondary axis) when both bodies are in the world...
    virtual std::unique_ptr<physics3d_detail::NativeJoint> CreateNative(
        const physics3d_detail::JointFrames& frames) const = 0;
    // ... and passes the settings a live joint takes without a rebuild.
    virtual void UpdateNative(physics3d_detail::NativeJoint& native) const;
    // The frame's y axis, in the own body's local space.
    virtual Vec3 SecondaryAxis() const { return Vec3::Up(); }
    // The live joint, or null.
    physics3d_detail::NativeJoint* native() const { return native_.get(); }

  private:
    friend struct Physics3DWorldImpl;

    Ref<RigidBody> connectedBody_;
    Vec3 anchor_;
    Vec3 connectedAnchor_;
    bool autoConfigure_ = true;
    Vec3 axis_{1, 0, 0};
    bool enableCollision_ = false;

    // Runtime.
    bool registered_ = false;
    bool dirty_ = false;
    bool warned_ = false;
    bool linked_ = false;  // keeps its two bodies from colliding
    std::unique_ptr<physics3d_detail::NativeJoint> native_;
    RigidBody* bodyA_ = nullptr;  // own body
    RigidBody* bodyB_ = nullptr;  // connected body, null for the world
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
    ENGINE_COMPONENT(FixedJoint, "Engine.FixedJoint")

  protected:
    std::unique_ptr<physics3d_detail::NativeJoint> CreateNative(
        const physics3d_detail::JointFrames& frames) const override;
};

struct HingeLimits {
    float min = -45;  // degrees about the axis
    float max = 45;
    void Reflect(Reflector& r) {
        r("min", min);
        r("max", max);
    }
};

struct HingeMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;           // the largest torque it may use
    void Reflect(Reflector& r) {
        r("targetVelocity", targetVelocity);
        r("force", force);
    }
};

// Turns about `axis` only.
class HingeJoint : public Joint {
    ENGINE_COMPONENT(HingeJoint, "Engine.HingeJoint")

  public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    HingeLimits limits() const { return limits_; }
    void SetLimits(HingeLimits limits);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    HingeMotor motor() const { return motor_; }
    void SetMotor(HingeMotor motor);
    // Degrees the own body has turned about the axis since the joint was made.
    float angle() const;

    void Reflect(Reflector& r) override;

  protected:
    std::unique_ptr<physics3d_detail::NativeJoint> CreateNative(
        const physics3d_detail::JointFrames& frames) const override;
    void UpdateNative(physics3d_detail::NativeJoint& native) const override;

  private:
    bool useLimits_ = false;
    HingeLimits limits_;
    bool useMotor_ = false;
    HingeMotor motor_;
};

// The "character joint" of ragdolls and rope chains: a twist about `axis` within ±twistLimit and
// a swing of that axis within a cone of swingLimit1 (about the swing axis) by swingLimit2 (about
// the third axis). Degrees.
class ConeTwistJoint : public Joint {
    ENGINE_COMPONENT(ConeTwistJoint, "Engine.ConeTwistJoint")

  public:
    Vec3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(Vec3 axis);
    float twistLimit() const { return twistLimit_; }
    void SetTwistLimit(float degrees);
    float swingLimit1() const { return swingLimit1_; }
    void SetSwingLimit1(float degrees);
    float swingLimit2() const { return swingLimit2_; }
    void SetSwingLimit2(float degrees);

    void Reflect(Reflector& r) override;

  protected:
    std::unique_ptr<physics3d_detail::NativeJoint> CreateNative(
        const physics3d_detail::JointFrames& frames) const override;
    void UpdateNative(physics3d_detail::NativeJoint& native) const override;
    Vec3 SecondaryAxis() const override { return swingAxis_; }

  private:
    Vec3 swingAxis_{0, 1, 0};
    float twistLimit_ = 20;
    float swingLimit1_ = 45;
    float swingLimit2_ = 45;
};

}  // namespace engine
