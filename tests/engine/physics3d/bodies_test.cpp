/*
 * Drives rigid bodies through fixed steps of 0.02 s and compares their pose, velocity, transform
 * and logged contacts with values worked out by hand. A test builds its scene, may attach a
 * StepHandler or a contact log, advances time with Steps or Seconds, and then reads the results. A
 * StepHandler runs ahead of the simulation in its step, so what it requests shows in its next
 * reading or once Steps returns. Most expected numbers follow from one order of integration:
 * velocity is updated first, and the new velocity then moves the body.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace physics3d_test {
namespace {

using namespace engine;

// Runs a function in every fixed step, before the simulation (as a game's FixedUpdate does).
class StepHandler : public Component {
    ENGINE_COMPONENT(StepHandler, "Tests.Physics3D.StepHandler")

  public:
    // May stay empty, in which case the steps are still counted.
    std::function<void(RigidBody&)> fn;
    int steps = 0;

  protected:
    void FixedUpdate() override {
        ++steps;
        // The body is looked up anew in each step and dereferenced, so the object needs a
        // RigidBody for as long as a function is set.
        if (fn) fn(*GetComponent<RigidBody>());
    }
};

// The functions passed in mostly capture test locals by reference, so steps may run only while
// those locals are alive.
StepHandler* OnEveryStep(GameObject* go, std::function<void(RigidBody&)> fn) {
    auto* h = go->AddComponent<StepHandler>();
    h->fn = std::move(fn);
    return h;
}

TEST_F(PhysicsTest, BoxComesToRestOnStaticFloorAndKeepsReportingStays) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0.3f, 3, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* rec = Log(box);
    // The fall of 2.5 units takes about 0.71 s, or 36 steps; the rest of the 4 seconds lets the
    // box settle and fall asleep.
    Steps(200);
    RigidBody* rb = Body(box);
    // The floor's top is at y = 0 (centre -0.5, half height 0.5), so a box of half height 0.5
    // rests at 0.5.
    EXPECT_NEAR(rb->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-2f);
    EXPECT_TRUE(Vec3::Approx(box->transform()->position(), rb->position(), 1e-5f));
    EXPECT_LT(Quat::Angle(box->transform()->rotation(), Quat::Identity()), 0.5f);
    // Asserted, because the lines below dereference the last enter.
    ASSERT_EQ(rec->Count("enter"), 1);
    EXPECT_EQ(rec->Count("exit"), 0);
    EXPECT_EQ(rec->Last("enter")->other, "Floor");
    EXPECT_GE(rec->Last("enter")->points, 1);
    EXPECT_GT(rec->Last("enter")->normal.y, 0.99f);  // from the floor towards the box
    EXPECT_TRUE(rb->isSleeping());
    // A resting contact reports a stay in every step, asleep or not.
    int stays = rec->Count("stay");
    Steps(20);
    EXPECT_EQ(rec->Count("stay"), stays + 20);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(PhysicsTest, VelocitySetEveryStepMovesExactly) {
    auto* go = Ball("Mover", {1, 2, 3}, 0.5f, BodyKind::Dynamic);
    // Gravity would be integrated after the handler has set the velocity, adding about 0.004 units
    // of fall per step, or 0.2 over the 50 steps.
    Body(go)->SetUseGravity(false);
    auto* h = OnEveryStep(go, [](RigidBody& rb) { rb.SetVelocity({3, -2, 1}); });
    Steps(50);
    ASSERT_EQ(h->steps, 50);
    // Fifty steps of 0.02 s make one second, so the target is (4, 0, 4).
    Vec3 expected = Vec3(1, 2, 3) + Vec3(3, -2, 1) * (0.02f * 50);
    EXPECT_TRUE(Vec3::Approx(Body(go)->position(), expected, 1e-4f));
    EXPECT_TRUE(Vec3::Approx(go->transform()->position(), expected, 1e-4f));
}

// Every force mode lands at the next step's integration, so a handler reads the velocity before it.
struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    float expected;  // the change after one step of 0.02 s, mass 2, force 10
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ApplyAtTheNextStepAfterTheHandlers) {
    const ForceCase& c = GetParam();
    auto* go = Ball("Ball", {0, 0, 0}, 0.5f, BodyKind::Dynamic);
    RigidBody* rb = Body(go);
    rb->SetUseGravity(false);
    // Without drag the spin gained in the first step is still whole when the later steps read it.
    rb->SetAngularDrag(0);
    rb->SetMass(2);
    // Well above the largest spin of these cases, 5 rad/s from TorqueImpulse, so the cap cannot
    // shape the result.
    rb->SetMaxAngularVelocity(1000);
    // An inertia equal to the mass lets the torque cases share the arithmetic of the force cases:
    // 10 / 2 * 0.02 = 0.1.
    if (c.torque) rb->SetInertiaTensor({2, 2, 2});
    std::vector<float> reads;
    bool pushed = false;
    OnEveryStep(go, [&](RigidBody& b) {
        reads.push_back(c.torque ? b.angularVelocity().z : b.velocity().x);
        // Later steps only read, so a push that was wrongly kept for another step would show up in
        // the last value.
        if (pushed) return;
        pushed = true;
        if (c.torque)
            b.AddTorque({0, 0, 10}, c.mode);
        else
            b.AddForce({10, 0, 0}, c.mode);
        // Read back in the same handler: nothing applied yet.
        reads.push_back(c.torque ? b.angularVelocity().z : b.velocity().x);
    });
    Steps(3);
    // Two reads come from the first step, before and after the push, and one from each of the two
    // steps after it.
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[0], 0.0f);
    EXPECT_EQ(reads[1], 0.0f);
    EXPECT_NEAR(reads[2], c.expected, 1e-4f);
    EXPECT_NEAR(reads[3], c.expected, 1e-4f);  // applied once
}

// Force and Impulse divide by the mass or inertia of 2, the other modes do not; Force and
// Acceleration multiply by the step of 0.02 s. For a push of 10 that gives 0.1 for Force, 0.2 for
// Acceleration, 5 for Impulse and 10 for VelocityChange.
INSTANTIATE_TEST_SUITE_P(
    Physics3D, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.0f / 2 * 0.02f},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.0f * 0.02f},
                      ForceCase{"Impulse", ForceMode::Impulse, false, 10.0f / 2},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.0f},
                      ForceCase{"Torque", ForceMode::Force, true, 10.0f / 2 * 0.02f},
                      ForceCase{"TorqueImpulse", ForceMode::Impulse, true, 10.0f / 2},
                      ForceCase{"AngularAcceleration", ForceMode::Acceleration, true, 10.0f * 0.02f}),
    CaseName());

// The bottle's rule: add its own acceleration, then cap the vertical speed read in the same
// handler; the cap acts on the velocity before that step's acceleration.
TEST_F(PhysicsTest, AccelerationAddedInAHandlerIsNotYetInTheVelocityItReads) {
    auto* go = Ball("Bottle", {0, 10, 0}, 0.5f, BodyKind::Dynamic);
    RigidBody* rb = Body(go);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 5, 0});
    std::vector<float> seen;
    OnEveryStep(go, [&](RigidBody& b) {
        b.AddForce({0, -25, 0}, ForceMode::Acceleration);
        Vec3 v = b.velocity();
        seen.push_back(v.y);
        if (v.y > 4.0f) v.y = 4.0f;
        // Setting the velocity must not drop the acceleration queued just above; it is still added
        // when the step integrates.
        b.SetVelocity(v);
    });
    Steps(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 5.0f, 1e-5f);
    // The first handler caps 5 to 4, then the step adds -25 * 0.02 = -0.5. The second reads 3.5,
    // below the cap, and its step leaves 3.0 for the third.
    EXPECT_NEAR(seen[1], 4.0f - 0.5f, 1e-4f);
    EXPECT_NEAR(seen[2], 4.0f - 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ScriptedRotationOfADynamicBodyReachesItsTargetEachStepWhileItKeepsColliding) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* rec = Log(box);
    // Lets the contact with the floor begin before the turning starts, so an exit caused by the
    // rotation would be noticed.
    Steps(10);
    float angle = 0;
    OnEveryStep(box, [&](RigidBody& b) {
        angle += 9.0f;
        b.MoveRotation(Quat::Euler(0, angle, 0));
    });
    // Stepping singly checks the target of 9, 18, 27 degrees and so on as it is set, not just the
    // final 180.
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        EXPECT_LT(Quat::Angle(Body(box)->rotation(), Quat::Euler(0, angle, 0)), 0.01f) << "step " << i;
        EXPECT_LT(Quat::Angle(box->transform()->rotation(), Quat::Euler(0, angle, 0)), 0.01f);
    }
    EXPECT_EQ(rec->Count("exit"), 0);
    // Thirty steps with the enter in the first would give 29 stays; the bound leaves one step of
    // slack.
    EXPECT_GE(rec->Count("stay"), 28);
    EXPECT_NEAR(Body(box)->position().y, 0.5f, 0.03f);
    // The move borrowed an angular velocity for each step; the body keeps its own.
    EXPECT_LT(Body(box)->angularVelocity().Magnitude(), 0.5f);
}

TEST_F(PhysicsTest, KinematicMovesArriveWithinOneStepWithTheVelocityTheyImply) {
    auto* go = Box("Kin", {0, 0, 0}, {1, 1, 1}, BodyKind::Kinematic);
    Steps(1);
    RigidBody* rb = Body(go);
    rb->MovePosition({2, 3, 1});
    rb->MoveRotation(Quat::Euler(0, 0, 30));
    Steps(1);
    EXPECT_EQ(rb->position(), Vec3(2, 3, 1));
    EXPECT_EQ(go->transform()->position(), Vec3(2, 3, 1));
    EXPECT_LT(Quat::Angle(go->transform()->rotation(), Quat::Euler(0, 0, 30)), 0.01f);
    // The implied velocity is the way divided by the step: (100, 150, 50) units per second.
    EXPECT_TRUE(Vec3::Approx(rb->velocity(), Vec3(2, 3, 1) / 0.02f, 1e-2f));
    // 30 degrees is about 0.524 rad, which over 0.02 s makes 26.2 rad/s.
    EXPECT_NEAR(rb->angularVelocity().z, 30 * mathf::kDeg2Rad / 0.02f, 1e-2f);
    Steps(1);
    EXPECT_TRUE(Vec3::Approx(rb->velocity(), Vec3::Zero(), 1e-5f));  // it stands again
    // A teleport implies no velocity; a kinematic body ignores a velocity of its own.
    rb->SetPosition({50, 0, 0});
    rb->SetVelocity({5, 0, 0});
    Steps(1);
    // Compared exactly: a velocity of 5 acting for one step would have moved the body to 50.1.
    EXPECT_EQ(rb->position(), Vec3(50, 0, 0));
    EXPECT_TRUE(Vec3::Approx(rb->velocity(), Vec3::Zero(), 1e-5f));
}

TEST_F(PhysicsTest, DynamicBodyUnderATweenedParentIsCarriedUntilItIsUnparented) {
    auto* car = GameObject::Create("Car");
    auto* rider = Ball("Rider", {0, 1, 0}, 0.25f, BodyKind::Dynamic);
    rider->transform()->SetParent(car->transform(), true);
    Body(rider)->SetUseGravity(false);
    tween::MoveX(car->transform(), 10, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    float carX = car->transform()->position().x;
    // The linear tween should be near 5 by now; the lower bound allows for frame timing.
    EXPECT_GT(carX, 4.0f);
    // Carried: the body is where its parent put it (at most a frame behind the tween).
    EXPECT_NEAR(Body(rider)->position().x, carX, 0.2f);
    EXPECT_NEAR(rider->transform()->position().x, carX, 1e-4f);
    EXPECT_NEAR(rider->transform()->position().y, 1.0f, 1e-4f);
    Steps(1);
    rider->transform()->SetParent(nullptr, true);
    // Taken after the unparenting, which keeps the world position, so any later drift is the
    // rider's own.
    float leftAt = rider->transform()->position().x;
    Seconds(0.5);
    EXPECT_GT(car->transform()->position().x, 9.9f);
    // Being carried gave it no velocity of its own.
    EXPECT_NEAR(Body(rider)->position().x, leftAt, 1e-4f);
    EXPECT_NEAR(rider->transform()->position().x, leftAt, 1e-4f);
}

TEST_F(PhysicsTest, CarriedBodyStillFallsRelativeToItsParent) {
    auto* car = GameObject::Create("Car");
    auto* rider = Ball("Rider", {0, 5, 0}, 0.25f, BodyKind::Dynamic);
    rider->transform()->SetParent(car->transform(), true);
    tween::MoveX(car->transform(), 5, 0.5f).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(rider->transform()->position().x, car->transform()->position().x, 1e-4f);
    // Half a second of free fall is about 1.23 units; the bound asks for the 0.78 of 0.4 s, to
    // leave room for frame timing.
    EXPECT_LT(rider->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.4f * 0.4f);
}

TEST_F(PhysicsTest, ChildRescuedFromADyingParentKeepsColliding) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // Held by a Ref because the test asks after the destruction whether the object is gone; a raw
    // pointer could not tell.
    Ref<GameObject> parent = Box("Parent", {0, 3, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* child = GameObject::Create("Shelf");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({4, 0, 0});
    child->AddComponent<BoxCollider>()->SetSize({2, 0.2f, 2});
    auto* faller = Box("Faller", {4, 6, 0}, {0.5f, 0.5f, 0.5f}, BodyKind::Dynamic);
    auto* rec = Log(faller);
    Steps(1);
    // Destroy is carried out later, not on this line, so the child can still be moved out from
    // under its parent before the teardown.
    Destroy(parent);
    child->transform()->SetParent(nullptr, true);
    Steps(60);
    // The shelf lost its body with its parent and stayed as a static collider where it was.
    EXPECT_FALSE(parent.Get());
    EXPECT_EQ(child->GetComponent<Collider>()->attachedRigidBody(), nullptr);
    EXPECT_TRUE(child->GetComponent<Collider>()->isInWorld());
    ASSERT_GE(rec->Count("enter"), 1);
    EXPECT_EQ(rec->entries.front().other, "Shelf");
    // The shelf's top is near 3.1, so the faller rests around 3.35; had it dropped past, it would
    // lie on the floor near 0.25.
    EXPECT_GT(Body(faller)->position().y, 2.5f);
}

TEST_F(PhysicsTest, KinematicFlagTogglesAtRunTime) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* box = Box("Box", {0, 2, 0}, {1, 1, 1}, BodyKind::Kinematic);
    auto* child = GameObject::Create("Tip");
    child->transform()->SetParent(box->transform(), false);
    child->transform()->SetLocalPosition({0, 1, 0});
    child->AddComponent<SphereCollider>()->SetRadius(0.25f);
    Steps(20);
    EXPECT_EQ(Body(box)->position().y, 2.0f);  // kinematic: no gravity
    Body(box)->SetIsKinematic(false);
    Steps(100);
    EXPECT_NEAR(Body(box)->position().y, 0.5f, 0.05f);
    // The box's own collider and the sphere on its child, both still attached after the switch to
    // dynamic.
    EXPECT_EQ(Body(box)->GetAttachedColliders().size(), 2u);
    Body(box)->SetIsKinematic(true);
    Body(box)->MovePosition({0, 4, 0});
    Steps(1);
    EXPECT_EQ(Body(box)->position().y, 4.0f);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(PhysicsTest, SettingsOfTheBody) {
    auto* go = Ball("Ball", {0, 0, 0}, 0.5f, BodyKind::Dynamic);
    RigidBody* rb = Body(go);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    // The largest turning speed is kept (a negative limit counts by its size).
    rb->SetMaxAngularVelocity(-3);
    rb->SetAngularVelocity({0, 0, 100});
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().Magnitude(), 3.0f, 1e-3f);
    // Drag scales the velocity by 1 / (1 + drag * dt) per step.
    rb->SetAngularVelocity({});
    rb->SetDrag(5);
    rb->SetVelocity({10, 0, 0});
    Steps(1);
    // One step at drag 5 divides by 1.1, leaving about 9.09.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 5 * 0.02f), 1e-3f);
    // Frozen axes do not move, whatever the velocity says.
    rb->SetDrag(0);
    rb->SetConstraints(kFreezePositionX | kFreezeRotation);
    float x = rb->position().x;
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({1, 1, 1});
    // Gravity gives the free y axis something to do, so the test shows that freezing x does not
    // hold the whole body.
    rb->SetUseGravity(true);
    Steps(10);
    EXPECT_EQ(rb->position().x, x);
    // Ten steps of gravity drop it by about 0.22, well past this bound.
    EXPECT_LT(rb->position().y, -0.05f);
    EXPECT_EQ(rb->angularVelocity(), Vec3::Zero());
    // Inertia from the shape (a solid sphere), a set one, and back.
    EXPECT_NEAR(rb->inertiaTensor().x, 0.4f * 1 * 0.25f, 1e-4f);
    rb->SetInertiaTensor({3, 3, 3});
    EXPECT_EQ(rb->inertiaTensor(), Vec3(3, 3, 3));
    rb->ResetInertiaTensor();
    EXPECT_NEAR(rb->inertiaTensor().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, SeveralCollidersMakeOneBodyAboutTheirCentreOfMass) {
    auto* go = GameObject::Create("Dumbbell");
    go->AddComponent<RigidBody>()->SetUseGravity(false);
    Body(go)->SetAngularDrag(0);
    // Two equal spheres at -1 and +1 balance, which puts the common centre of mass at the parent's
    // origin.
    for (float x : {-1.0f, 1.0f}) {
        auto* end = GameObject::Create("End");
        end->transform()->SetParent(go->transform(), false);
        end->transform()->SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    auto* offset = GameObject::Create("Offset");
    offset->transform()->SetPosition({0, 5, 0});
    offset->AddComponent<RigidBody>();
    offset->AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
    Steps(1);
    EXPECT_TRUE(Vec3::Approx(Body(go)->centerOfMass(), Vec3::Zero(), 1e-5f));
    // The object stands at y = 5, yet the result is (0, 1, 0): the centre is given relative to the
    // body, not in world space.
    EXPECT_TRUE(Vec3::Approx(Body(offset)->centerOfMass(), Vec3(0, 1, 0), 1e-5f));
    // Spinning about the centre leaves the centre in place and carries both ends round.
    Body(go)->SetAngularVelocity({0, 2, 0});
    Steps(25);
    EXPECT_TRUE(Vec3::Approx(go->transform()->position(), Vec3::Zero(), 1e-3f));
    // 2 rad/s over 0.5 s is 1 rad, about 57.3 degrees, small enough to be read from the Euler
    // angle without wrapping.
    EXPECT_NEAR(go->transform()->rotation().EulerAngles().y, 2 * 25 * 0.02f * mathf::kRad2Deg, 0.5f);
    EXPECT_EQ(Body(go)->GetAttachedColliders().size(), 2u);
}

TEST_F(PhysicsTest, ManualSteppingWithAutomaticSimulationOff) {
    Physics::SetAutoSimulation(false);
    auto* go = Ball("Ball", {0, 10, 0}, 0.5f, BodyKind::Dynamic);
    // Fixed steps still pass here, but none of them moves the ball while automatic simulation is
    // off.
    Steps(10);
    EXPECT_EQ(Body(go)->position().y, 10.0f);
    std::vector<float> heights;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Physics::Simulate(0.02f));
        heights.push_back(Body(go)->position().y);
        Body(go)->AddForce({0, -9.81f, 0}, ForceMode::Acceleration);  // doubled gravity from the next step
    }
    // The new velocity already moves the ball in the same step, so the first drop is g * dt * dt,
    // about 0.004, and not half of that.
    EXPECT_NEAR(heights[0], 10.0f - 9.81f * 0.02f * 0.02f, 1e-4f);
    float v1 = 9.81f * 0.02f;
    // The push was added after the first Simulate, so it counts from the second: 0.196 + 0.392 =
    // 0.589 units per second.
    float v2 = v1 + 2 * 9.81f * 0.02f;
    EXPECT_NEAR(heights[1], heights[0] - v2 * 0.02f, 1e-4f);
    // No frame has run since the last Simulate, so the call itself must have written the
    // transform.
    EXPECT_EQ(go->transform()->position().y, heights[2]);
    // Not from inside a step's contact handlers.
    Physics::SetAutoSimulation(true);
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // At its radius above the floor's top the ball touches at once, which makes the contact
    // handler run.
    Body(go)->SetPosition({0, 0.5f, 0});
    bool refused = false;
    Log(go)->hook = [&](const std::string&, Collider&) { refused = !Physics::Simulate(0.02f); };
    Steps(2);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(log.Contains("Physics: a step cannot run inside"));
}

TEST_F(PhysicsTest, GravityIsPerEngineRunAndPerBody) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Physics::SetGravity({0, -20, 0});
    auto* a = Ball("A", {0, 0, 0}, 0.5f, BodyKind::Dynamic);
    auto* b = Ball("B", {5, 0, 0}, 0.5f, BodyKind::Dynamic);
    Body(b)->SetUseGravity(false);
    Steps(1);
    // One step at -20 gives -0.4.
    EXPECT_NEAR(Body(a)->velocity().y, -20 * 0.02f, 1e-5f);
    EXPECT_EQ(Body(b)->velocity().y, 0.0f);
    Physics::ResetToDefaults();
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
}

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Physics::SetGravity({0, 0, 0});
    Box("Wall", {5, 0, 0}, {0.1f, 4, 4});
    auto* fast = Ball("Fast", {0, 0, 0}, 0.1f, BodyKind::Dynamic);
    auto* slow = Ball("Tunnels", {0, 0, 1}, 0.1f, BodyKind::Dynamic);
    Body(fast)->SetCollisionDetection(CollisionDetection::Continuous);
    // Both have the same speed; `slow` differs in lacking continuous detection. It stops at x = 3
    // and then 6, while touching the wall takes a centre between 4.85 and 5.15.
    for (auto* go : {fast, slow}) Body(go)->SetVelocity({150, 0, 0});  // 3 units a step
    Steps(10);
    EXPECT_LT(Body(fast)->position().x, 5.0f);
    EXPECT_GT(Body(slow)->position().x, 5.0f);  // without it, the step jumps the wall
}

TEST_F(PhysicsTest, BodiesComeAndGoFromInsideStepAndContactHandlers) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Ref<GameObject> doomed = Box("Doomed", {3, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    std::vector<GameObject*> made;
    OnEveryStep(box, [&](RigidBody&) {
        // The Ref reads null once the object is destroyed, so this happens in the first step
        // alone.
        if (GameObject* d = doomed.Get()) DestroyImmediate(d);
        if (made.size() < 2)
            made.push_back(
                Ball("Made", {0, 3.0f + static_cast<float>(made.size()), 0}, 0.3f, BodyKind::Dynamic));
    });
    Log(box)->hook = [&](const std::string& kind, Collider& other) {
        // Destroys the other side while its own contact is being reported, which the step has to
        // survive.
        if (kind == "enter" && other.gameObject()->name() == "Made") DestroyImmediate(other.gameObject());
    };
    Steps(100);
    EXPECT_FALSE(doomed.Get());
    // Only the count is used: the stored pointers refer to objects already destroyed.
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(GameObject::Find("Made"), nullptr);  // both fell onto the box and were taken away
    EXPECT_NEAR(Body(box)->position().y, 0.5f, 0.05f);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(PhysicsTest, SleepWakeAndABodyAddedUnderExistingColliders) {
    // No body kind is given, so the crate starts as a bare static collider.
    auto* go = Box("Crate", {0, 5, 0}, {1, 1, 1});
    Steps(2);
    EXPECT_EQ(Shape(go)->attachedRigidBody(), nullptr);
    auto* rb = go->AddComponent<RigidBody>();
    Steps(1);
    EXPECT_EQ(Shape(go)->attachedRigidBody(), rb);
    EXPECT_LT(rb->position().y, 5.0f);
    rb->Sleep();
    EXPECT_TRUE(rb->isSleeping());
    float y = rb->position().y;
    Steps(5);
    // Exact equality: gravity must not act at all on a sleeping body.
    EXPECT_EQ(rb->position().y, y);
    rb->WakeUp();
    Steps(5);
    EXPECT_LT(rb->position().y, y);
    // Without its body the collider is static again, where the body left it.
    DestroyImmediate(rb);
    Steps(1);
    EXPECT_EQ(Shape(go)->attachedRigidBody(), nullptr);
    EXPECT_TRUE(Shape(go)->isInWorld());
    // The scene has no floor, so a hit can only come from the crate, still found by queries.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

}  // namespace
}  // namespace physics3d_test
