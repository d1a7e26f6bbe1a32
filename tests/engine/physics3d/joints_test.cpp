/*
 * Builds small jointed scenes, runs them in fixed 0.02 s steps and checks where the bodies end up.
 * Poses are compared with a tolerance, because the solver only comes close to a joint's rest pose.
 * Each scene must be complete, with its bodies connected, before the first step. The last test
 * covers joints the engine refuses, which show up as log messages and an inactive joint.
 */
#include <cmath>
#include <vector>

#include "tests/engine/physics3d/physics3d_fixture.h"

namespace physics3d_test {
namespace {

using namespace engine;

// The rope: copies of one segment template, each joined by its cone-twist joint to the one above
// after the copy is made, the first one kinematic, the others let loose.
TEST_F(PhysicsTest, ConeTwistChainOfCopiesHolds) {
    GameObject* segment = engine().CreateTemplateRoot("Segment");
    segment->AddComponent<RigidBody>()->SetIsKinematic(true);
    auto* capsule = segment->AddComponent<CapsuleCollider>();
    // Half the height is 0.5, so the joint's anchor sits at the capsule's top. With copies 1
    // apart, segment 1 at y 9 has its top at 9.5, just where segment 0 at y 10 ends.
    capsule->SetRadius(0.1f);
    capsule->SetHeight(1.0f);
    auto* joint = segment->AddComponent<ConeTwistJoint>();
    joint->SetAxis({0, 1, 0});
    joint->SetSwingAxis({1, 0, 0});
    joint->SetAnchor({0, 0.5f, 0});

    constexpr int kCount = 6;
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < kCount; ++i) {
        GameObject* copy = Instantiate(segment, Vec3(0, 10 - static_cast<float>(i), 0), Quat::Identity());
        RigidBody* rb = copy->GetComponent<RigidBody>();
        // The first copy has nothing above it, and bodies is still empty then, so back() must not
        // be called.
        if (i > 0)
            copy->GetComponent<Joint>()->SetConnectedBody(bodies.back());
        else
            copy->GetComponent<Joint>()->SetEnabled(false);
        bodies.push_back(rb);
    }
    for (int i = 1; i < kCount; ++i) bodies[static_cast<size_t>(i)]->SetIsKinematic(false);
    // The sideways push on the lowest segment makes the chain swing, so the joints are tested
    // under load.
    bodies.back()->AddForce({3, 0, 0}, ForceMode::Impulse);
    Steps(150);
    for (int i = 1; i < kCount; ++i) {
        ASSERT_TRUE(bodies[static_cast<size_t>(i)]->GetComponent<Joint>()->isActive());
        // Each segment's top stays on the bottom of the one above.
        Vec3 top = bodies[static_cast<size_t>(i)]->transform()->TransformPoint({0, 0.5f, 0});
        Vec3 bottom = bodies[static_cast<size_t>(i - 1)]->transform()->TransformPoint({0, -0.5f, 0});
        EXPECT_LT(Vec3::Distance(top, bottom), 0.05f) << "segment " << i;
    }
    EXPECT_EQ(bodies[0]->position(), Vec3(0, 10, 0));  // the anchor holds still
    Vec3 end = bodies.back()->position();
    // Hanging straight, the two end centres are 5 apart. A broken chain would leave the last
    // segment falling for 3 s, far beyond 6.1.
    EXPECT_LT(Vec3::Distance(end, {0, 10, 0}), kCount + 0.1f);
    EXPECT_LT(end.y, 10.0f);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(PhysicsTest, FixedJointKeepsTwoBodiesInTheirPose) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* a = Box("A", {0, 3, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* b = Box("B", {1.5f, 3.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    a->AddComponent<FixedJoint>()->SetConnectedBody(Body(b));
    Body(b)->AddForce({0, 0, 30}, ForceMode::Impulse);
    Steps(120);
    // The pair may turn as it falls, so the offset is taken back into A's own frame before it is
    // compared with the starting one.
    Vec3 offset = Quat::Inverse(Body(a)->rotation()) * (Body(b)->position() - Body(a)->position());
    EXPECT_TRUE(Vec3::Approx(offset, {1.5f, 0.5f, 0}, 0.05f));
    EXPECT_LT(Body(a)->position().y, 2.0f);  // they fell together
}

TEST_F(PhysicsTest, HingeTurnsByItsMotorWithinItsLimits) {
    auto* door = Box("Door", {0.5f, 0, 0}, {1, 2, 0.1f}, BodyKind::Dynamic);
    Body(door)->SetUseGravity(false);
    auto* hinge = door->AddComponent<HingeJoint>();
    // The door is 1 wide and centred at x 0.5, which puts the hinge edge at the world origin.
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis({0, 1, 0});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90, 1000});
    Steps(25);
    // Half a second at 90 degrees per second.
    EXPECT_NEAR(hinge->angle(), 45.0f, 3.0f);
    // The edge on the hinge stays where it was.
    EXPECT_TRUE(Vec3::Approx(door->transform()->TransformPoint({-0.5f, 0, 0}), Vec3::Zero(), 0.02f));
    // The door already stands near 45 degrees, outside the new range. The limit has to bring it
    // back to 30 and hold it there while the motor still pushes.
    hinge->SetLimits({-30, 30});
    hinge->SetUseLimits(true);
    Steps(50);
    EXPECT_NEAR(hinge->angle(), 30.0f, 3.0f);
}

TEST_F(PhysicsTest, JointsWithoutABodyOrOnTheirOwnBodyAreRefused) {
    auto* lone = GameObject::Create("Lone");
    lone->AddComponent<HingeJoint>();
    auto* self = Box("Self", {0, 0, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* j = self->AddComponent<FixedJoint>();
    j->SetConnectedBody(Body(self));
    Steps(3);
    EXPECT_TRUE(log.Contains("HingeJoint on 'Lone' needs a RigidBody on its object"));
    EXPECT_TRUE(log.Contains("FixedJoint on 'Self' is connected to its own body"));
    EXPECT_FALSE(j->isActive());
}

}  // namespace
}  // namespace physics3d_test
