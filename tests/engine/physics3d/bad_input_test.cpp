/*
 * Feeds the 3D physics world unusable shapes, poses, values and queries and checks that the damage
 * stays with the object concerned. Each ShapeCase adds one bad collider beside a healthy floor and
 * a falling box; the collider must be refused with one error that names its object, while the box
 * lands as usual. The remaining tests show that a corrected shape or pose works again, that bad
 * body values leave the earlier state in place, and that bad queries simply find nothing.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/render/mesh.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace physics3d_test {
namespace {

using namespace engine;

// Every ordered comparison with NaN is false, so a test such as size <= 0 does not catch it. That
// is why NaN sizes have a reason text of their own below.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::shared_ptr<Mesh> MakeMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    auto mesh = Mesh::Create("Bad");
    mesh->SetVertices(std::move(vertices));
    // An empty list leaves the triangles unset, which the hull case uses to pass vertices alone.
    if (!triangles.empty()) mesh->SetTriangles(std::move(triangles));
    return mesh;
}

struct ShapeCase {
    const char* name;
    std::function<void(GameObject*)> add;  // adds the bad collider
    // The text expected straight after "on 'Bad': " in the log, so it must match the engine's
    // wording.
    const char* reason;
};

class DegenerateShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Refused with one error naming the object; the rest of the world carries on.
TEST_P(DegenerateShapes, AreLoggedAndTakeNoPart) {
    const ShapeCase& c = GetParam();
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* bad = GameObject::Create("Bad");
    // Set before the collider is added. At x 0 it is clear of the falling box at x 3, so neither
    // can disturb the other.
    bad->transform()->SetPosition({0, 3, 0});
    c.add(bad);
    auto* box = Box("Box", {3, 2, 0}, {1, 1, 1}, BodyKind::Dynamic);
    Steps(100);
    // Exactly one error after 100 steps: the refusal must not be logged again on each step.
    EXPECT_EQ(log.Errors(), 1) << log.Dump();
    bool named = false;
    for (const auto& line : log.lines())
        named = named || line.text.find("on 'Bad': " + std::string(c.reason)) != std::string::npos;
    EXPECT_TRUE(named) << log.Dump();
    EXPECT_FALSE(bad->GetComponent<Collider>()->isInWorld());
    // The ray passes through the spot where Bad stands. The floor below gives it something to hit,
    // which the dereference of the collider depends on.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}).collider->gameObject() == bad);
    // A unit box at rest on the floor's top at y 0 has its centre at 0.5.
    EXPECT_NEAR(Body(box)->position().y, 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics3D, DegenerateShapes,
    ::testing::Values(
        ShapeCase{"ZeroBox",
                  [](GameObject* g) {
                      g->AddComponent<BoxCollider>()->SetSize({0, 1, 1});
                  },
                  "its size is zero or negative"},
        ShapeCase{"NegativeBox",
                  [](GameObject* g) {
                      g->AddComponent<BoxCollider>()->SetSize({1, -1, 1});
                  },
                  "its size is zero or negative"},
        ShapeCase{"NaNBox",
                  [](GameObject* g) {
                      g->AddComponent<BoxCollider>()->SetSize({kNaN, 1, 1});
                  },
                  "its size or centre is not a number"},
        ShapeCase{"ZeroScale",
                  [](GameObject* g) {
                      // The collider keeps its default size here; the zero scale on one axis alone
                      // makes the shape flat.
                      g->transform()->SetLocalScale({1, 0, 1});
                      g->AddComponent<BoxCollider>();
                  },
                  "its size is zero or negative"},
        ShapeCase{"ZeroSphere", [](GameObject* g) { g->AddComponent<SphereCollider>()->SetRadius(0); },
                  "its radius is zero or negative"},
        ShapeCase{"NegativeCapsule", [](GameObject* g) { g->AddComponent<CapsuleCollider>()->SetHeight(-1); },
                  "its height is negative"},
        ShapeCase{"NoMesh", [](GameObject* g) { g->AddComponent<MeshCollider>(); }, "it has no mesh"},
        ShapeCase{"EmptyMesh",
                  [](GameObject* g) { g->AddComponent<MeshCollider>()->SetSharedMesh(MakeMesh({}, {})); },
                  "it has no triangle with an area"},
        ShapeCase{"FlatTriangles",
                  [](GameObject* g) {
                      // The first triangle's corners lie on one line and the second uses a vertex
                      // twice, so neither has an area although the index list is not empty.
                      g->AddComponent<MeshCollider>()->SetSharedMesh(
                          MakeMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2, 0, 0, 1}));
                  },
                  "it has no triangle with an area"},
        ShapeCase{"CollinearHull",
                  [](GameObject* g) {
                      auto* m = g->AddComponent<MeshCollider>();
                      m->SetConvex(true);
                      // Three points on one diagonal: a hull is built from the vertices, and these
                      // enclose nothing.
                      m->SetSharedMesh(MakeMesh({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {}));
                  },
                  "its vertices do not span a surface"},
        ShapeCase{"TrianglesOnADynamicBody",
                  [](GameObject* g) {
                      // The body comes first, so the mesh is judged as part of a dynamic object.
                      // The triangle itself is sound, with an area of 0.5, so being non-convex is
                      // the only ground for refusal.
                      g->AddComponent<RigidBody>();
                      g->AddComponent<MeshCollider>()->SetSharedMesh(
                          MakeMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}));
                  },
                  "a mesh on a dynamic body must be convex"}),
    CaseName());

TEST_F(PhysicsTest, AMendedShapeJoinsTheWorld) {
    auto* go = GameObject::Create("Bad");
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({0, 1, 1});
    Steps(1);
    EXPECT_FALSE(box->isInWorld());
    box->SetSize({1, 1, 1});
    // Checked without another step: the corrected size puts the collider into the world at once,
    // and the raycast finds it there.
    EXPECT_TRUE(box->isInWorld());
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsTest, NaNPosesAndValuesAreRefusedWithTheObjectsName) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* bad = Box("Bad", {0, 0.5f, 0}, {1, 1, 1}, BodyKind::Dynamic);
    auto* good = Box("Good", {3, 2, 0}, {1, 1, 1}, BodyKind::Dynamic);
    Steps(10);
    // The settled pose, which every bad value below must leave in place.
    Vec3 kept = Body(bad)->position();
    bad->transform()->SetPosition({kNaN, 0, 0});
    Body(bad)->SetVelocity({kNaN, 0, 0});
    Body(bad)->AddForce({0, kNaN, 0});
    // Infinity is refused with the same message as NaN.
    Body(bad)->SetAngularVelocity({0, 0, std::numeric_limits<float>::infinity()});
    // One bad component rejects the whole vector; if the other two were applied, the body would
    // move to y 1 and z 1.
    Body(bad)->MovePosition({kNaN, 1, 1});
    Body(bad)->SetMass(0);
    // Zero and NaN are both turned down, so the mass is still 1 afterwards.
    Body(bad)->SetMass(kNaN);
    Steps(60);
    EXPECT_TRUE(log.Contains("RigidBody on 'Bad' has a position or rotation that is not a number"))
        << log.Dump();
    EXPECT_TRUE(log.Contains("RigidBody on 'Bad': the velocity is not a number"));
    EXPECT_TRUE(log.Contains("RigidBody on 'Bad': the force is not a number"));
    EXPECT_TRUE(log.Contains("RigidBody on 'Bad': the angular velocity is not a number"));
    EXPECT_TRUE(log.Contains("RigidBody on 'Bad': the position is not a number"));
    EXPECT_TRUE(log.Contains("RigidBody on 'Bad': a mass must be positive"));
    EXPECT_EQ(Body(bad)->mass(), 1.0f);
    EXPECT_TRUE(Vec3::Approx(Body(bad)->position(), kept, 0.02f));
    EXPECT_NEAR(Body(good)->position().y, 0.5f, 0.02f);  // the world is unharmed
    EXPECT_TRUE(std::isfinite(Body(bad)->velocity().x));
    // Mended, the transform moves the body again.
    bad->transform()->SetPosition({-3, 2, 0});
    Steps(60);
    // The body takes the new x and falls from y 2 to rest on the floor, so it is simulated
    // normally again.
    EXPECT_NEAR(Body(bad)->position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(Body(bad)->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, BadQueriesFindNothing) {
    // The floor lies in the path of the casts, so a miss comes from the bad argument and not from
    // an empty scene.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    EXPECT_FALSE(Physics::Raycast({kNaN, 5, 0}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, -3));
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0, {0, -1, 0}));
    EXPECT_FALSE(Physics::BoxCast({0, 5, 0}, {1, -1, 1}, {0, -1, 0}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, kNaN).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {0, 1, 1}).empty());
    // Unlike bad shapes and body values, bad queries are turned away without an error in the log.
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

}  // namespace
}  // namespace physics3d_test
