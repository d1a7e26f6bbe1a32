/*
 * Checks how a box is cut into parts by cracks that run from given points to its border. Each test
 * builds its cuts through one helper, which sizes the box, hands it the points and asks for the
 * result, then reads the border ends from GetEdges and the finished outlines from allPolys. The
 * expected values are worked out by hand for a box reaching from (-2, -1) to (2, 1).
 */
#include "main_game/blocks/block_kinds.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::ExplodePartsController;

class ExplodePartsTest : public lumora_testing::LumoraTest {
  protected:
    // A 4 x 2 box (half size 2, 1) cut through the given points.
    ExplodePartsController* Cut(const std::vector<Vec2>& pts) {
        // The size goes in before the points, since whether a point lies inside depends on it. A
        // new object per call keeps the parts of one cut out of the next.
        auto* c = engine::GameObject::Create("ExplodeParts")->AddComponent<ExplodePartsController>();
        c->size = {4, 2};
        c->SetPoints(pts);
        c->GetPoints();
        return c;
    }
    static bool Has(const std::vector<Vec3>& poly, Vec2 p) {
        for (const Vec3& q : poly)
            if (std::fabs(q.x - p.x) < 1e-5f && std::fabs(q.y - p.y) < 1e-5f) return true;
        return false;
    }
};

// Fewer than two points give no parts. Two cracks split the box in two; three also close off the
// triangle between the points, so three outer parts and one inner make 4.
TEST_F(ExplodePartsTest, PartsFollowTheCracksFromEachPointToTheBorder) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        size_t polygons;
    };
    for (const Case& c :
         {Case{"none", {}, 0}, Case{"one point", {{1, 0}}, 0}, Case{"two points", {{0, 0.5f}, {0, -0.5f}}, 2},
          Case{"three points", {{0, 0.5f}, {1, -0.5f}, {-1, -0.5f}}, 4}}) {
        SCOPED_TRACE(c.name);
        auto* cut = Cut(c.points);
        EXPECT_EQ(cut->allPolys.size(), c.polygons);
    }
    // Two points: both parts share the segment between them, and each takes two corners.
    auto* two = Cut({{0, 0.5f}, {0, -0.5f}});
    auto edges = two->GetEdges();
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0].side, 0);
    EXPECT_EQ(edges[0].end, Vec2(0, 1));
    EXPECT_EQ(edges[1].side, 2);
    EXPECT_EQ(edges[1].end, Vec2(0, -1));
    for (const auto& poly : two->allPolys) {
        EXPECT_TRUE(Has(poly, {0, 0.5f}));
        EXPECT_TRUE(Has(poly, {0, -0.5f}));
        // Two points, two border ends and two box corners make 6.
        EXPECT_EQ(poly.size(), 6u);
    }
    // Part 0 runs clockwise from the top end (0, 1) to the bottom end (0, -1) and so picks up the
    // right-hand corners; part 1 goes on from there round the left.
    EXPECT_TRUE(Has(two->allPolys[0], {2, 1}));
    EXPECT_TRUE(Has(two->allPolys[0], {2, -1}));
    EXPECT_TRUE(Has(two->allPolys[1], {-2, -1}));
    EXPECT_TRUE(Has(two->allPolys[1], {-2, 1}));
}

TEST_F(ExplodePartsTest, EdgesEndingOnOneSideMakeAPartWithoutCorners) {
    auto* cut = Cut({{0.5f, 0.5f}, {1.5f, 0.5f}, {0, -0.5f}});
    auto edges = cut->GetEdges();
    EXPECT_EQ(edges[0].side, 0);
    EXPECT_EQ(edges[1].side, 1);
    auto* same = Cut({{0.3f, 0.5f}, {0.6f, 0.5f}});
    // Lines from the box centre through these points leave at (0.6, 1) and (1.2, 1), both on the
    // top side.
    EXPECT_EQ(same->GetEdges()[0].side, same->GetEdges()[1].side);
    // Two points and two border ends; no corner lies between the ends.
    EXPECT_EQ(same->allPolys[0].size(), 4u);
}

TEST_F(ExplodePartsTest, PointsOnOrOutsideTheBoxAreLoggedAndLeftOut) {
    // (5, 0.2) is outside and (2, 0) exactly on the right border, so two messages are due and the
    // two inner points still make two edges.
    auto* cut = Cut({{0, 0.5f}, {5, 0.2f}, {0, -0.5f}, {2, 0}});
    EXPECT_EQ(log.Count("Explode point outside its box"), 2);
    ASSERT_EQ(cut->GetEdges().size(), 2u);
    for (const auto& poly : cut->allPolys) {
        for (const Vec3& p : poly) {
            EXPECT_LE(std::fabs(p.x), 2.0f);
            EXPECT_LE(std::fabs(p.y), 1.0f);
        }
    }
    // Corners are numbered 0 to 3; index 4 is the first bad one and gives a zero point with a log
    // line.
    EXPECT_EQ(ExplodePartsController::GetCornerPoint(4, {2, 1}), Vec2(0, 0));
    EXPECT_TRUE(log.Contains("Invalid corner idx"));
}

}  // namespace
