// The block meshes: outline quads and their spiked bands, the circle ring, and the fill.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics2d/outline2d.h"
#include "main_game/effects/shape_mesh.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using Lumora::Game::LineMesher;
using Lumora::Game::ShapeMesh;
using Lumora::Game::SpikeSetup;

class MeshTest : public lumora_testing::LumoraTest {
  protected:
    LineMesher* Outline() {
        auto* go = engine::GameObject::Create("LineMesher");
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        return go->AddComponent<LineMesher>();
    }
    static const engine::Mesh& MeshOf(LineMesher* l) { return *l->mf()->sharedMesh; }
    static SpikeSetup Spikes(float min, float max) {
        SpikeSetup s;
        s.useSpikes = true;
        s.minRange = min;
        s.maxRange = max;
        return s;
    }
    // Quads whose texture coordinates lie in the spiked band.
    static int SpikedQuads(const engine::Mesh& m) {
        int n = 0;
        for (size_t i = 0; i + 3 < m.uv().size(); i += 4) n += m.uv()[i + 1].y == 0.5f;
        return n;
    }
};

TEST_F(MeshTest, BoxOutlinesAreThreeQuadsASideWithTheSpikedStretchBetweenTheGraces) {
    struct Case {
        const char* name;
        SpikeSetup top;
        int quads, spiked;
    };
    const Case cases[] = {
        {"no spikes", SpikeSetup(), 12, 0},
        {"whole side", Spikes(0, 1), 12, 1},
        {"middle half", Spikes(0.25f, 0.75f), 14, 1},
        {"empty range", Spikes(0.5f, 0.5f), 14, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineMesher* l = Outline();
        l->MakeQuad({4, 1}, {c.top, SpikeSetup(), SpikeSetup(), SpikeSetup()}, 0);
        const engine::Mesh& m = MeshOf(l);
        EXPECT_EQ(m.vertexCount(), c.quads * 4);
        EXPECT_EQ(static_cast<int>(m.triangles().size()), c.quads * 6);
        EXPECT_EQ(SpikedQuads(m), c.spiked);
    }
    // A piece shorter than one texture repeat (1 / uvScale = 4 units) still gets one: the grace.
    LineMesher* l = Outline();
    l->MakeQuad({4, 1}, {SpikeSetup(), SpikeSetup(), SpikeSetup(), SpikeSetup()}, 0);
    EXPECT_EQ(MeshOf(l).uv()[2].x, 1.0f);
}

TEST_F(MeshTest, CircleRingsChangeBandWithExtraPairsAndSpreadTheTextureOverTheStretch) {
    LineMesher* plain = Outline();
    plain->MakeCircle(2, 1, 1, 0);
    EXPECT_EQ(MeshOf(plain).vertexCount(), 2 * 33);                 // 32 partitions and the closing pair
    for (const Vec2& t : MeshOf(plain).uv()) EXPECT_LE(t.y, 0.5f);  // the plain band only

    LineMesher* spiked = Outline();
    spiked->MakeCircle(2, 0.25f, 0.75f, 0);
    const engine::Mesh& m = MeshOf(spiked);
    ASSERT_EQ(m.vertexCount(), 2 * 35);  // two extra pairs at the band changes
    // Pair 8 (a band change, the extra pair first) starts the spiked stretch at U 0.
    const auto& uv = m.uv();
    EXPECT_EQ(uv[2 * 9].y, 0.5f);
    EXPECT_EQ(uv[2 * 9].x, 0.0f);
    EXPECT_EQ(uv[2 * 8].y, 0.0f);  // the extra pair ends segment 7 in the plain band

    // A stretch within one partition: no length to spread over, every U is 0 (no division by 0).
    LineMesher* narrow = Outline();
    narrow->MakeCircle(2, 0.5f, 0.51f, 0);
    for (const Vec2& t : MeshOf(narrow).uv()) {
        ASSERT_TRUE(std::isfinite(t.x));
        EXPECT_EQ(t.x, 0.0f);
    }
}

TEST_F(MeshTest, FillsCoverTheirShapeAndRefuseAPolygonOfTwoCorners) {
    auto* go = engine::GameObject::Create("Fill");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    auto* fill = go->AddComponent<ShapeMesh>();
    fill->shape = Lumora::Game::ShapeType::Circle;
    auto circle = fill->GetMesh(ShapeMesh::GetCirclePoints(1));
    EXPECT_EQ(circle->triangles().size(), 3u * 31);  // N - 1 triangles, the last one degenerate

    // A concave outline with a collinear corner: covered exactly.
    fill->shape = Lumora::Game::ShapeType::Polygon;
    const std::vector<Vec3> l{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    auto poly = fill->GetMesh(l);
    const auto tris = poly->triangles();
    float area = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        Vec3 a = l[static_cast<size_t>(tris[i])], b = l[static_cast<size_t>(tris[i + 1])],
             c = l[static_cast<size_t>(tris[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area, 3, 1e-4f);
    EXPECT_TRUE(fill->GetMesh({{0, 0, 0}, {1, 1, 0}})->triangles().empty());
    EXPECT_TRUE(log.Contains("Not enough verts in poly!!!"));
}

}  // namespace
