/*
 * Gives the 2D physics input it cannot use and checks that it logs an error while the rest of the
 * simulation carries on. The parameterized test puts one faulty collider per BadShape entry next
 * to a healthy box and checks both after a run. The other tests mend a shape later, pass bad
 * arguments and NaN values, and call Simulate from inside a contact handler. The exact log counts
 * matter, because they show that a lasting problem is reported once and not in every step.
 */
#include <cmath>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using namespace engine;

// One faulty shape. make adds the collider to the object it is given and returns it, and reason is
// the text the log must show after the collider's type and the object's name.
struct BadShape {
    const char* name;
    std::function<Collider2D*(GameObject*)> make;
    const char* reason;
};

class BadShapes : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

// A degenerate shape is logged with its object's name and left out; nothing else is disturbed.
TEST_P(BadShapes, AreLoggedAndLeftWithoutShape) {
    Box("Floor", {0, 0}, {10, 1});
    auto* go = GameObject::Create("Broken");
    go->transform()->SetPosition(Vec3(0, 3, 0));
    go->AddComponent<Rigidbody2D>();
    Collider2D* c = GetParam().make(go);
    auto* ok = Box("Fine", {3, 3}, {1, 1}, RigidbodyType2D::Dynamic);
    Steps(60);
    // For ZeroCircle, for example, the text ends in "on 'Broken': its radius is zero".
    std::string prefix = c->GetType().name + " on 'Broken': " + GetParam().reason;
    // Sixty steps have run by now, so a count of one also shows that the error is not repeated in
    // each step.
    EXPECT_EQ(log.Count(prefix), 1) << log.Dump();
    EXPECT_EQ(c->shapeCount(), 0);
    EXPECT_FALSE(c->isInWorld());
    EXPECT_EQ(c->bounds().size(), Vec3(0, 0, 0));
    // The floor's top is at 0.5 and the box is 0.5 high from its centre down, so it must rest at
    // 1.
    EXPECT_NEAR(Body(ok)->position().y, 1.0f, 0.02f);
    EXPECT_LT(go->transform()->position().y, 0.0f);  // the shapeless body falls through
}

INSTANTIATE_TEST_SUITE_P(Physics2D, BadShapes,
                         ::testing::Values(BadShape{"ZeroBox",
                                                    [](GameObject* g) {
                                                        auto* b = g->AddComponent<BoxCollider2D>();
                                                        // One side of zero is enough to leave the box
                                                        // without area.
                                                        b->SetSize({0, 1});
                                                        return b;
                                                    },
                                                    "its size is zero"},
                                           BadShape{"ZeroScale",
                                                    [](GameObject* g) {
                                                        // The collider's own size is left alone here; the
                                                        // zero y scale of the transform flattens it, so the
                                                        // check has to look at the scaled size.
                                                        g->transform()->SetLocalScale(Vec3(1, 0, 1));
                                                        return g->AddComponent<BoxCollider2D>();
                                                    },
                                                    "its size is zero"},
                                           BadShape{"ZeroCircle",
                                                    [](GameObject* g) {
                                                        auto* b = g->AddComponent<CircleCollider2D>();
                                                        b->SetRadius(0);
                                                        return b;
                                                    },
                                                    "its radius is zero"},
                                           BadShape{"ZeroCapsule",
                                                    [](GameObject* g) {
                                                        auto* b = g->AddComponent<CapsuleCollider2D>();
                                                        b->SetSize({0, 0});
                                                        return b;
                                                    },
                                                    "its size is zero"},
                                           BadShape{"TwoPointPolygon",
                                                    [](GameObject* g) {
                                                        auto* p = g->AddComponent<PolygonCollider2D>();
                                                        // Three points are given, but the third repeats the
                                                        // first, and only distinct points count.
                                                        p->SetPoints({{0, 0}, {1, 0}, {0, 0}});
                                                        return p;
                                                    },
                                                    "it has fewer than three distinct points"},
                                           BadShape{"SelfCrossingPolygon",
                                                    [](GameObject* g) {
                                                        auto* p = g->AddComponent<PolygonCollider2D>();
                                                        // The first edge runs from (0,0) to (2,2) and the
                                                        // third from (2,0) to (0,2), so they cross at (1,1).
                                                        p->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
                                                        return p;
                                                    },
                                                    "its outline crosses itself"},
                                           BadShape{"FlatPolygon",
                                                    [](GameObject* g) {
                                                        auto* p = g->AddComponent<PolygonCollider2D>();
                                                        // The points are distinct, so the count is met, but
                                                        // they lie on one line and enclose nothing.
                                                        p->SetPoints({{0, 0}, {1, 0}, {2, 0}});
                                                        return p;
                                                    },
                                                    "its points enclose no area"},
                                           BadShape{"OnePointEdge",
                                                    [](GameObject* g) {
                                                        auto* e = g->AddComponent<EdgeCollider2D>();
                                                        e->SetPoints({{1, 1}, {1, 1}});
                                                        return e;
                                                    },
                                                    "it has fewer than two distinct points"}),
                         CaseName());

TEST_F(PhysicsTest, ShapeRepairedAfterBadInputTakesPartAgain) {
    Box("Floor", {0, 0}, {10, 1});
    auto* go = GameObject::Create("Piece");
    go->transform()->SetPosition(Vec3(0, 3, 0));
    // Without gravity the piece waits at height 3 while it has no shape; otherwise it would drop
    // through the floor before the repair.
    go->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    auto* poly = go->AddComponent<PolygonCollider2D>();
    // Two points are too few, which gives the one error counted at the end.
    poly->SetPoints({{0, 0}, {1, 1}});
    Steps(1);
    EXPECT_EQ(poly->shapeCount(), 0);
    poly->SetPoints({});  // cleared on purpose: no shape, no new error
    Steps(1);
    // A square of side 1 around the object's origin, so it comes to rest with its centre at 1 on a
    // floor whose top is at 0.5.
    poly->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    go->GetComponent<Rigidbody2D>()->SetGravityScale(1);
    Steps(100);
    EXPECT_EQ(poly->shapeCount(), 1);
    EXPECT_NEAR(go->transform()->position().y, 1.0f, 0.02f);
    EXPECT_EQ(log.Errors(), 1) << log.Dump();
}

TEST_F(PhysicsTest, BadArgumentsAreLoggedNotFatal) {
    Physics2D::IgnoreCollision(nullptr, nullptr);
    Physics2D::IgnoreLayerCollision(-1, 40);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 32));
    auto* poly = GameObject::Create("P")->AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(poly->GetPath(3).empty());
    // A default collision holds no contacts, so index 0 is already out of range and must give a
    // zeroed contact.
    Collision2D empty;
    EXPECT_EQ(empty.GetContact(0).point, Vec2(0, 0));
    EXPECT_FALSE(Physics2D::Simulate(0));
    // Six calls above have a bad argument, and six errors are expected: the two bad layers of one
    // call do not add an extra line.
    EXPECT_EQ(log.Errors(), 6) << log.Dump();
}

TEST_F(PhysicsTest, NotANumberIsRefusedNotFatal) {
    auto* body = Box("Body", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* wall = Box("Wall", {3, 0}, {1, 1});
    // The first step brings both objects into the world with valid poses, which is what they fall
    // back on later.
    Steps(1);
    float nan = std::nanf("");
    body->transform()->SetPosition(Vec3(nan, 0, 0));
    wall->transform()->SetPosition(Vec3(0, nan, 0));
    // The values above arrive through transforms; these three go directly to the body and have to
    // be stopped there.
    Body(body)->SetVelocity({nan, 1});
    Body(body)->AddForce({nan, nan});
    Body(body)->SetMass(nan);
    Steps(2);
    // A NaN that reached the body would stay in every later sum, so a finite position shows that
    // it was kept out.
    EXPECT_TRUE(std::isfinite(Body(body)->position().x));
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), wall->GetComponent<Collider2D>());  // kept its last pose
    // Two steps ran with the bad pose, yet each object is reported once.
    EXPECT_EQ(log.Count("Physics2D: 'Body' has a position or rotation that is not a number"), 1)
        << log.Dump();
    EXPECT_EQ(log.Count("Physics2D: 'Wall' has a position or rotation that is not a number"), 1)
        << log.Dump();
}

TEST_F(PhysicsTest, SimulateIsRefusedInsideAHandler) {
    Box("Floor", {0, 0}, {10, 1});
    // The box starts out touching the floor, with its lower edge and the floor's top both at 0.5,
    // so the contact begins within the few steps below.
    auto* box = Box("Box", {0, 1}, {1, 1}, RigidbodyType2D::Dynamic);
    bool refused = false;
    Log(box)->hook = [&](const std::string& kind, Collider2D&) {
        // The handler runs while a step is still in progress, so a nested Simulate must return
        // false. refused starts as false, so the test also fails if no contact is ever reported.
        if (kind == "enter") refused = !Physics2D::Simulate(0.02f);
    };
    Steps(3);
    EXPECT_TRUE(refused);
    EXPECT_EQ(log.Count("Physics2D.Simulate cannot run"), 1);
}

}  // namespace
}  // namespace physics2d_test
