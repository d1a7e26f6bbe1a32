/*
 * Checks the splitting of 2D outlines into small convex pieces by Decompose and into triangles by
 * Triangulate. Valid outlines must come back as pieces whose signed areas add up to the outline's
 * area, which catches lost parts and wrong winding together. Outlines that cannot be used must
 * give the matching Result and leave the output empty. The helpers above the tests sum areas,
 * check each piece's shape and build the ring-shaped bands used as hard input.
 */
#include "engine/physics2d/outline2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::outline2d {
namespace {

// Sums signed areas without taking absolute values, so a clockwise piece would lower the total and
// fail the comparison with a positive area.
float Area(const std::vector<std::vector<Vec2>>& pieces) {
    float a = 0;
    for (const auto& p : pieces) a += SignedArea(p);
    return a;
}

// An ASSERT in here ends only this helper; the calling test carries on with its area check.
void ExpectConvexAndSmall(const std::vector<std::vector<Vec2>>& pieces, const Options& o) {
    for (const auto& p : pieces) {
        ASSERT_GE(p.size(), 3u);
        ASSERT_LE(static_cast<int>(p.size()), o.maxVertices);
        EXPECT_TRUE(IsBuildableConvex(p, o));
        for (size_t i = 0; i < p.size(); ++i) {
            Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
            // The cross product of two successive edges is positive for a left turn. For (0,0),
            // (1,0), (1,1) it is 1 * 1 - 0 * 0 = 1. The small negative bound lets nearly straight
            // corners pass despite rounding.
            float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            EXPECT_GE(cross, -1e-5f);
        }
    }
}

// The band a rim-spike collider makes: an outer arc, then the inner arc back. A full ring closes
// onto its own start, so the outline touches itself along one seam.
std::vector<Vec2> RimBand(int partitions, float minRange, float maxRange, float r, float t, float c) {
    std::vector<Vec2> outer, inner;
    std::vector<int> taken;
    // The loop includes i == partitions, whose angle is a full turn, so a complete ring ends on
    // its starting point.
    for (int i = 0; i <= partitions; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(partitions);
        float fp = static_cast<float>(i - 1) / static_cast<float>(partitions);
        // A sample is kept if the segment starting or ending at it is in range, so the last
        // segment keeps its end point. With 32 partitions and 0.2 to 0.7, samples 7 to 22 pass by
        // the first test and 23 by the second: 17 in all.
        bool in = (f >= minRange && f < maxRange) || (i > 0 && fp >= minRange && fp < maxRange);
        if (!in) continue;
        float th = f * 2.0f * 3.14159265f;
        // Sine for x and cosine for y start at the top and run clockwise, so the band's signed
        // area is negative and callers take its absolute value.
        outer.push_back(Vec2(std::sin(th), std::cos(th)) * (r + t / 2));
        taken.push_back(i);
    }
    // The inner arc must run backwards; in the same direction as the outer one, the outline would
    // cross itself.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        float th = static_cast<float>(*it) / static_cast<float>(partitions) * 2.0f * 3.14159265f;
        inner.push_back(Vec2(std::sin(th), std::cos(th)) * (r + t / 2 - c));
    }
    outer.insert(outer.end(), inner.begin(), inner.end());
    return outer;
}

TEST(Outline2D, ConvexAndConcaveOutlinesKeepTheirArea) {
    Options o;
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        // Zero means that no area is given and the outline's own signed area is used instead, as
        // for the star.
        float area;
    };
    // The cup's area is its 6 by 1 base plus two prongs of 1 by 2, which makes 10.
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.5f},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4.0f},
        {"collinear and repeated", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, 4.0f},
        {"12-point cup",
         {{-3, 0},
          {0, 0},
          {3, 0},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {-1, 1},
          {-2, 1},
          {-2, 3},
          {-3, 3},
          {-3, 1.5f}},
         6 * 1 + 2 * 2},
        {"star",
         {{0, 3},
          {1, 1},
          {3, 1},
          {1.5f, -0.5f},
          {2, -3},
          {0, -1.5f},
          {-2, -3},
          {-1.5f, -0.5f},
          {-3, 1},
          {-1, 1}},
         0},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        ASSERT_EQ(Decompose(c.points, o, pieces), Result::Ok) << c.name;
        ExpectConvexAndSmall(pieces, o);
        float expected = c.area > 0 ? c.area : std::fabs(SignedArea(c.points));
        EXPECT_NEAR(Area(pieces), expected, 1e-3f) << c.name;
    }
}

TEST(Outline2D, LongAndSelfTouchingBands) {
    Options o;
    // A full ring of 33 + 33 points and a partial arc; both keep the band's area.
    for (auto [minR, maxR] : {std::pair{0.0f, 1.0f}, std::pair{0.2f, 0.7f}}) {
        std::vector<Vec2> band = RimBand(32, minR, maxR, 1.0f, 0.8f, 0.2f);
        std::vector<std::vector<Vec2>> pieces;
        ASSERT_EQ(Decompose(band, o, pieces), Result::Ok) << band.size();
        ExpectConvexAndSmall(pieces, o);
        EXPECT_NEAR(Area(pieces), std::fabs(SignedArea(band)), 1e-3f);
        // Keeps the comparison above from passing on a band that has collapsed to almost nothing.
        EXPECT_GT(Area(pieces), 0.1f);
    }
    // Samples 0 to 32 are 33 points on each arc, so 66 together.
    EXPECT_EQ(RimBand(32, 0, 1, 1, 0.8f, 0.2f).size(), 66u);

    // Many vertices: a 400-point circle splits into pieces of at most eight corners.
    std::vector<Vec2> circle;
    // Stops before 400, so unlike the ring above the circle does not repeat its first point.
    for (int i = 0; i < 400; ++i) {
        float a = static_cast<float>(i) / 400.0f * 6.2831853f;
        circle.emplace_back(10 * std::cos(a), 10 * std::sin(a));
    }
    std::vector<std::vector<Vec2>> pieces;
    ASSERT_EQ(Decompose(circle, o, pieces), Result::Ok);
    ExpectConvexAndSmall(pieces, o);
    EXPECT_NEAR(Area(pieces), std::fabs(SignedArea(circle)), 0.01f);
}

TEST(Outline2D, DegenerateOutlinesAreRefused) {
    Options o;
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        Result result;
    };
    // Points that nearly coincide are counted as one, so 1 and 1.0001 do not make a third corner.
    // The line has four distinct points and therefore fails on area, not on their number.
    const Case cases[] = {
        {"empty", {}, Result::Empty},
        {"two points", {{0, 0}, {1, 1}}, Result::TooFewPoints},
        {"three of one point", {{1, 1}, {1, 1}, {1.0001f, 1}}, Result::TooFewPoints},
        {"a line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, Result::ZeroArea},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, Result::SelfCrossing},
        {"crossing star", {{0, 3}, {1, -2}, {-2, 1}, {2, 1}, {-1, -2}}, Result::SelfCrossing},
        {"not a number", {{0, 0}, {1, 0}, {std::nanf(""), 1}}, Result::Failed},
    };
    for (const Case& c : cases) {
        // Starts with a leftover piece, so the empty check below proves that a refused outline
        // clears the output.
        std::vector<std::vector<Vec2>> pieces{{{0, 0}}};
        EXPECT_EQ(Decompose(c.points, o, pieces), c.result) << c.name;
        EXPECT_TRUE(pieces.empty()) << c.name;
    }
}

// The triangulator game meshes use: indices into the caller's own points, every triangle
// counter-clockwise, the area of the outline covered whichever way it winds.
TEST(Outline2D, TriangulatesConcaveOutlinesIntoTheirOwnPoints) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        float area;
    };
    // The L is 2 by 1 plus 1 by 1, giving 3. The notch is a triangle 1 wide and 2 deep, so it
    // takes 1 from the square's 9.
    const Case cases[] = {
        {"L, clockwise", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 3},
        {"L with collinear and repeated points",
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 1}, {0, 0}},
         3},
        {"notched square", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {1.5f, 1}, {1, 3}, {0, 3}}, 9 - 1},
    };
    for (const Case& c : cases) {
        std::vector<int> tris;
        ASSERT_EQ(Triangulate(c.points, tris), Result::Ok) << c.name;
        ASSERT_EQ(tris.size() % 3, 0u) << c.name;
        float area = 0;
        for (size_t i = 0; i < tris.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k)
                ASSERT_LT(tris[i + k], static_cast<int>(c.points.size())) << c.name;
            float a = SignedArea({c.points[static_cast<size_t>(tris[i])],
                                  c.points[static_cast<size_t>(tris[i + 1])],
                                  c.points[static_cast<size_t>(tris[i + 2])]});
            // Must be positive for clockwise input too, such as the first L, since callers rely on
            // one winding. It also rules out triangles without area.
            EXPECT_GT(a, 0) << c.name;
            area += a;
        }
        EXPECT_NEAR(area, c.area, 1e-4f) << c.name;
    }
    // Filled beforehand to show that a refusal empties the index list.
    std::vector<int> tris{1, 2, 3};
    EXPECT_EQ(Triangulate({{0, 0}, {1, 1}, {2, 2}}, tris), Result::ZeroArea);
    EXPECT_TRUE(tris.empty());
}

}  // namespace
}  // namespace engine::outline2d
