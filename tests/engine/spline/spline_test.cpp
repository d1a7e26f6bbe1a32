// Paths: sampling, lengths, travel by distance and projection, linear and curved.
#include "engine/spline/spline.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

using engine::Quat;
using engine::Spline;
using engine::SplineMode;
using engine::Vec3;

class SplineTest : public testing_support::EngineTest {
  protected:
    // Builds a path on a new object. The returned pointer belongs to that object, so tests use it
    // without deleting it.
    Spline* Make(std::vector<Vec3> points, SplineMode mode) {
        auto* go = engine::GameObject::Create("Path");
        auto* s = go->AddComponent<Spline>();
        s->SetMode(mode);
        s->SetPoints(std::move(points));
        return s;
    }
    // An L-shaped path: 4 forward, then 3 to the right.
    const std::vector<Vec3> corner{{0, 0, 0}, {0, 0, 4}, {3, 0, 4}};
};

TEST_F(SplineTest, LinearSamplesFollowTheirSegmentExactly) {
    auto* s = Make(corner, SplineMode::Linear);
    // The object's transform does not move the points.
    s->transform()->SetPosition({10, 10, 10});
    // Percent is divided evenly between segments, not by length. So 0.25 is halfway along the
    // first segment (z = 2 of 4) and 0.75 halfway along the second (x = 1.5 of 3). At the corner
    // the direction is already that of the next segment, at the end it stays that of the last one,
    // and a percent below 0 is treated as 0.
    struct Case {
        double percent;
        Vec3 position, direction;
    } cases[] = {
        {0.0, {0, 0, 0}, {0, 0, 1}},     {0.25, {0, 0, 2}, {0, 0, 1}}, {0.5, {0, 0, 4}, {1, 0, 0}},
        {0.75, {1.5f, 0, 4}, {1, 0, 0}}, {1.0, {3, 0, 4}, {1, 0, 0}},  {-1.0, {0, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const auto sample = s->Evaluate(c.percent);
        EXPECT_TRUE(Vec3::Approx(sample.position, c.position)) << c.percent;
        EXPECT_EQ(sample.direction, c.direction) << c.percent;
    }
    EXPECT_FLOAT_EQ(s->CalculateLength(), 7.0f);
    // The whole first segment plus half of the second: 4 + 1.5 = 5.5. Travel below is the inverse
    // and turns 5.5 back into 0.75.
    EXPECT_FLOAT_EQ(s->CalculateLength(0.0, 0.75), 5.5f);
    EXPECT_NEAR(s->Travel(5.5f), 0.75, 1e-6);
    // Distances outside the path stop at its ends, so the result stays between 0 and 1.
    EXPECT_EQ(s->Travel(-1.0f), 0.0);
    EXPECT_EQ(s->Travel(7.0f), 1.0);
    EXPECT_EQ(s->Travel(100.0f), 1.0);
    // The nearest point is the end of the path, (3, 0, 4). The next query is nearest to (0, 0, 2),
    // halfway along the first segment, hence 0.25.
    EXPECT_NEAR(s->Project({5, 0, 5}), 1.0, 1e-6);
    EXPECT_NEAR(s->Project({-2, 3, 2}), 0.25, 1e-6);
}

TEST_F(SplineTest, CurvedPathPassesThroughItsPointsAndMeasuresItsArc) {
    auto* s = Make(corner, SplineMode::Curved);
    EXPECT_TRUE(Vec3::Approx(s->EvaluatePosition(0.0), corner[0]));
    EXPECT_TRUE(Vec3::Approx(s->EvaluatePosition(0.5), corner[1]));
    EXPECT_TRUE(Vec3::Approx(s->EvaluatePosition(1.0), corner[2]));
    // The arc matches a fine walk along the curve.
    const float length = s->CalculateLength();
    // Adds up 10000 short chords as an independent measure of the arc. The tolerance is relative,
    // a thousandth of the walked length.
    float walked = 0.0f;
    for (int i = 1; i <= 10000; ++i)
        walked += Vec3::Distance(s->EvaluatePosition((i - 1) / 10000.0), s->EvaluatePosition(i / 10000.0));
    EXPECT_NEAR(length, walked, 1e-3f * walked);
    EXPECT_NEAR(s->Evaluate(0.5).direction.Magnitude(), 1.0f, 1e-5f);
    // Travelling the full length ends on the last point; halves add up.
    EXPECT_EQ(s->Travel(length), 1.0);
    // Half the length need not be at percent 0.5 on a curve, so the check measures back from the
    // percent that Travel returns.
    const double mid = s->Travel(length * 0.5f);
    EXPECT_NEAR(s->CalculateLength(0.0, mid), length * 0.5f, 1e-3f);
    // A point on the curve projects back onto its own percent.
    for (double p : {0.1, 0.37, 0.5, 0.83}) EXPECT_NEAR(s->Project(s->EvaluatePosition(p)), p, 1e-3) << p;
}

TEST_F(SplineTest, TurnedMovedOrLiftedPointsKeepTheirDistances) {
    for (SplineMode mode : {SplineMode::Linear, SplineMode::Curved}) {
        auto* s = Make(corner, mode);
        // Lengths and projection are taken before the points change and serve as the expected
        // values afterwards.
        const float length = s->CalculateLength();
        const float part = s->CalculateLength(0.0, 0.4);
        const double projected = s->Project({1, 0, 4.5f});
        const Quat turn = Quat::AngleAxis(90, Vec3::Up());
        std::vector<Vec3> moved;
        for (Vec3 p : s->GetPoints()) moved.push_back(turn * p + Vec3(5, 0, -2));
        s->SetPoints(moved);
        // The turn and shift replace all points at once, while the lift changes them one by one.
        // Both ways of editing must leave later lengths and projections correct.
        for (int i = 0; i < s->pointCount(); ++i) s->SetPoint(i, s->GetPoint(i) + Vec3(0, 1.5f, 0));
        EXPECT_NEAR(s->CalculateLength(), length, 1e-4f);
        EXPECT_NEAR(s->CalculateLength(0.0, 0.4), part, 1e-4f);
        // The query point goes through the same turn, shift and lift as the path, so its percent
        // must not change.
        EXPECT_NEAR(s->Project(turn * Vec3(1, 0, 4.5f) + Vec3(5, 1.5f, -2)), projected, 1e-4);
    }
}

TEST_F(SplineTest, DegeneratePathsAnswerWithoutFailing) {
    // With no points there is nothing to measure, so length, travel and projection all answer 0.
    auto* s = Make({}, SplineMode::Curved);
    EXPECT_EQ(s->CalculateLength(), 0.0f);
    EXPECT_EQ(s->Travel(3.0f), 0.0);
    EXPECT_EQ(s->Project({1, 2, 3}), 0.0);
    s->SetPoints({{1, 2, 3}});
    // A single point is the answer at any percent. It has no direction of its own, so forward is
    // used.
    EXPECT_EQ(s->EvaluatePosition(0.7), Vec3(1, 2, 3));
    EXPECT_EQ(s->Evaluate(0.7).direction, Vec3::Forward());
}

}  // namespace
