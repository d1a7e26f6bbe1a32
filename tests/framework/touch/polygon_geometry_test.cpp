// Polygon and rectangle geometry: convex containment (edges, tolerance, winding) directly and
// through the camera and placement projections, the separating-axis result, the crossing rule of
// ray casts, and push vectors.
#include "framework/touch/polygon_geometry.h"

#include <gtest/gtest.h>

#include "tests/framework/framework_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using KivButton::EPolygonPrimitive;
using KivButton::Polygon2D;

struct ContainCase {
    Vec2 point;
    float tolerance;
    bool inside;
};

class SquareContains : public ::testing::TestWithParam<ContainCase> {};

TEST_P(SquareContains, ClockwiseSquareHoldsTheStrictInsideAndTheToleratedEdge) {
    const ContainCase& c = GetParam();
    EXPECT_EQ(Polygon2D(EPolygonPrimitive::Square).ContainsAsConvex(c.point, c.tolerance), c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SquareContains,
    ::testing::Values(ContainCase{{0, 0}, 0, true}, ContainCase{{0.49f, -0.49f}, 0, true},
                      ContainCase{{0.5f, 0}, 0, false}, ContainCase{{-0.5f, 0.5f}, 0, false},
                      ContainCase{{0.5f, 0}, 0.01f, true}, ContainCase{{0.505f, 0}, 0.01f, true},
                      ContainCase{{0.52f, 0}, 0.01f, false}, ContainCase{{2, 0}, 0, false}));

TEST(PolygonGeometry, WindingDecidesTheInsideAndAnEmptyPolygonHoldsEverything) {
    Polygon2D ccw;
    ccw.vertices = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (Vec2 p : {Vec2(0, 0), Vec2(0.3f, 0.2f), Vec2(3, 3)}) EXPECT_FALSE(ccw.ContainsAsConvex(p, 0));
    EXPECT_TRUE(Polygon2D().ContainsAsConvex({100, -7}, 0));
}

TEST(PolygonGeometry, SeparatingAxesGiveTheTranslationFromBToA) {
    Polygon2D a(EPolygonPrimitive::Square);
    std::vector<Vec2> b;
    for (Vec2 v : a.vertices) b.push_back(v + Vec2(0.5f, 0));
    auto r = Polygon2D::PolygonCollision(a.vertices, b, {});
    EXPECT_TRUE(r.Intersect);
    EXPECT_TRUE(r.WillIntersect);
    EXPECT_NEAR(r.MinimumTranslationVector.x, -0.5f, 1e-5f);
    EXPECT_NEAR(r.MinimumTranslationVector.y, 0, 1e-5f);

    // Apart by 1 on x: no overlap now; a velocity of 1.5 towards B closes the gap, 0.5 does not.
    std::vector<Vec2> far;
    for (Vec2 v : a.vertices) far.push_back(v + Vec2(2, 0));
    auto apart = Polygon2D::PolygonCollision(a.vertices, far, {});
    EXPECT_FALSE(apart.Intersect);
    EXPECT_FALSE(apart.WillIntersect);
    EXPECT_EQ(apart.MinimumTranslationVector, Vec2());
    auto moving = Polygon2D::PolygonCollision(a.vertices, far, {1.5f, 0});
    EXPECT_FALSE(moving.Intersect);
    EXPECT_TRUE(moving.WillIntersect);
    EXPECT_FALSE(Polygon2D::PolygonCollision(a.vertices, far, {0.5f, 0}).WillIntersect);
    EXPECT_TRUE(a.Overlaps(b));
    EXPECT_FALSE(a.Overlaps(far));
}

TEST(PolygonGeometry, RaycastCountsCrossingsAndKeepsTheNearest) {
    Polygon2D square(EPolygonPrimitive::Square);
    float t;
    Vec2 hit, normal;
    // From outside through both sides: two crossings, the nearer at the left edge.
    ASSERT_TRUE(square.Raycast({{-2, 0}, {1, 0}}, t, hit, normal));
    EXPECT_NEAR(t, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.x, -0.5f, 1e-5f);
    EXPECT_NEAR(normal.x, 1, 1e-5f);  // the perpendicular of previous minus current vertex
    // From inside: one crossing, odd.
    EXPECT_FALSE(square.Raycast({{0, 0}, {1, 0}}, t));
    // Away from it: none.
    EXPECT_FALSE(square.Raycast({{-2, 0}, {-1, 0}}, t));
    // The perimeter cast answers any crossing, here the one in front of the inside start.
    ASSERT_TRUE(square.RaycastPerimeter({{0, 0}, {1, 0}}, t, hit, normal));
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    // Within a limit short of the first crossing nothing is kept.
    EXPECT_FALSE(square.RaycastPerimeter({{-2, 0}, {1, 0}}, t, hit, normal, 1.0f));
    // Parallel to an edge: no crossing with it.
    EXPECT_FALSE(Polygon2D::RayIntersectsSegment({{0, 2}, {1, 0}}, {-1, 1}, {1, 1}, t));
    EXPECT_EQ(t, KivButton::kFloatMax);
}

TEST(PolygonGeometry, PushVectorsBringPointsInside) {
    Polygon2D square(EPolygonPrimitive::Square);
    Vec2 push = square.ComputePushVectorToKeepInsideBounds({{0.8f, 0}, {-0.6f, -1.0f}, {0.2f, 0.7f}});
    EXPECT_NEAR(push.x, -0.3f, 1e-5f);
    EXPECT_NEAR(push.y, 0.5f, 1e-5f);
    Vec2 grown = square.ComputePushVectorToKeepInsideBounds({{0.8f, 0}}, 0.1f);
    EXPECT_NEAR(grown.x, -0.2f, 1e-5f);
    // Along a direction: from (-2, 0) moving right it enters after 1.5.
    EXPECT_NEAR(square.ComputePushDistanceAlongADirectionToGetInsidePolygon({1, 0}, {-2, 0}), 1.5f, 1e-5f);
    EXPECT_EQ(square.ComputePushDistanceAlongADirectionToGetInsidePolygon({1, 0}, {0, 0}), 0);
    Vec2 v;
    EXPECT_NEAR(square.DistancePointToPolygon({2, 0}, v), 1.5f, 1e-5f);
    EXPECT_NEAR(v.x, -1.5f, 1e-5f);
    EXPECT_EQ(square.DistancePointToPolygon({0.1f, 0.1f}), 0);
}

TEST(PolygonGeometry, RectangleIncludesLeftAndBottomEdgesOnly) {
    KivButton::Rectangle r(1, 1, 2, 2);  // [0, 2) x [0, 2)
    EXPECT_TRUE(r.Contains(Vec2(0, 0)));
    EXPECT_TRUE(r.Contains(Vec2(0, 1.99f)));
    EXPECT_FALSE(r.Contains(Vec2(2, 1)));
    EXPECT_FALSE(r.Contains(Vec2(1, 2)));
    auto vs = r.GetLocalVertices();
    EXPECT_EQ(vs[0], Vec3(0, 0, 0));
    EXPECT_EQ(vs[2], Vec3(2, 2, 0));
}

// Placed shapes seen through a perspective camera and an orthographic one.
class PlacedGeometry : public framework_tests::FrameworkTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = GetParam();
        placement = engine::GameObject::Create("Placement")->transform();
        placement->SetPosition({1, 0.5f, 2});
        placement->SetEulerAngles({0, 30, 15});
        placement->SetLocalScale({2, 1.5f, 1});
    }
    Vec2 ScreenOfLocal(Vec2 local) const {
        return camera->WorldToScreenPoint(placement->TransformPoint(Vec3(local))).xy();
    }

    engine::Camera* camera = nullptr;
    engine::Transform* placement = nullptr;
};

TEST_P(PlacedGeometry, ScreenAndWorldPointsProjectOntoThePlane) {
    KivButton::Polygon2DWithTransform polygon(EPolygonPrimitive::Square);
    polygon.polygonXYPlaneTransform = placement;
    KivButton::Rectangle rect;  // the unit square too
    struct Case {
        Vec2 local;
        bool inside;
    };
    for (const Case& c : {Case{{0, 0}, true}, Case{{0.45f, 0.4f}, true}, Case{{-0.45f, -0.45f}, true},
                          Case{{0.55f, 0}, false}, Case{{0, -0.6f}, false}, Case{{3, 3}, false}}) {
        Vec2 screen = ScreenOfLocal(c.local);
        EXPECT_EQ(polygon.ContainsAsConvex(screen, *camera), c.inside) << c.local.x << "," << c.local.y;
        EXPECT_EQ(rect.Contains(*placement, *camera, screen), c.inside) << c.local.x << "," << c.local.y;
        // A world point off the plane, on the camera's line of sight: the camera form finds it,
        // the plain form sees it where it lies.
        Vec3 onPlane = placement->TransformPoint(Vec3(c.local));
        Vec3 towardsCamera = onPlane + (camera->transform()->position() - onPlane).Normalized() * 3.0f;
        if (camera->orthographic) towardsCamera = onPlane + Vec3(0, 0, -3);
        EXPECT_EQ(polygon.ContainsWorldPointAsConvex(towardsCamera, camera), c.inside);
        EXPECT_EQ(polygon.ContainsWorldPointAsConvex(onPlane, nullptr), c.inside);
    }
}

TEST_P(PlacedGeometry, APlaneBehindTheCameraIsMissed) {
    KivButton::Rectangle rect;
    placement->SetPosition({0, 0, -20});  // behind the camera
    placement->SetRotation(engine::Quat::Identity());
    Vec3 hit;
    EXPECT_FALSE(rect.Project(*placement, *camera, {540, 960}, hit));
    placement->SetPosition({0, 0, 5});
    EXPECT_TRUE(rect.Project(*placement, *camera, {540, 960}, hit));
    EXPECT_NEAR(hit.z, 5, 1e-4f);
}

TEST_P(PlacedGeometry, PerimeterCastsTravelThroughTheReferential) {
    KivButton::Polygon2DWithTransform polygon(EPolygonPrimitive::Square);
    polygon.polygonXYPlaneTransform = placement;
    engine::Transform* referential = engine::GameObject::Create("Referential")->transform();
    referential->SetPosition({-3, 2, 0});
    // From the placement's centre, given in the referential's space, along its local +x.
    const Vec3 from = referential->InverseTransformPoint(placement->position());
    const Vec3 along = referential->InverseTransformVector(placement->TransformVector({1, 0, 0}));
    Vec3 hit;
    ASSERT_TRUE(polygon.RaycastPerimeter(engine::Ray(from, along), referential, hit));
    EXPECT_TRUE(
        Vec3::Approx(referential->TransformPoint(hit), placement->TransformPoint({0.5f, 0, 0}), 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Cameras, PlacedGeometry, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Orthographic" : "Perspective";
                         });

}  // namespace
