/*
 * Checks how rigid bodies and colliders stay in step with the objects that carry them. A typical
 * test builds a small scene, runs some fixed steps and compares the body, the transform and the
 * recorded contacts. Poses travel both ways: the simulation moves the transform, and a transform
 * moved by code teleports its body or collider. Other tests take bodies out of the world and bring
 * them back through the simulated flag, destruction, templates and scene loads. The expected
 * distances rest on a fixed step of 0.02 seconds.
 */
#include <cmath>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using namespace engine;

// Sets the body's velocity in every fixed step, before the simulation.
class Driver : public Component {
    ENGINE_COMPONENT(Driver, "Tests.Physics2D.Driver")

  public:
    Vec2 velocity;
    int steps = 0;

  protected:
    void FixedUpdate() override {
        // Needs a Rigidbody2D on the same object. Setting the velocity anew each time overrides
        // whatever the last step did to it.
        GetComponent<Rigidbody2D>()->SetVelocity(velocity);
        // Lets the test confirm that FixedUpdate ran once for each step.
        ++steps;
    }
};

TEST_F(PhysicsTest, BoxComesToRestOnStaticFloor) {
    Box("Floor", {0, 0}, {20, 1});
    auto* box = Box("Box", {0.3f, 4}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rec = Log(box);
    Steps(150);
    Rigidbody2D* rb = Body(box);
    // Floor top at 0.5, box half height 0.5: rests at 1 within the solver's slop.
    EXPECT_NEAR(rb->position().y, 1.0f, 0.02f);
    EXPECT_NEAR(rb->position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(box->transform()->position().y, rb->position().y, 1e-6f);
    EXPECT_NEAR(box->transform()->eulerAngles().z, 0.0f, 0.05f);
    // A resting box must keep a single contact; small solver corrections may not end it and start
    // it again.
    EXPECT_EQ(rec->Count("enter"), 1);
    EXPECT_EQ(rec->Count("exit"), 0);
    ASSERT_NE(rec->Last("enter"), nullptr);
    EXPECT_GE(rec->Last("enter")->points, 1);
    EXPECT_EQ(rec->Last("enter")->other, "Floor");
    Steps(100);
    // A body at rest falls asleep, and that must not count as the end of its contact.
    EXPECT_FALSE(rb->isAwake());
    EXPECT_EQ(rec->Count("exit"), 0);
    EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
}

TEST_F(PhysicsTest, VelocitySetEveryStepMovesExactly) {
    auto* go = Ball("Mover", {1, 2}, 0.5f, RigidbodyType2D::Dynamic);
    // With gravity off, the velocity set by the Driver is what moves the ball.
    Body(go)->SetGravityScale(0);
    Body(go)->SetAngularDrag(0);
    auto* d = go->AddComponent<Driver>();
    d->velocity = {3, -2};
    Steps(50);
    ASSERT_EQ(d->steps, 50);
    // 50 steps of 0.02 are one second, so x goes from 1 to 4 and y from 2 to 0.
    EXPECT_NEAR(Body(go)->position().x, 1 + 3 * 0.02f * 50, 1e-4f);
    EXPECT_NEAR(Body(go)->position().y, 2 - 2 * 0.02f * 50, 1e-4f);
    EXPECT_NEAR(go->transform()->position().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesWithinOneStep) {
    auto* go = Box("Kin", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    Steps(1);
    Rigidbody2D* rb = Body(go);
    // Set before the move so that the end of the test can tell whether the move overwrote it.
    rb->SetVelocity({1, 0});
    rb->MovePosition({2, 3});
    rb->MoveRotation(30);
    Steps(1);
    // Compared exactly: the body has to arrive at the target within the step, however far away it
    // is.
    EXPECT_EQ(rb->position(), Vec2(2, 3));
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 30.0f, 1e-3f);
    // The velocity the game set is kept; the move only borrowed it for the step.
    EXPECT_EQ(rb->velocity(), Vec2(1, 0));
}

TEST_F(PhysicsTest, MovingTransformTeleportsBodyAndStaticCollider) {
    auto* body = Box("Body", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    Body(body)->SetGravityScale(0);
    auto* wall = Box("Wall", {10, 0}, {1, 1});
    // Puts both into the world at their first poses, so that the changes below are real teleports
    // and not the initial placement.
    Steps(1);
    body->transform()->SetPosition(Vec3(5, 6, 2));
    wall->transform()->SetPosition(Vec3(-3, 0, 0));
    body->transform()->SetEulerAngles(Vec3(0, 0, 45));
    Steps(1);
    EXPECT_NEAR(Body(body)->position().x, 5, 1e-5f);
    EXPECT_NEAR(Body(body)->rotation(), 45, 1e-3f);
    EXPECT_NEAR(body->transform()->position().z, 2, 1e-6f);  // z stays the transform's
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), wall->GetComponent<Collider2D>());
    // The wall must also be gone from its old place, not just be found at the new one.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
}

TEST_F(PhysicsTest, ReparentingTeleportsAndNonSimulatedChildFollowsParent) {
    auto* parent = Box("Platform", {0, 0}, {4, 1}, RigidbodyType2D::Kinematic);
    auto* child = Box("Rider", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    Rigidbody2D* rb = Body(child);
    // Takes the body out of the world, so that from here on only the parent's transform moves the
    // child.
    rb->SetSimulated(false);
    child->transform()->SetParent(parent->transform(), true);
    Body(parent)->SetVelocity({2, 0});
    Steps(10);
    // The platform moves at 2 for 10 steps of 0.02, which is 0.4.
    EXPECT_NEAR(child->transform()->position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(child->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_FALSE(rb->isInWorld());
    EXPECT_EQ(child->GetComponent<Collider2D>()->isInWorld(), false);
    // Back on: re-added at the transform's current pose.
    child->transform()->SetParent(nullptr, true);
    rb->SetSimulated(true);
    rb->SetGravityScale(0);
    // The body is back at once, before any step; the collider is checked after one.
    EXPECT_TRUE(rb->isInWorld());
    EXPECT_NEAR(rb->position().x, 0.4f, 1e-4f);
    Steps(1);
    EXPECT_TRUE(child->GetComponent<Collider2D>()->isInWorld());
}

TEST_F(PhysicsTest, SimulatedOffEndsContactsAndOnBeginsThemAgain) {
    Box("Floor", {0, 0}, {10, 1});
    auto* box = Box("Box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rec = Log(box);
    // The box starts out resting on the floor, so its contact begins without a fall.
    Steps(5);
    ASSERT_EQ(rec->Count("enter"), 1);
    Body(box)->SetSimulated(false);
    EXPECT_EQ(rec->Count("exit"), 1);  // at once, not at the next step
    Steps(5);
    EXPECT_EQ(rec->Count("enter"), 1);
    EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.02f);  // a body out of the world does not fall
    Body(box)->SetSimulated(true);
    Steps(2);
    // The box has not moved, yet leaving and re-entering the world makes this a new contact.
    EXPECT_EQ(rec->Count("enter"), 2);
}

// A child taken out of its parent before the parent's teardown lives on: its body and collider
// stay in the world, so it keeps falling and colliding.
TEST_F(PhysicsTest, AChildRescuedFromADyingParentKeepsItsBodyAndCollider) {
    Box("Floor", {0, -5}, {20, 1});
    auto* parent = Box("Parent", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    auto* child = Ball("Child", {3, 0}, 0.5f, RigidbodyType2D::Dynamic);
    child->transform()->SetParent(parent->transform(), true);
    // Held as a Ref and tested before use below, since the log would be gone if the child had died
    // with its parent.
    Ref<ContactLog> lc = Log(child);
    Steps(1);
    // The order matters: the parent is marked first, and the child is taken out before the
    // teardown follows.
    Destroy(parent);
    child->transform()->SetParent(nullptr, true);
    Steps(90);
    ASSERT_TRUE(lc);
    EXPECT_TRUE(Body(child)->isInWorld());
    EXPECT_TRUE(child->GetComponent<Collider2D>()->isInWorld());
    // The floor's top is at -4.5 and the ball's radius is 0.5.
    EXPECT_NEAR(child->transform()->position().y, -4.0f, 0.05f);  // landed on the floor
    ASSERT_EQ(lc->Count("enter"), 1) << lc->Kinds();
    EXPECT_EQ(lc->Last("enter")->other, "Floor");
}

TEST_F(PhysicsTest, ForcesImpulsesAndGravityScale) {
    auto* a = Ball("A", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
    auto* k = Ball("K", {5, 0}, 0.5f, RigidbodyType2D::Kinematic);
    // Without gravity, only the forces given here change the velocity.
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* ra = Body(a);
    ra->SetMass(2);
    Steps(1);
    EXPECT_NEAR(ra->mass(), 2.0f, 1e-5f);
    ra->AddForce({4, 0}, ForceMode2D::Impulse);  // dv = J / m
    // An impulse acts at once, with no step in between: 4 / 2 = 2.
    EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-5f);
    // Cleared so that the speed from the impulse does not add to the next result.
    ra->SetVelocity({});
    ra->AddForce({100, 0});  // one step: dv = F / m * dt
    Steps(1);
    // 100 / 2 * 0.02 = 1. The force is used up by this step.
    EXPECT_NEAR(ra->velocity().x, 100.0f / 2 * 0.02f, 1e-4f);
    Body(k)->AddForce({100, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(Body(k)->velocity(), Vec2(0, 0));  // no effect on kinematic bodies
    Physics2D::SetGravity({0, -10});
    ra->SetVelocity({});
    ra->SetGravityScale(3);
    Steps(1);
    // -10 * 3 * 0.02 = -0.6; the mass of 2 plays no part in gravity.
    EXPECT_NEAR(ra->velocity().y, -10 * 3 * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, AddedAndRemovedFromAStepHandler) {
    Box("Floor", {0, 0}, {10, 1});
    auto* box = Box("Box", {0, 1.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    GameObject* spawned = nullptr;
    Log(box)->hook = [&](const std::string& kind, Collider2D&) {
        // Only the first contact may act, otherwise each new one would spawn another ball.
        if (kind != "enter" || spawned) return;
        spawned = Ball("Spawned", {0, 4}, 0.5f, RigidbodyType2D::Dynamic);
        // The box is destroyed inside its own contact handler, which the physics must survive.
        Destroy(box);
    };
    Steps(60);
    ASSERT_NE(spawned, nullptr);
    // A height of 1 also shows that the box is gone, since on top of it the ball would lie at 2.
    EXPECT_NEAR(Body(spawned)->position().y, 1.0f, 0.02f);  // the new ball fell and landed
    EXPECT_EQ(this->log.Errors(), 0) << this->log.Dump();
}

TEST_F(PhysicsTest, BodyAddedToAndRemovedFromAColliderObject) {
    Box("Floor", {0, 0}, {10, 1});
    auto* ball = Ball("Ball", {0, 3}, 0.5f);  // static at first
    Steps(10);
    EXPECT_NEAR(ball->transform()->position().y, 3.0f, 1e-6f);
    // The collider exists already, so it has to be moved from the static world to the new body.
    auto* rb = ball->AddComponent<Rigidbody2D>();
    Steps(60);
    EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
    // Removing the body (it leaves at the frame's end) leaves a static collider where the ball lies.
    Destroy(rb);
    Steps(1);
    // Moved by hand to show that the collider still follows its transform without a body.
    ball->transform()->SetPosition(Vec3(3, 1, 0));
    Steps(5);
    EXPECT_EQ(ball->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), ball->GetComponent<Collider2D>());
    // Five steps without falling confirm that nothing simulates the ball any more.
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, JointAnchorsFollowTransformsSetAfterCreation) {
    auto* go = GameObject::Create("Pendulum");
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>();
    go->AddComponent<HingeJoint2D>();
    go->transform()->SetPosition(Vec3(4, 4, 0));  // after the body and the joint were made
    // If the hinge were still anchored at the origin, where it was added, it would pull the body
    // away from (4, 4).
    Steps(30);
    EXPECT_NEAR(Body(go)->position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(Body(go)->position().y, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, CopiesOfATemplateKeepTheirSettingsAndEnterTheWorld) {
    GameObject* tpl = engine().CreateTemplateRoot("Crate");
    auto* rb = tpl->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetUseFullKinematicContacts(true);
    tpl->AddComponent<BoxCollider2D>()->SetSize({2, 3});
    EXPECT_FALSE(rb->isInWorld());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // templates stay out of the world
    GameObject* copy = Instantiate(tpl, Vec3(5, 0, 0), Quat::Identity());
    ASSERT_NE(copy, nullptr);
    Rigidbody2D* crb = Body(copy);
    EXPECT_TRUE(crb->isInWorld());
    EXPECT_TRUE(crb->isKinematic());
    EXPECT_TRUE(crb->useFullKinematicContacts());
    // With size 2 by 3 around (5, 0) the copy reaches to x = 6 and y = 1.5, so a point just inside
    // that corner is hit only if the size was copied.
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 1.4f}), copy->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, SceneLoadsTearTheOldBodiesDown) {
    // The function builds the scene's objects on each load, so loading PhysicsA a second time
    // gives a new box and a new ContactLog.
    SceneManager::Register("PhysicsA", -1, [](Scene&) {
        auto* floor = GameObject::Create("Floor");
        floor->AddComponent<BoxCollider2D>()->SetSize({10, 1});
        auto* box = GameObject::Create("Box");
        box->transform()->SetPosition(Vec3(0, 1, 0));
        box->AddComponent<Rigidbody2D>();
        box->AddComponent<BoxCollider2D>();
        box->AddComponent<ContactLog>();
    });
    SceneManager::Register("PhysicsB", -1, [](Scene&) {});
    SceneManager::LoadScene("PhysicsA");
    Steps(10);
    ASSERT_NE(Physics2D::OverlapPoint({0, 1}), nullptr);
    Physics2D::SetGravity({0, -5});
    SceneManager::LoadScene("PhysicsB");
    Steps(2);
    // Both places were occupied in the first scene, so a body or collider left behind would be
    // found here.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::gravity(), Vec2(0, -5));  // settings outlive scene loads
    SceneManager::LoadScene("PhysicsA");
    Steps(10);
    // The new log has seen one contact, that of its own box with its own floor; leftovers from the
    // first load would add to it.
    EXPECT_EQ(FindFirstObjectOfType<ContactLog>()->Count("enter"), 1);
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
}  // namespace physics2d_test
