// Bezier curves on a three-point fixture with handles: samples and joints, the ends of GetPoint,
// tangents, walking past the end, the limits made safe, the refresh outside play, placement by
// percent and spacing, the edge collider and the height surface's rows, triangles and colours.
#include "framework/curves/bezier.h"

#include <gtest/gtest.h>

#include "tests/framework/framework_fixture.h"

namespace {

using engine::Vec3;
using namespace KivCurves;

// The helpers share one curve: MakeCurve sets the pointer and Chords reads it, so MakeCurve has to
// come first. A second MakeCurve builds a new object and leaves the old one in the scene.
class CurveTest : public framework_tests::FrameworkTest {
  protected:
    // Points (0,0) (1,1) (2,0) with handles 0.3 to either side along x.
    BezierCurve* MakeCurve(const std::vector<Vec3>& positions = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
                           bool handles = true) {
        engine::GameObject* root = engine::GameObject::Create("Curve");
        curve = root->AddComponent<BezierCurve>();
        for (const Vec3& p : positions) {
            engine::GameObject* go = engine::GameObject::Create("P");
            // Parented without keeping the world position, then placed locally, so the points move
            // with the curve object.
            go->transform()->SetParent(root->transform(), false);
            go->transform()->SetLocalPosition(p);
            auto* point = go->AddComponent<BezierPoint>();
            if (handles) {
                point->leftTangent = Handle(go, {-0.3f, 0, 0});
                point->rightTangent = Handle(go, {0.3f, 0, 0});
            }
            curve->points.emplace_back(point);
        }
        return curve;
    }
    // The offset is in the point's own space and the handle is its child, so it follows the point.
    // The middle point at (1,1,0) gets handles at (0.7,1,0) and (1.3,1,0).
    static BezierTangentPoint* Handle(engine::GameObject* parent, Vec3 offset) {
        engine::GameObject* go = engine::GameObject::Create("H");
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(offset);
        return go->AddComponent<BezierTangentPoint>();
    }
    // The chords of `step` walked from a to b, as GetPointAlongTheCurve measures them.
    float Chords(float a, float b, float step) const {
        float length = 0;
        Vec3 p = curve->GetPoint(a);
        // The small slack keeps rounding in the running sum from dropping the last chord. A
        // remainder shorter than one step is not measured.
        for (float x = a + step; x <= b + 1e-6f; x += step) {
            Vec3 q = curve->GetPoint(x);
            length += (q - p).Magnitude();
            p = q;
        }
        return length;
    }

    BezierCurve* curve = nullptr;
};

TEST_F(CurveTest, SamplesRepeatTheJointsAndTheEndsAreThePoints) {
    MakeCurve();
    std::vector<Vec3> v = curve->ComputeVertices();
    // Three points make two segments of ten samples each. Both segments include their ends, so the
    // joint appears twice, at 9 and 10.
    ASSERT_EQ(v.size(), 20u);
    EXPECT_EQ(v[0], Vec3(0, 0, 0));
    EXPECT_TRUE(Vec3::Approx(v[9], Vec3(1, 1, 0)));
    EXPECT_EQ(v[9], v[10]);
    EXPECT_TRUE(Vec3::Approx(v[19], Vec3(2, 0, 0)));
    EXPECT_EQ(curve->ComputeTangents().size(), 20u);

    EXPECT_EQ(curve->GetPoint(1), Vec3(2, 0, 0));
    // Positions past 1 are held at the end of the curve.
    EXPECT_EQ(curve->GetPoint(3), Vec3(2, 0, 0));
    // Each segment takes an equal share of the range, so 0.5 is the joint between the two.
    EXPECT_TRUE(Vec3::Approx(curve->GetPoint(0.5f), Vec3(1, 1, 0)));
    EXPECT_EQ(curve->GetPoint(0), Vec3(0, 0, 0));
    // At 1 the tangent is the last segment's end: 3 (p3 - p2) = 3 * the handle's 0.3.
    Vec3 t = curve->GetTangent(1);
    // The last segment's four control points: the middle point, its right handle, the last point's
    // left handle and the last point.
    EXPECT_TRUE(Vec3::Approx(
        t, BezierCurveUtility::EvaluateBezierTangent(1, {1, 1, 0}, {1.3f, 1, 0}, {1.7f, 0, 0}, {2, 0, 0})));
    EXPECT_TRUE(Vec3::Approx(t, Vec3(0.9f, 0, 0)));
    // The chord sum grows towards the true length.
    EXPECT_LT(curve->GetCurveLengthApproximation(3), curve->GetCurveLengthApproximation(50));
    // Three samples lie at 0, 0.5 and 1, which are the points themselves. The two chords between
    // them measure the square root of 2 each.
    EXPECT_NEAR(curve->GetCurveLengthApproximation(3), 2 * std::sqrt(2.0f), 1e-5f);
}

TEST_F(CurveTest, WalkingPastTheEndStopsAtItAndNonPositiveStepsStayPut) {
    MakeCurve();
    float end = -1;
    // The curve is only about three units long, so a walk of 100 runs out and reports exactly 1 as
    // the position reached.
    EXPECT_EQ(curve->GetPointAlongTheCurve(0.9f, 100, end, 0.01f), Vec3(2, 0, 0));
    EXPECT_EQ(end, 1);
    Vec3 at = curve->GetPointAlongTheCurve(0.2f, 0, end, 0.01f);
    EXPECT_EQ(end, 0.2f);
    EXPECT_EQ(at, curve->GetPoint(0.2f));
    // NaN is in the list because every ordered comparison with it is false, so a test for step <=
    // 0 alone would let it through.
    for (float step : {0.0f, -0.1f, std::nanf("")}) {
        at = curve->GetPointAlongTheCurve(0.2f, 1, end, step);
        EXPECT_EQ(end, 0.2f);
    }
    // A vanishing step is walked in bounded steps.
    curve->GetPointAlongTheCurve(0, 100, end, 1e-30f);
    EXPECT_EQ(end, 1);
}

TEST_F(CurveTest, FewPointsMissingHandlesAndMissingPointsAreSafe) {
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->transform()->SetPosition({5, 6, 7});
    auto* empty = lone->AddComponent<BezierCurve>();
    // Without points, GetPoint, GetTangent and the walk all answer with the curve object's own
    // position, and there are no samples.
    EXPECT_EQ(empty->GetPoint(0.5f), Vec3(5, 6, 7));
    EXPECT_EQ(empty->GetTangent(0.5f), Vec3(5, 6, 7));
    EXPECT_TRUE(empty->ComputeVertices().empty());
    float end;
    EXPECT_EQ(empty->GetPointAlongTheCurve(0, 1, end, 0.1f), Vec3(5, 6, 7));

    // A single point is the whole curve: the same position everywhere, a zero tangent, and no
    // samples, since there is no segment.
    MakeCurve({{1, 2, 0}});
    EXPECT_EQ(curve->GetPoint(0.3f), Vec3(1, 2, 0));
    EXPECT_EQ(curve->GetTangent(0.3f), Vec3::Zero());
    EXPECT_TRUE(curve->ComputeVertices().empty());

    // No handles: zero offsets, a straight line between the points.
    MakeCurve({{0, 0, 0}, {2, 0, 0}}, false);
    // The control points along x are 0, 0, 2, 2, so the middle is (3 * 2 + 2) / 8 = 1.
    EXPECT_TRUE(Vec3::Approx(curve->GetPoint(0.5f), Vec3(1, 0, 0)));
    EXPECT_TRUE(Vec3::Approx(curve->GetPoint(-4), Vec3(0, 0, 0)));  // clamped into the curve
    // A point that is gone counts as the origin.
    curve->points.emplace_back(nullptr);
    EXPECT_EQ(curve->ComputeControlPoints().size(), 3u);
    EXPECT_EQ(curve->ComputeVertices().size(), 20u);
    // The missing third point adds a segment from (2,0,0) back to the origin. 0.75 is halfway
    // along it, at x = 1.
    EXPECT_TRUE(Vec3::Approx(curve->GetPoint(0.75f), Vec3(1, 0, 0)));
    // One sample per segment leaves no interval to divide by, yet each of the two segments still
    // gives its one.
    curve->verticesBySegment = 1;
    EXPECT_EQ(curve->ComputeVertices().size(), 2u);
    curve->verticesBySegment = 0;
    EXPECT_TRUE(curve->ComputeVertices().empty());
    // A single sample has no chord to measure.
    EXPECT_EQ(curve->GetCurveLengthApproximation(1), 0);
}

TEST_F(CurveTest, PointsAreRefreshedAndNamedOnlyOutsidePlay) {
    MakeCurve();
    curve->autoName = true;
    engine::Transform* third = curve->transform()->GetChild(2);
    // Switched off so that the refresh has a child to leave out.
    third->gameObject()->SetActive(false);
    curve->points.clear();
    Frames(1);  // in play: the stored list stays
    EXPECT_TRUE(curve->points.empty());
    // Leaves play. The next frame rebuilds the list from the active children and numbers their
    // names from 1, while the inactive third one stays out and keeps its name.
    engine::Application::SetFlags(true, false, false);
    Frames(1);
    ASSERT_EQ(curve->points.size(), 2u);
    EXPECT_EQ(curve->points[0]->gameObject()->name(), "1");
    EXPECT_EQ(curve->points[1]->gameObject()->name(), "2");
    EXPECT_EQ(third->gameObject()->name(), "P");
}

TEST_F(CurveTest, PlacementByPercentAndBySpacing) {
    MakeCurve();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // Stays inactive, so the objects are placed by the explicit Refresh calls.
    holder->SetActive(false);
    auto* place = holder->AddComponent<BezierCurve_PlaceTransforms>();
    place->bezierCurve = curve;
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("T")->transform()->SetParent(holder->transform(), false);
    place->Refresh();
    // Child i of n sits at i / (n - 1): 0, 1/2 and 2/2 for three children.
    EXPECT_EQ(place->percents, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_TRUE(Vec3::Approx(holder->transform()->GetChild(1)->position(), Vec3(1, 1, 0)));
    // An index beyond the stored percents gives 0.
    EXPECT_EQ(place->GetPercent(7), 0);

    // Brings the children to eight, more than a curve of about three units can hold at a spacing
    // of 1, so the last ones must pile up at the end.
    for (int i = 0; i < 5; ++i)
        engine::GameObject::Create("T")->transform()->SetParent(holder->transform(), false);
    place->placementMode = BezierCurve_PlaceTransforms::EPlacementMode::Spacing;
    place->Refresh();
    ASSERT_EQ(place->percents.size(), 8u);
    EXPECT_EQ(place->percents[0], 0);
    const float maxChord = 0.04f;  // 0.01 of a curve about 3 units long, with margin
    for (size_t j = 1; j < place->percents.size(); ++j) {
        const float a = place->percents[j - 1], b = place->percents[j];
        // Once one object has reached the end, every later one has to sit on it.
        if (a == 1) {
            EXPECT_EQ(b, 1);
            EXPECT_EQ(holder->transform()->GetChild(static_cast<int>(j))->position(), Vec3(2, 0, 0));
            continue;
        }
        // The last stretch may be shorter than the spacing, so its length proves nothing.
        if (b == 1) continue;  // ran off the end
        const float along = Chords(a, b, 0.01f);
        // The walk stops at the first step that reaches the spacing, so it never falls short,
        // apart from rounding in the sum, and overshoots by less than one chord.
        EXPECT_GE(along, 1 - 1e-4f) << j;
        EXPECT_LT(along, 1 + maxChord) << j;
    }
    EXPECT_EQ(place->percents.back(), 1);

    // A single object sits at percent 0.
    while (holder->transform()->childCount() > 1)
        engine::DestroyImmediate(holder->transform()->GetChild(1)->gameObject());
    // With one child, i / (n - 1) would divide by zero.
    place->placementMode = BezierCurve_PlaceTransforms::EPlacementMode::Percent;
    place->Refresh();
    EXPECT_EQ(place->percents, std::vector<float>{0});
}

TEST_F(CurveTest, TheEdgeColliderIsSetAtWakeAndFollowsOnlyOutsidePlay) {
    MakeCurve();
    engine::GameObject* go = curve->gameObject();
    // Inactive while it is assembled, so the collider's points are first set when the object wakes
    // in its final position.
    go->SetActive(false);
    // Moves the curve as a whole: its last point is now at x = 3 in the world, while the collider
    // must still hold 2.
    go->transform()->SetPosition({1, 0, 0});
    auto* edge = go->AddComponent<engine::EdgeCollider2D>();
    go->AddComponent<BezierCurve_2DCollider>();
    go->SetActive(true);
    ASSERT_EQ(edge->pointCount(), 20);
    EXPECT_TRUE(engine::Vec2::Approx(edge->points()[19], {2, 0}));  // in the collider's own space
    curve->transform()->GetChild(2)->SetLocalPosition({4, 0, 0});
    Frames(1);
    // Still in play, so the moved point is not followed yet.
    EXPECT_TRUE(engine::Vec2::Approx(edge->points()[19], {2, 0}));
    engine::Application::SetFlags(true, false, false);
    Frames(1);
    EXPECT_TRUE(engine::Vec2::Approx(edge->points()[19], {4, 0}));
}

TEST_F(CurveTest, HeightSurfaceRowsTrianglesAndColours) {
    MakeCurve();
    curve->verticesBySegment = 3;  // n = 6 curve vertices
    engine::GameObject* go = engine::GameObject::Create("Surface");
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>();
    auto* surface = go->AddComponent<BezierCurve_2DMesh_HeightSurface>();
    surface->bezierCurve = curve;
    surface->bottomHeight = -1;
    surface->vertexColorMode = BezierCurve_2DMesh_HeightSurface::EVertexColorMode::Gradient;
    surface->topColor = engine::Color::Green();
    go->SetActive(true);

    std::shared_ptr<engine::Mesh> mesh = go->GetComponent<engine::MeshFilter>()->sharedMesh;
    ASSERT_EQ(mesh, surface->mesh);
    // The name comes from the curve's object, "Curve", and not from "Surface".
    EXPECT_EQ(mesh->name, "Curve_HeightSurface");
    const int n = 6;
    // Two rows of n: the curve's vertices first, then the bottom row, so vertex n + i lies below
    // vertex i.
    ASSERT_EQ(mesh->vertexCount(), 2 * n);
    const std::vector<Vec3> curveVertices = curve->ComputeVertices();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(mesh->vertices()[i], curveVertices[i]);
        EXPECT_EQ(mesh->vertices()[n + i], Vec3(curveVertices[i].x, -1, 0));
        EXPECT_EQ(mesh->colors32()[i], engine::Color32(engine::Color::Green()));
        // No bottom colour was set, so the gradient ends in its default.
        EXPECT_EQ(mesh->colors32()[n + i], engine::Color32(engine::Color::Black()));
    }
    std::vector<int> tris = mesh->triangles();
    // Five quads between six columns, at two triangles each: 30 indices. The first quad joins 0
    // and 1 on the curve with 6 and 7 below them.
    ASSERT_EQ(tris.size(), 6u * (n - 1));
    EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 6), (std::vector<int>{0, 1, 6, 6, 1, 7}));
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());

    // Skin below the curve, flipped, uniform colour; rebuilt in the next frame of play.
    surface->skinThickness = -0.5f;
    surface->flip = true;
    surface->vertexColorMode = BezierCurve_2DMesh_HeightSurface::EVertexColorMode::Uniform;
    surface->uniformColor = engine::Color::Blue();
    Frames(1);
    // The skin puts a middle row between the curve and the bottom, making 18 vertices. The mesh
    // fetched earlier is checked again, so the rebuild has to happen in that same object.
    ASSERT_EQ(mesh->vertexCount(), 3 * n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(mesh->vertices()[i], curveVertices[i]);
        EXPECT_TRUE(Vec3::Approx(mesh->vertices()[n + i], curveVertices[i] - Vec3(0, 0.5f, 0)));
        EXPECT_EQ(mesh->vertices()[2 * n + i].y, -1);
        EXPECT_EQ(mesh->colors32()[2 * n + i], engine::Color32(engine::Color::Blue()));
    }
    tris = mesh->triangles();
    // Two bands of five quads make 60 indices. Flipping swaps the last two corners of each
    // triangle, so (0, 1, 6) becomes (0, 6, 1).
    ASSERT_EQ(tris.size(), 12u * (n - 1));
    EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 6), (std::vector<int>{0, 6, 1, 6, 7, 1}));
    // The lower band of the first quad follows its upper band directly: the order goes quad by
    // quad, not band by band.
    EXPECT_EQ(std::vector<int>(tris.begin() + 6, tris.begin() + 12), (std::vector<int>{6, 12, 7, 12, 13, 7}));

    // A curve too short for a segment: an empty mesh.
    curve->points.resize(1);
    // The old vertices and triangles have to go as well, rather than stay from the last good
    // build.
    Frames(1);
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_TRUE(mesh->triangles().empty());
}

}  // namespace
