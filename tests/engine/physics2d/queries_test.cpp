/*
 * Checks 2D raycasts, overlap tests and collider bounds against a small fixed scene whose
 * distances can be worked out by hand. SetUp builds two boxes stacked above the origin, a trigger
 * circle to the right and a dynamic ball to the left. The tests on that scene never step the
 * world, so each query has to see new, moved or disabled colliders by itself. The last test uses
 * the plain fixture and does step, to watch a ball land on an edge collider that changes shape.
 */
#include <algorithm>
#include <cmath>

#include "tests/engine/physics2d/physics2d_fixture.h"

namespace physics2d_test {
namespace {

using namespace engine;

class Queries : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Near covers y 1.5 to 2.5 and Far 5.5 to 6.5, both from x -1 to 1. Near must be created
        // first, because the overlap tests depend on creation order.
        near_ = Box("Near", {0, 2}, {2, 1});  // layer 0
        far_ = Box("Far", {0, 6}, {2, 1});    // layer 4
        far_->SetLayer(4);
        zone_ = Ball("Zone", {5, 0}, 1);  // a trigger
        zone_->GetComponent<Collider2D>()->SetIsTrigger(true);
        body_ = Ball("Body", {-5, 0}, 0.5f, RigidbodyType2D::Dynamic);
        Body(body_)->SetGravityScale(0);
    }
    Collider2D* C(GameObject* go) { return go->GetComponent<Collider2D>(); }

    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
    GameObject* zone_ = nullptr;
    GameObject* body_ = nullptr;
};

TEST_F(Queries, RaycastFirstAllMaskAndDistance) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), C(near_));
    // The ray meets Near's underside, at 2 - 0.5 = 1.5, and the normal points back down at it.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    // Masks leave layers out; distances stop short.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, mathf::kInfinity, 1u << 4).collider.Get(), C(far_));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 1.0f));
    // A direction of zero length finds nothing.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));

    auto all = Physics2D::RaycastAll({0, 0}, {0, 1}, 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.Get(), C(near_));
    EXPECT_EQ(all[1].collider.Get(), C(far_));
    EXPECT_NEAR(all[1].distance, 5.5f, 1e-4f);
    // The fraction is relative to the ray's full length: 5.5 / 10 = 0.55.
    EXPECT_NEAR(all[1].fraction, 0.55f, 1e-5f);

    // Triggers are hit, and so is a shape the ray starts in (at distance 0).
    EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}).collider.Get(), C(zone_));
    RaycastHit2D inside = Physics2D::Raycast({0, 2}, {0, 1});
    EXPECT_EQ(inside.collider.Get(), C(near_));
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(inside.point, Vec2(0, 2));
    // There is no surface to take a normal from inside the shape, so the normal is the reverse of
    // the ray's direction.
    EXPECT_NEAR(inside.normal.y, -1.0f, 1e-5f);

    RaycastHit2D line = Physics2D::Linecast({-5, 3}, {-5, -3});
    EXPECT_EQ(line.collider.Get(), C(body_));
    EXPECT_EQ(line.rigidbody.Get(), Body(body_));
}

TEST_F(Queries, OverlapsFindTriggersAndKeepCreationOrder) {
    // The circle reaches down to 2.4, just below Near's top at 2.5.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2.9f}, 0.5f), C(near_));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 4}, 0.5f), nullptr);
    // The circle spans y 1.5 to 6.5 and overlaps both boxes equally, so distance cannot decide
    // between them.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 4}, 2.5f), C(near_));  // the first by creation
    EXPECT_EQ(Physics2D::OverlapCircle({0, 4}, 2.5f, 1u << 4), C(far_));
    auto both = Physics2D::OverlapCircleAll({0, 4}, 2.5f);
    EXPECT_EQ(both, (std::vector<Collider2D*>{C(near_), C(far_)}));

    EXPECT_EQ(Physics2D::OverlapBox({5, 1.2f}, {1, 1}, 0), C(zone_));
    // The box's lower edge is at 1.6 - 0.5 = 1.1, above the circle's top at 1. Turned by 45
    // degrees, its corner reaches 1.6 - 0.707 = 0.893.
    EXPECT_EQ(Physics2D::OverlapBox({5, 1.6f}, {1, 1}, 0), nullptr);
    // Turned 45 degrees its corner reaches down into the circle.
    EXPECT_EQ(Physics2D::OverlapBox({5, 1.6f}, {1, 1}, 45), C(zone_));
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 4}, {1, 5}, 0).size(), 2u);

    EXPECT_EQ(Physics2D::OverlapPoint({5, 0.9f}), C(zone_));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1.1f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPointAll({5, 0}), (std::vector<Collider2D*>{C(zone_)}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 0}, 1u << 4).empty());
}

TEST_F(Queries, SeeNewCollidersAndMovedTransformsAtOnce) {
    auto* fresh = Box("Fresh", {10, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), C(fresh));
    // The query right after this must no longer find the collider at its old place, although no
    // frame has run.
    fresh->transform()->SetPosition(Vec3(20, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), C(fresh));
    C(fresh)->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
}

TEST_F(Queries, ColliderBoundsAndPointTests) {
    auto* rotated = Box("Rotated", {10, 0}, {2, 1});
    rotated->transform()->SetEulerAngles(Vec3(0, 0, 90));
    rotated->transform()->SetLocalScale(Vec3(2, 1, 1));
    Bounds b = C(rotated)->bounds();
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);  // 4 x 1 after the scale, standing up
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
    // Standing up, the box reaches 2 above its centre but only 0.5 to each side, so (10, 1.9) is
    // inside and (11, 0) is not.
    EXPECT_TRUE(C(rotated)->OverlapPoint({10, 1.9f}));
    EXPECT_FALSE(C(rotated)->OverlapPoint({11, 0}));

    auto* circle = Ball("Circle", {0, -5}, 0.5f);
    circle->transform()->SetLocalScale(Vec3(3, 2, 1));  // the larger scale wins
    EXPECT_NEAR(C(circle)->bounds().extents.x, 1.5f, 1e-4f);

    auto* poly = GameObject::Create("Poly");
    auto* pc = poly->AddComponent<PolygonCollider2D>();
    // A U shape whose notch spans x 1 to 3 above y 1. With the offset of -20, the test point -18
    // is local x 2, in the notch, and -19.5 is local x 0.5, in the left arm.
    pc->SetPoints({{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}});
    pc->SetOffset({-20, 0});
    EXPECT_TRUE(pc->OverlapPoint({-19.5f, 3}));
    EXPECT_FALSE(pc->OverlapPoint({-18, 3}));  // in the notch
    EXPECT_NEAR(pc->bounds().min().x, -20, 1e-4f);
    EXPECT_NEAR(pc->bounds().max().y, 4, 1e-4f);

    C(rotated)->SetEnabled(false);
    // A disabled collider reports bounds of zero size and contains no point, not even its own
    // centre.
    EXPECT_EQ(C(rotated)->bounds().size(), Vec3(0, 0, 0));
    EXPECT_FALSE(C(rotated)->OverlapPoint({10, 0}));
}

TEST_F(PhysicsTest, EdgeColliderPointsChangeAtRunTime) {
    auto* ground = GameObject::Create("Curve");
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5, 0}, {0, -1}, {0, -1}, {5, 0}});  // a repeated joint, as curve samplers give
    auto* ball = Ball("Ball", {3, 3}, 0.25f, RigidbodyType2D::Dynamic);
    Steps(60);
    // The repeated point adds no segment: three distinct points give two shapes.
    EXPECT_EQ(edge->shapeCount(), 2);
    EXPECT_LT(Body(ball)->position().y, 0.0f);  // rolled down towards the dip
    edge->SetPoints({{-5, 2}, {5, 2}});
    Body(ball)->SetPosition({0, 3});
    // Clears the speed gained on the old curve, so the ball drops straight onto the new line.
    Body(ball)->SetVelocity({});
    Steps(60);
    // The line is at y 2 and the ball's radius is 0.25.
    EXPECT_NEAR(Body(ball)->position().y, 2.25f, 0.03f);
    Vec2 above = Body(ball)->position() + Vec2(0, 3);
    // The ray starts 3 above the ball's centre and meets the ball before the line beneath it. Mask
    // 1 selects layer 0 only.
    EXPECT_EQ(Physics2D::Raycast(above, {0, -1}, 10, 1).collider.Get(),
              Body(ball)->GetAttachedColliders()[0]);
}

}  // namespace
}  // namespace physics2d_test
