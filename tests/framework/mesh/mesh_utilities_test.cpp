// Procedural meshes: quads and triangles facing each axis (with the engine's normals), index
// helpers, colour fills, the copy and tangents.
#include "framework/mesh/mesh_utilities.h"

#include <gtest/gtest.h>

#include "tests/framework/framework_fixture.h"

namespace {

using engine::Vec3;
using namespace Zelo;

// The axis is the test parameter, so the body runs once for each value listed in the suite below
// and a failure names its own instance.
class AxisFaces : public ::testing::TestWithParam<EMeshCreationAxis> {};

TEST_P(AxisFaces, QuadsAndTrianglesFaceTheAxis) {
    const EMeshCreationAxis axis = GetParam();
    const Vec3 n = ZeloMeshCreationUtility::GetMeshCreationAxisVector(axis);
    // The third of the axis vectors has to be the same vector that the single lookup returns, or
    // code using one and code using the other would disagree on the facing.
    EXPECT_EQ(ZeloMeshCreationUtility::GetMeshCreationAxisVectors(axis)[2], n);
    for (const MeshPtr& mesh :
         {ZeloQuadMeshUtility::CreateQuadMesh(axis, {2, 3}),
          ZeloTriangleMeshUtility::CreateTriangleMesh(ETriangleType::Isoceles, axis),
          ZeloTriangleMeshUtility::CreateTriangleMesh(ETriangleType::Equilateral, axis)}) {
        // Missing normals would leave the loop below with nothing to check and let it pass, so
        // their count is tied to the vertex count first.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        for (const Vec3& normal : mesh->normals())
            EXPECT_TRUE(Vec3::Approx(normal, n)) << static_cast<int>(axis);
    }
    // With the default arguments the quad is centred on the origin, whichever way it faces.
    EXPECT_TRUE(Vec3::Approx(ZeloQuadMeshUtility::CreateQuadMesh(axis)->bounds().center, Vec3::Zero()));
}

INSTANTIATE_TEST_SUITE_P(Axes, AxisFaces,
                         ::testing::Values(EMeshCreationAxis::Up, EMeshCreationAxis::Down,
                                           EMeshCreationAxis::Forward, EMeshCreationAxis::Back,
                                           EMeshCreationAxis::Right, EMeshCreationAxis::Left));

TEST(MeshUtilities, ShapesHaveTheirVerticesTrianglesAndCoordinates) {
    MeshPtr quad = ZeloQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Up);
    EXPECT_EQ(quad->vertices(),
              (std::vector<Vec3>{{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}));
    // Both triangles share the diagonal from 0 to 2. The winding sets the facing: for the first,
    // (v1 - v0) x (v2 - v0) = (0, 0, 1) x (1, 0, 1) = (0, 1, 0), which is Up.
    EXPECT_EQ(quad->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The coordinates run in vertex order with u = x + 0.5 and v = z + 0.5, so vertex 3 at (0.5,
    // 0, -0.5) gets (1, 0).
    EXPECT_EQ(quad->uv(), (std::vector<engine::Vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));

    MeshPtr tri = ZeloTriangleMeshUtility::CreateTriangleMesh(
        ETriangleType::Equilateral, EMeshCreationAxis::Forward, {2, 2}, {5, 5, 5});  // the offset is not used
    ASSERT_EQ(tri->vertexCount(), 3);
    // The corners lie on a circle of radius 1 around the origin, since 0.866² + 0.5² = 1. With {2,
    // 2} the sides are therefore about 1.732 long, not 2.
    EXPECT_TRUE(Vec3::Approx(tri->vertices()[0], {0.8660254f, -0.5f, 0}));
    EXPECT_TRUE(Vec3::Approx(tri->vertices()[1], {0, 1, 0}));
    EXPECT_TRUE(Vec3::Approx(tri->vertices()[2], {-0.8660254f, -0.5f, 0}));
    EXPECT_EQ(tri->uv()[1], engine::Vec2(0.5f, 1));
    // Any other axis value is Up.
    EXPECT_EQ(ZeloMeshCreationUtility::GetMeshCreationAxisVector(static_cast<EMeshCreationAxis>(9)),
              Vec3(0, 1, 0));
}

TEST(MeshUtilities, IndexHelpersAppendOrWriteWithOffsetAndFlip) {
    std::vector<int> list;
    ProceduralMeshUtility::AddTriangle(list, 0, 1, 2, 4, true);
    // The offset 4 is added to each index, giving 4, 5, 6, and the flip then swaps the last two,
    // which turns the winding round.
    EXPECT_EQ(list, (std::vector<int>{4, 6, 5}));
    list.clear();
    ProceduralMeshUtility::AddQuad(list, 0, false);
    // From a single start index the quad takes four consecutive corners and splits them along the
    // diagonal 1-3, unlike the quad mesh above, which splits along 0-2.
    EXPECT_EQ(list, (std::vector<int>{0, 1, 3, 3, 1, 2}));
    list.clear();
    ProceduralMeshUtility::AddQuad(list, 10, 11, 12, 13, 1, true);
    // Unflipped, the corners give 10, 11, 13 and 13, 11, 12. The offset 1 makes that 11, 12, 14
    // and 14, 12, 13, and the flip swaps the last two of each triangle.
    EXPECT_EQ(list, (std::vector<int>{11, 14, 12, 14, 13, 12}));

    std::vector<int> array(9, -1);
    int start = 3;
    // This form writes at a position instead of appending. The position is taken by reference and
    // moves on by the indices written, 3 for a triangle and 6 for a quad, so calls can be chained.
    ProceduralMeshUtility::AddTriangle(array, start, 0, 1, 2, 0, false);
    EXPECT_EQ(start, 6);
    ProceduralMeshUtility::AddQuad(array, start, 2, false);
    EXPECT_EQ(start, 12);
    // Slots before the first start keep their -1. The vector began with nine slots and the quad
    // fills 6 to 11, so it has grown to twelve.
    EXPECT_EQ(array, (std::vector<int>{-1, -1, -1, 0, 1, 2, 2, 3, 5, 5, 3, 4}));
}

TEST(MeshUtilities, ColourFills) {
    MeshPtr mesh = ZeloQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Up);
    ZeloMeshColorUtility::SetVertexColorAlpha(mesh.get(), 0.25f);
    ASSERT_EQ(mesh->colors().size(), 4u);
    // Setting only the alpha leaves one colour per vertex, white with the alpha asked for.
    for (const engine::Color& c : mesh->colors()) EXPECT_EQ(c, engine::Color(1, 1, 1, 0.25f));
    ZeloMeshColorUtility::SetVertexColorIntensity(mesh.get(), 0.5f);
    // The intensity changes red, green and blue alone; the alpha of 0.25 from the call before has
    // to survive.
    EXPECT_EQ(mesh->colors()[2], engine::Color(0.5f, 0.5f, 0.5f, 0.25f));
    ZeloMeshColorUtility::SetVertexColor(*mesh, engine::Color::Red());
    EXPECT_EQ(mesh->colors()[3], engine::Color::Red());
    std::vector<engine::Color> buffer = ZeloMeshColorUtility::CreateVertexColorBuffer(*mesh);
    // The mesh is red by now, yet the buffer is clear: it takes its length from the mesh, not its
    // colours.
    EXPECT_EQ(buffer, std::vector<engine::Color>(4, engine::Color(0, 0, 0, 0)));
    ZeloMeshColorUtility::SetVertexColor(*mesh, engine::Color::Blue(), buffer);
    EXPECT_EQ(mesh->colors()[0], engine::Color::Blue());
    ZeloMeshColorUtility::SetVertexColorAlpha(nullptr, 1);  // nothing without a mesh
}

TEST(MeshUtilities, CopyTakesEveryChannelAndSubMeshOrLeavesTheTargetEmpty) {
    MeshPtr source = ZeloQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Back);
    source->name = "Source";
    ZeloMeshColorUtility::SetVertexColor(*source, engine::Color::Green());
    // Submesh 1 is the second one, so the count is raised before indices are given to it.
    source->SetSubMeshCount(2);
    source->SetIndices({0, 1, 2}, engine::MeshTopology::Triangles, 1);
    source->SetUV2({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    MeshPtr copy = ZeloMeshCopyUtility::CopyMesh(source.get());
    EXPECT_EQ(copy->vertices(), source->vertices());
    EXPECT_EQ(copy->normals(), source->normals());
    EXPECT_EQ(copy->uv2(), source->uv2());
    EXPECT_EQ(copy->colors32(), source->colors32());
    EXPECT_EQ(copy->subMeshCount(), 2);
    EXPECT_EQ(copy->GetIndices(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(copy->name, "Source");

    // The target still holds the full copy from above, so the zeros below show that copying from
    // null clears old data and does not merely leave an empty mesh empty.
    ZeloMeshCopyUtility::CopyMesh(nullptr, *copy);
    EXPECT_EQ(copy->vertexCount(), 0);
    EXPECT_EQ(copy->subMeshCount(), 0);
}

TEST(MeshUtilities, TangentsFollowTheTextureAndIgnoreCollinearCoordinates) {
    MeshPtr quad = ZeloQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis::Up);
    ZeloMeshTangentUtility::CalculateMeshTangents(*quad);
    ASSERT_EQ(quad->tangents().size(), 4u);
    // The sign in w tells on which side v lies. Here normal x tangent = (0, 1, 0) x (1, 0, 0) =
    // (0, 0, -1), while v grows along +z, hence -1.
    for (const engine::Vec4& t : quad->tangents()) {
        EXPECT_NEAR(t.x, 1, 1e-5f);  // u grows along +x
        EXPECT_NEAR(t.y, 0, 1e-5f);
        EXPECT_NEAR(t.z, 0, 1e-5f);
        EXPECT_EQ(t.w, -1);  // v grows along +z, opposite to normal x tangent
    }

    MeshPtr flat = engine::Mesh::Create();
    flat->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    flat->SetTriangles({0, 1, 2});
    // The sign of a tangent is measured against the normal, so this hand-made mesh gets its
    // normals before its tangents.
    flat->RecalculateNormals();
    // All three coordinates lie on one line, so the texture area is 0.5 * 1 - 1 * 0.5 = 0.
    // Dividing by it would give infinities or NaN; the expected direction is zero.
    flat->SetUV({{0, 0}, {0.5f, 0.5f}, {1, 1}});
    ZeloMeshTangentUtility::CalculateMeshTangents(*flat);
    for (const engine::Vec4& t : flat->tangents()) EXPECT_EQ(engine::Vec3(t.x, t.y, t.z), Vec3::Zero());
}

// The link does its work as frames pass, so this part needs the shared fixture and its frame
// stepping, which the plain mesh tests do without.
class LinkAlphaTest : public framework_tests::FrameworkTest {};

TEST_F(LinkAlphaTest, TheGroupFadesByTheScaledShareOfTheElement) {
    auto* from = engine::GameObject::Create("From")->AddComponent<engine::CanvasRenderer>();
    auto* group = engine::GameObject::Create("Group")->AddComponent<engine::CanvasGroup>();
    auto* link = Make<LinkRendererAlphaToGroupAlpha>("Link", [&](LinkRendererAlphaToGroupAlpha& l) {
        l.canvasFrom = from;
        l.groupTo = group;
        l.scale = 0.5f;
    });
    from->SetAlpha(0.4f);
    Frames(1);
    // The group loses the element's missing alpha times the scale: 1 - 0.5 * (1 - 0.4) = 0.7. With
    // a scale of 1 it simply follows the element, 0.4.
    EXPECT_FLOAT_EQ(group->alpha, 0.7f);
    link->scale = 1;
    Frames(1);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
}

}  // namespace
