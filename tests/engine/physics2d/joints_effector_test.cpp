/*
 * Runs 2D joints and point effectors in a live physics world and checks where the bodies end up.
 * The joint suite builds the same hanging pair of boxes for each case, lets the case add its joint
 * to the lower box, pushes that box sideways and compares the distance between the bodies before
 * and after. The effector suite puts one ball inside a trigger field and one outside it, and the
 * sign of the force decides which way the inner one moves. The single tests cover hinge motors and
 * limits, a joint's life beside its body, and effector masks and drag.
 */
#include <cmath>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using namespace engine;

struct JointCase {
    // Becomes the test's name suffix through CaseName, so it must be unique in the suite and hold
    // only characters that are legal in a test name.
    const char* name;
    // Adds the joint to the lower object and connects it to the upper body; the test calls it
    // once, after both bodies exist.
    std::function<Joint2D*(GameObject* lower, Rigidbody2D* upper)> make;
    float maxStretch;  // how far the anchor distance may move from the start
};

class JointsHold : public PhysicsTest, public ::testing::WithParamInterface<JointCase> {};

// A dynamic box hangs from another that is pinned to the world; both fall without the joint.
TEST_P(JointsHold, TwoBodiesTogether) {
    // The upper box spans y 4.5 to 5.5 and the lower one 3 to 4, so they start half a unit apart
    // with their centres 1.5 apart.
    auto* upper = Box("Upper", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* lower = Box("Lower", {0, 3.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* pin = upper->AddComponent<HingeJoint2D>();  // to the world at the upper box's centre
    (void)pin;
    Joint2D* j = GetParam().make(lower, Body(upper));
    // The recorder goes on before the first step, so a contact made while the joint is starting up
    // is caught too.
    auto* rec = Log(lower);
    Steps(2);
    ASSERT_TRUE(j->isActive());
    // Measured after two steps instead of taken as the 1.5 of the setup, so any small shift while
    // the joint takes hold does not count as stretch.
    float start = (Body(lower)->position() - Body(upper)->position()).Magnitude();
    Body(lower)->AddForce({30, 0}, ForceMode2D::Impulse);
    Steps(150);
    // The push may swing the lower box round, so the test compares the distance between the
    // centres and not the position.
    float now = (Body(lower)->position() - Body(upper)->position()).Magnitude();
    EXPECT_NEAR(now, start, GetParam().maxStretch);
    EXPECT_NEAR(Body(upper)->position().y, 5.0f, 0.05f);
    // Contacts with other objects are allowed, since the Friction case rests the lower box on a
    // shelf.
    for (const auto& e : rec->entries) EXPECT_NE(e.other, "Upper");  // joined bodies do not collide
    // Only the pin counts here: GetJoints on the upper body does not list the lower box's joint,
    // although that joint is connected to it.
    EXPECT_EQ(upper->GetComponent<Rigidbody2D>()->GetJoints().size(), 1u);
    EXPECT_EQ(lower->GetComponent<Rigidbody2D>()->GetJoints().size(), 1u);
    EXPECT_EQ(j->connectedBody(), Body(upper));
}

INSTANTIATE_TEST_SUITE_P(Physics2D, JointsHold,
                         ::testing::Values(JointCase{"Hinge",
                                                     [](GameObject* lower, Rigidbody2D* upper) {
                                                         auto* h = lower->AddComponent<HingeJoint2D>();
                                                         h->SetConnectedBody(upper);
                                                         // The anchor is local to the lower box: 3.5 + 0.75 =
                                                         // 4.25, halfway between the two centres.
                                                         h->SetAnchor({0, 0.75f});
                                                         return h;
                                                     },
                                                     0.02f},
                                           JointCase{"Fixed",
                                                     [](GameObject* lower, Rigidbody2D* upper) {
                                                         auto* f = lower->AddComponent<FixedJoint2D>();
                                                         f->SetConnectedBody(upper);
                                                         return f;
                                                     },
                                                     0.02f},
                                           JointCase{"Distance",
                                                     [](GameObject* lower, Rigidbody2D* upper) {
                                                         // No length is set, so the joint is held to whatever
                                                         // distance it shows after the first two steps.
                                                         auto* d = lower->AddComponent<DistanceJoint2D>();
                                                         d->SetConnectedBody(upper);
                                                         return d;
                                                     },
                                                     0.02f},
                                           JointCase{"Spring",
                                                     [](GameObject* lower, Rigidbody2D* upper) {
                                                         auto* s = lower->AddComponent<SpringJoint2D>();
                                                         s->SetConnectedBody(upper);
                                                         s->SetFrequency(8);
                                                         // A damping ratio of 1 is critical damping, so the
                                                         // spring settles without swinging back and forth. It
                                                         // still gives under load, hence the wide allowance
                                                         // of 0.6.
                                                         s->SetDampingRatio(1);
                                                         return s;
                                                     },
                                                     0.6f},
                                           JointCase{"Slider",
                                                     [](GameObject* lower, Rigidbody2D* upper) {
                                                         auto* s = lower->AddComponent<SliderJoint2D>();
                                                         s->SetConnectedBody(upper);
                                                         s->SetAngle(90);
                                                         s->SetUseLimits(true);
                                                         // The box may slide 0.1 either way along the axis;
                                                         // the allowance of 0.15 covers that travel with 0.05
                                                         // to spare.
                                                         s->SetLimits({-0.1f, 0.1f});
                                                         return s;
                                                     },
                                                     0.15f},
                                           JointCase{"Wheel",
                                                     [](GameObject* lower, Rigidbody2D* upper) {
                                                         auto* w = lower->AddComponent<WheelJoint2D>();
                                                         w->SetConnectedBody(upper);
                                                         w->SetSuspension({1.0f, 10.0f, 90.0f});
                                                         return w;
                                                     },
                                                     0.45f},
                                           JointCase{
                                               "Friction",
                                               [](GameObject* lower, Rigidbody2D* upper) {
                                                   // Friction only slows relative motion: the lower box still
                                                   // falls away, so it sits on a shelf here.
                                                   auto* shelf = GameObject::Create("Shelf");
                                                   // The shelf's top is at 2.75 + 0.25 = 3.0, exactly
                                                   // the underside of the lower box, so the box is
                                                   // supported from the start. Without a Rigidbody2D
                                                   // the shelf stays put.
                                                   shelf->transform()->SetPosition(Vec3(0, 2.75f, 0));
                                                   shelf->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
                                                   auto* f = lower->AddComponent<FrictionJoint2D>();
                                                   f->SetConnectedBody(upper);
                                                   // Over a 0.02 s step a force of 1000 can take away
                                                   // at most 20 of impulse, so the joint alone needs at
                                                   // least two steps to absorb the push of 30.
                                                   f->SetMaxForce(1000);
                                                   f->SetMaxTorque(1000);
                                                   return f;
                                               },
                                               0.6f}),
                         CaseName());

TEST_F(PhysicsTest, HingeMotorTurnsAndLimitsStopIt) {
    // Without gravity the motor is the only thing that turns or moves the wheel.
    Physics2D::SetGravity({0, 0});
    auto* wheel = Ball("Wheel", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    auto* h = wheel->AddComponent<HingeJoint2D>();
    h->SetUseMotor(true);
    h->SetMotor({90, 1000});
    // 51 steps are 1.02 s, so 90 degrees a second gives about 91.8 degrees, inside the tolerance
    // of 3.
    Steps(51);
    EXPECT_NEAR(h->jointSpeed(), 90, 0.5f);
    EXPECT_NEAR(h->jointAngle(), 90, 3);
    // The limits are switched on while the hinge is turning and still below 100. Another 50 steps
    // would carry it to about 180 degrees if nothing stopped it.
    h->SetUseLimits(true);
    h->SetLimits({0, 100});
    Steps(50);
    EXPECT_NEAR(h->jointAngle(), 100, 2);
    EXPECT_NEAR(Body(wheel)->position().Magnitude(), 0, 1e-3f);
}

TEST_F(PhysicsTest, JointLeavesWithItsBodyAndComesBack) {
    auto* a = Box("A", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* h = a->AddComponent<HingeJoint2D>();
    Steps(1);
    ASSERT_TRUE(h->isActive());
    Body(a)->SetSimulated(false);
    // No step runs in between: the joint must go inactive as soon as its body leaves the
    // simulation.
    EXPECT_FALSE(h->isActive());
    Body(a)->SetSimulated(true);
    Steps(30);
    EXPECT_TRUE(h->isActive());
    EXPECT_NEAR(Body(a)->position().y, 5.0f, 0.05f);
    // The body stays dynamic, so without its joint it falls. In 0.6 s it must drop more than one
    // unit; at a gravity of 9.81 a free fall covers about 1.77.
    h->SetEnabled(false);
    Steps(30);
    EXPECT_LT(Body(a)->position().y, 4.0f);
}

TEST_F(PhysicsTest, JointWithoutBodyIsLoggedOnce) {
    auto* go = GameObject::Create("Loose");
    go->AddComponent<DistanceJoint2D>();
    // Several steps show that the error is not repeated on every frame.
    Steps(3);
    EXPECT_EQ(log.Count("DistanceJoint2D on 'Loose' needs a Rigidbody2D"), 1) << log.Dump();
}

// ---- point effector -----------------------------------------------------------------------------

struct EffectorCase {
    const char* name;
    float force;
    // Tells on which side of its start at x = 2 the inner ball must end up.
    bool moveCloser;
};

class Effector : public PhysicsTest, public ::testing::WithParamInterface<EffectorCase> {};

TEST_P(Effector, PushesOrPullsBodiesInsideItsTrigger) {
    Physics2D::SetGravity({0, 0});
    // The field has no body and a radius of 3. The ball at x = 2 lies within it, while the one at
    // -5 comes no nearer than 4.75.
    auto* field = Ball("Field", {0, 0}, 3);
    field->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* pe = field->AddComponent<PointEffector2D>();
    pe->forceMagnitude = GetParam().force;
    auto* inside = Ball("Inside", {2, 0}, 0.25f, RigidbodyType2D::Dynamic);
    auto* outside = Ball("Outside", {-5, 0}, 0.25f, RigidbodyType2D::Dynamic);
    Steps(10);
    float x = Body(inside)->position().x;
    if (GetParam().moveCloser)
        EXPECT_LT(x, 1.9f);
    else
        EXPECT_GT(x, 2.1f);
    // Both centres lie on the x axis and the force acts along the line between them, so nothing
    // may push the ball sideways.
    EXPECT_NEAR(std::fabs(Body(inside)->position().y), 0, 1e-4f);
    // Exact equality is meant: with no gravity and no field reaching it, the ball must not move at
    // all.
    EXPECT_EQ(Body(outside)->position(), Vec2(-5, 0));
}

INSTANTIATE_TEST_SUITE_P(Physics2D, Effector,
                         ::testing::Values(EffectorCase{"Attract", -20, true},
                                           EffectorCase{"Repel", 20, false}),
                         CaseName());

TEST_F(PhysicsTest, EffectorMaskAndDrag) {
    Physics2D::SetGravity({0, 0});
    auto* field = Ball("Field", {0, 0}, 3);
    field->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* pe = field->AddComponent<PointEffector2D>();
    pe->forceMagnitude = -50;
    // Bit 3 selects layer 3, so only the ball moved to that layer below is affected.
    pe->colliderMask = 1u << 3;
    pe->drag = 5;
    auto* masked = Ball("Masked", {0, 2}, 0.25f, RigidbodyType2D::Dynamic);
    auto* hit = Ball("Hit", {0, -2}, 0.25f, RigidbodyType2D::Dynamic);
    hit->SetLayer(3);
    // The steady sideways speed shows that the mask shuts out the drag as well as the pull; either
    // one would change it or bend the path.
    Body(masked)->SetVelocity({1, 0});
    Steps(5);
    EXPECT_NEAR(Body(masked)->velocity().x, 1, 1e-5f);  // left alone
    EXPECT_GT(Body(hit)->velocity().y, 0.1f);           // pulled up towards the centre
    // Drag: a body with no pull left keeps slowing down.
    pe->forceMagnitude = 0;
    Body(hit)->SetVelocity({0, 2});
    Steps(1);
    // One step divides the speed by 1 + dt * drag: 2 / (1 + 0.02 * 5) = 2 / 1.1, about 1.818.
    EXPECT_NEAR(Body(hit)->velocity().y, 2 / (1 + 0.02f * 5), 1e-3f);
}

}  // namespace
}  // namespace physics2d_test
