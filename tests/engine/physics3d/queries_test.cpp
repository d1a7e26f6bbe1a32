/*
 * Checks the physics queries against scenes whose answers can be worked out by hand. The first
 * group shares one column of boxes along the y axis, probed mostly straight down from y 10; the
 * others build their own shapes. No test here advances the world: queries have to see objects as
 * soon as they are created or moved. Lists of hits are turned into one string of names, so a
 * single comparison checks both content and order.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/render/mesh.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace physics3d_test {
namespace {

using namespace engine;

// Each name is followed by a space, the last one too, so expected strings end in a space and no
// hits give an empty string.
std::string Names(const std::vector<RaycastHit>& hits) {
    std::string s;
    for (const auto& h : hits) s += h.collider->gameObject()->name() + " ";
    return s;
}

std::string Names(const std::vector<Collider*>& found) {
    std::string s;
    for (const auto* c : found) s += c->gameObject()->name() + " ";
    return s;
}

// A road on its own layer, a crate above it, a trigger above that: queries see them without a step.
class QueryScene : public PhysicsTest {
  protected:
    // The base SetUp runs first, since the objects are created in the engine it prepares. Along y
    // the road ends at 0, the crate spans 1.5 to 2.5 and the zone 3.75 to 4.25; the numbers in the
    // tests come from these.
    void SetUp() override {
        PhysicsTest::SetUp();
        Layers::SetName(8, "Road");
        road = Box("Road", {0, -0.5f, 0}, {10, 1, 10});
        road->SetLayer(8);
        crate = Box("Crate", {0, 2, 0}, {1, 1, 1}, BodyKind::Dynamic);
        zone = Box("Zone", {0, 4, 0}, {2, 0.5f, 2});
        Shape(zone)->SetIsTrigger(true);
    }
    // Bit n of a mask stands for layer n, so this must match the layer given to the road in SetUp.
    uint32_t roadMask() const { return 1u << 8; }
    GameObject* road = nullptr;
    GameObject* crate = nullptr;
    GameObject* zone = nullptr;
};

TEST_F(QueryScene, RaycastsFindTheNearestOrAllInOrderUnderAMask) {
    RaycastHit first = Physics::Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->gameObject(), zone);
    // The trigger counts as a hit by default, and its top is at 4 + 0.25.
    EXPECT_NEAR(first.distance, 10 - 4.25f, 1e-3f);
    EXPECT_TRUE(Vec3::Approx(first.point, {0, 4.25f, 0}, 1e-3f));
    EXPECT_TRUE(Vec3::Approx(first.normal, {0, 1, 0}, 1e-3f));
    auto all = Physics::RaycastAll({0, 10, 0}, {0, -1, 0});
    EXPECT_EQ(Names(all), "Zone Crate Road ");
    EXPECT_EQ(all[1].rigidBody.Get(), Body(crate));
    EXPECT_NEAR(all[2].distance, 10.0f, 1e-3f);
    RaycastHit road1 = Physics::Raycast({0, 10, 0}, {0, -1, 0}, mathf::kInfinity, roadMask());
    ASSERT_TRUE(road1);
    EXPECT_EQ(road1.collider->gameObject(), road);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 9.0f, roadMask()));  // too short
    // The first segment stops at y 5, above the zone's top at 4.25. The second goes down to y 3,
    // into the zone but not yet to the crate.
    EXPECT_FALSE(Physics::Linecast({0, 10, 0}, {0, 5, 0}));
    EXPECT_TRUE(Physics::Linecast({0, 10, 0}, {0, 3, 0}));
    // A ray from inside a collider does not hit it.
    EXPECT_EQ(Physics::Raycast({0, 2, 0}, {0, -1, 0}).collider->gameObject(), road);
    // Changes are seen at once: a moved transform and a new collider.
    crate->transform()->SetPosition({5, 2, 0});
    EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0})), "Zone Road ");
    // It spans y 0.5 to 1.5, so it must be listed between the zone and the road, although it was
    // created last.
    Box("Late", {0, 1, 0}, {1, 1, 1});
    EXPECT_EQ(Names(Physics::RaycastAll({0, 10, 0}, {0, -1, 0})), "Zone Late Road ");
}

TEST_F(QueryScene, BoxAndSphereCastsUnderAMask) {
    // The slide-run probe: a tiny box straight down without a length limit, on the road layer only.
    RaycastHit hit = Physics::BoxCast({0, 10, 0}, {0.03f, 0.03f, 0.03f}, {0, -1, 0}, Quat::Identity(),
                                      mathf::kInfinity, roadMask());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), road);
    // The size is given as half extents and the distance is how far the centre travels, so the box
    // stops 0.03 short of the road's surface.
    EXPECT_NEAR(hit.distance, 10 - 0.03f, 2e-3f);
    EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f);
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_EQ(Names(Physics::BoxCastAll({0, 10, 0}, {0.5f, 0.5f, 0.5f}, {0, -1, 0})), "Zone Crate Road ");
    // Off the road: nothing under the mask.
    EXPECT_FALSE(Physics::BoxCast({20, 10, 0}, {0.03f, 0.03f, 0.03f}, {0, -1, 0}, Quat::Identity(),
                                  mathf::kInfinity, roadMask()));
    // The inverted mask takes every layer except the road's.
    RaycastHit ball = Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, mathf::kInfinity, ~roadMask());
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball.collider->gameObject(), zone);
    // The centre stops one radius above the zone's top: 10 - 4.25 - 0.5 = 5.25.
    EXPECT_NEAR(ball.distance, 10 - 4.25f - 0.5f, 2e-3f);
    // A cast that starts overlapping a collider does not report it.
    EXPECT_EQ(Physics::SphereCast({0, 2, 0}, 0.2f, {0, -1, 0}).collider->gameObject(), road);
}

TEST_F(QueryScene, OverlapsListTouchingCollidersOldestFirst) {
    // The sphere reaches from y -0.6 to 2.6, which takes in the road's top and the crate but not
    // the zone at 3.75. The road comes first because it was created first.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 0}, 1.6f)), "Road Crate ");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 1, 0}, 1.6f, roadMask())), "Road ");
    // Half extents again: the box spans y 1.8 to 4.2, so it meets the crate and the zone and stays
    // clear of the road.
    EXPECT_EQ(Names(Physics::OverlapBox({0, 3, 0}, {0.5f, 1.2f, 0.5f})), "Crate Zone ");
    EXPECT_TRUE(Physics::OverlapBox({30, 3, 0}, {1, 1, 1}).empty());
    // A box turned 45 degrees reaches further along the diagonal.
    EXPECT_TRUE(Physics::OverlapBox({1.9f, 2, 1.9f}, {1, 0.2f, 1}).empty());
    // Unturned, the box above starts at 0.9 on x and z, clear of the crate's side at 0.5. This one
    // lies along the diagonal with its centre about 2.69 out, so its end is about 0.69 from the
    // axis, just inside the crate's corner at about 0.71.
    Quat diagonal = Quat::FromToRotation(Vec3::Right(), Vec3(1, 0, 1).Normalized());
    EXPECT_EQ(Names(Physics::OverlapBox({1.9f, 2, 1.9f}, {2, 0.2f, 0.2f}, diagonal)), "Crate ");
}

TEST_F(PhysicsTest, MeshesAreHitFromTheirFrontOnly) {
    auto mesh = Mesh::Create("Quad");
    mesh->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});  // facing up
    auto* ramp = GameObject::Create("Ramp");
    ramp->transform()->SetPosition({0, 1, 0});
    ramp->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    // The point is off the line x = z, where the two triangles meet, so the ray hits the inside of
    // one triangle and not the shared edge.
    RaycastHit down = Physics::Raycast({0.2f, 5, 0.3f}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.point.y, 1.0f, 1e-4f);
    EXPECT_GT(down.normal.y, 0.99f);
    // The same spot from below meets the back of the triangles, so the ray passes through.
    EXPECT_FALSE(Physics::Raycast({0.2f, -5, 0.3f}, {0, 1, 0}));
}

TEST_F(PhysicsTest, ClosestPointsOnEachShape) {
    auto* box = Box("Box", {0, 0, 0}, {2, 2, 2});
    auto* ball = Ball("Ball", {10, 0, 0}, 1);
    auto* capsule = GameObject::Create("Capsule");
    capsule->transform()->SetPosition({20, 0, 0});
    capsule->AddComponent<CapsuleCollider>();  // radius 0.5, height 2 along y
    auto mesh = Mesh::Create("Tri");
    mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2});
    auto* tri = GameObject::Create("Tri");
    tri->transform()->SetPosition({30, 0, 0});
    tri->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    struct Case {
        Collider* collider;
        Vec3 point, expected;
    };
    // The points cover faces, a corner, the inside, a cap and a side. For example, the capsule's
    // straight part runs to y 0.5 either way, so a point at height 0.2 lands on its side at 20 +
    // 0.5.
    const Case cases[] = {
        {Shape(box), {5, 0.5f, 0}, {1, 0.5f, 0}},
        {Shape(box), {3, 3, 3}, {1, 1, 1}},                    // the corner, exactly
        {Shape(box), {0.2f, 0.3f, 0.4f}, {0.2f, 0.3f, 0.4f}},  // inside: the point itself
        {Shape(ball), {10, 5, 0}, {10, 1, 0}},
        {Shape(capsule), {20, 4, 0}, {20, 1, 0}},
        {Shape(capsule), {23, 0.2f, 0}, {20.5f, 0.2f, 0}},
        {Shape(tri), {30.2f, 2, 0.2f}, {30.2f, 0, 0.2f}},
        {Shape(tri), {29, 0, -1}, {30, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 got = c.collider->ClosestPoint(c.point);
        EXPECT_TRUE(Vec3::Approx(got, c.expected, 1e-3f))
            << c.collider->gameObject()->name() << " " << got.x << "," << got.y << "," << got.z;
    }
    EXPECT_TRUE(Vec3::Approx(Shape(box)->bounds().size(), Vec3(2, 2, 2), 1e-5f));
    EXPECT_EQ(Shape(ball)->bounds().center, Vec3(10, 0, 0));
}

TEST_F(PhysicsTest, PenetrationBetweenTwoColliders) {
    auto* a = Box("A", {0, 0, 0}, {1, 1, 1});
    auto* b = Box("B", {5, 0, 0}, {2, 2, 2});
    Vec3 dir;
    float dist = 0;
    // At the given poses, a overlaps b by a quarter from the left.
    ASSERT_TRUE(Physics::ComputePenetration(*Shape(a), {3.75f, 0, 0}, Quat::Identity(), *Shape(b), {5, 0, 0},
                                            Quat::Identity(), dir, dist));
    // The direction is the way to move the first collider out of the second. A's right face is at
    // 4.25 and b's left face at 4, so a must go 0.25 towards negative x.
    EXPECT_TRUE(Vec3::Approx(dir, {-1, 0, 0}, 1e-3f));
    EXPECT_NEAR(dist, 0.25f, 1e-3f);
    // The next call is handed dir again, so the direction needed below is kept in a copy.
    Vec3 out = dir;
    EXPECT_FALSE(Physics::ComputePenetration(*Shape(a), {0, 0, 0}, Quat::Identity(), *Shape(b), {5, 0, 0},
                                             Quat::Identity(), dir, dist));
    EXPECT_EQ(dist, 0.0f);
    // The soft-body rule: move a point out along the separation, onto the obstacle's surface.
    Vec3 moved = Shape(b)->ClosestPoint(Vec3(4.5f, 0.2f, 0) + out * (0.25f + 1));
    // The point goes from x 4.5 to 3.25, outside b, and the closest point is then on the face at x
    // 4. Left inside, it would have come back unchanged.
    EXPECT_TRUE(Vec3::Approx(moved, {4, 0.2f, 0}, 1e-3f));
}

}  // namespace
}  // namespace physics3d_test
