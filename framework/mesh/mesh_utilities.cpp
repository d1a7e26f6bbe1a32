/*
 * Builds flat quads and triangles, appends index data, and recolours, copies and measures meshes.
 * The shape builders take their in-plane directions from GetMeshCreationAxisVectors and hand
 * vertices, indices and texture coordinates to Fill, which replaces the mesh content in a fixed
 * order. The colour, copy and tangent helpers read whole arrays from a mesh, work on them and set
 * them back. One component at the end links a canvas renderer's alpha to a canvas group. Apart
 * from the gizmo colour, which is put back after drawing, the code here keeps no shared state.
 */
#include "framework/mesh/mesh_utilities.h"

#include "engine/core/render/gizmos.h"

namespace Zelo {

using engine::Vec2;
using engine::Vec3;

Vec3 ZeloMeshCreationUtility::GetMeshCreationAxisVector(EMeshCreationAxis axis) {
    switch (axis) {
        case EMeshCreationAxis::Down:
            return {0, -1, 0};
        case EMeshCreationAxis::Forward:
            return {0, 0, 1};
        case EMeshCreationAxis::Back:
            return {0, 0, -1};
        case EMeshCreationAxis::Right:
            return {1, 0, 0};
        case EMeshCreationAxis::Left:
            return {-1, 0, 0};
        // Up leaves the switch for the final return, which also serves a value outside the enum.
        case EMeshCreationAxis::Up:
            break;
    }
    return {0, 1, 0};
}

// Returns the width direction u, the height direction v and the facing direction n. For every axis
// v cross u equals n, for example forward cross right is up. The builders rely on this for their
// winding, so a changed row must keep that relation or the face turns round.
std::array<Vec3, 3> ZeloMeshCreationUtility::GetMeshCreationAxisVectors(EMeshCreationAxis axis) {
    const Vec3 up(0, 1, 0), down(0, -1, 0), forward(0, 0, 1), back(0, 0, -1), right(1, 0, 0), left(-1, 0, 0);
    switch (axis) {
        case EMeshCreationAxis::Down:
            return {left, forward, down};
        case EMeshCreationAxis::Forward:
            return {left, up, forward};
        case EMeshCreationAxis::Back:
            return {right, up, back};
        case EMeshCreationAxis::Right:
            return {forward, up, right};
        case EMeshCreationAxis::Left:
            return {back, up, left};
        case EMeshCreationAxis::Up:
            break;
    }
    return {right, forward, up};
}

namespace {

void Fill(engine::Mesh& mesh, std::vector<Vec3> vertices, std::vector<int> triangles, std::vector<Vec2> uvs) {
    // The old triangles go first, so they never point past the end of a shorter new vertex list.
    mesh.SetTriangles({});
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetUV(std::move(uvs));
    // Normals are derived from the new triangles and vertices, so this has to follow both.
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

}  // namespace

MeshPtr ZeloQuadMeshUtility::CreateQuadMesh(EMeshCreationAxis axis, Vec2 size, Vec3 offset) {
    MeshPtr mesh = engine::Mesh::Create("Quad");
    MakeIntoAQuadMesh(*mesh, axis, size, offset);
    return mesh;
}

void ZeloQuadMeshUtility::MakeIntoAQuadMesh(engine::Mesh& mesh, EMeshCreationAxis axis, Vec2 size,
                                            Vec3 /*offset*/) {
    auto [u, v, n] = ZeloMeshCreationUtility::GetMeshCreationAxisVectors(axis);
    (void)n;
    // Half the size to each side puts the quad's centre at the origin. Size (2, 4) facing up gives
    // corners (-1, 0, -2), (-1, 0, 2), (1, 0, 2) and (1, 0, -2).
    const Vec2 h = size * 0.5f;
    Fill(mesh, {-u * h.x - v * h.y, -u * h.x + v * h.y, u * h.x + v * h.y, u * h.x - v * h.y},
         {0, 1, 2, 0, 2, 3}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

MeshPtr ZeloTriangleMeshUtility::CreateTriangleMesh(ETriangleType type, EMeshCreationAxis axis, Vec2 size,
                                                    Vec3 offset) {
    MeshPtr mesh = engine::Mesh::Create("Triangle");
    MakeIntoATriangleMesh(type, *mesh, axis, size, offset);
    return mesh;
}

void ZeloTriangleMeshUtility::MakeIntoATriangleMesh(ETriangleType type, engine::Mesh& mesh,
                                                    EMeshCreationAxis axis, Vec2 size, Vec3 /*offset*/) {
    auto [u, v, n] = ZeloMeshCreationUtility::GetMeshCreationAxisVectors(axis);
    (void)n;
    const Vec2 h = size * 0.5f;
    // These are the cosine and sine of 30 degrees, which place the corners on a circle when both
    // sizes are equal. With size (2, 2) the corners are (-0.866, -0.5), (0, 1) and (0.866, -0.5),
    // and every side is about 1.732 long. The other type uses the full width and height of the
    // size instead.
    const float across = type == ETriangleType::Equilateral ? 0.8660254f : 1.0f;
    const float down = type == ETriangleType::Equilateral ? 0.5f : 1.0f;
    Fill(mesh, {-u * h.x * across - v * h.y * down, v * h.y, u * h.x * across - v * h.y * down}, {0, 1, 2},
         {{0, 0}, {0.5f, 1}, {1, 0}});
}

// Appends one triangle. The offset shifts local corner numbers to where the shape's vertices
// begin, and flip swaps the last two to reverse the facing: 0, 1, 3 with offset 4 gives 4, 5, 7,
// or 4, 7, 5 when flipped.
void ProceduralMeshUtility::AddTriangle(std::vector<int>& indices, int a, int b, int c, int offset,
                                        bool flip) {
    indices.push_back(a + offset);
    indices.push_back((flip ? c : b) + offset);
    indices.push_back((flip ? b : c) + offset);
}

// Writes at a cursor instead of appending, so a list can be refilled in place. With start 6 and
// six indices the list grows to nine, slots 6 to 8 are written and start becomes 9. A list that is
// already long enough keeps its length, including old indices after the cursor. The start must not
// be negative.
void ProceduralMeshUtility::AddTriangle(std::vector<int>& indices, int& start, int a, int b, int c,
                                        int offset, bool flip) {
    if (static_cast<size_t>(start) + 3 > indices.size()) indices.resize(static_cast<size_t>(start) + 3);
    indices[start] = a + offset;
    indices[start + 1] = (flip ? c : b) + offset;
    indices[start + 2] = (flip ? b : c) + offset;
    start += 3;
}

// Expects four vertices in order around the edge. The two triangles, 0 1 3 and 3 1 2, share the
// diagonal from 1 to 3 and wind the same way.
void ProceduralMeshUtility::AddQuad(std::vector<int>& indices, int offset, bool flip) {
    AddTriangle(indices, 0, 1, 3, offset, flip);
    AddTriangle(indices, 3, 1, 2, offset, flip);
}

// The corners a, b, c, d must go around the edge as well; a crossed order would make the two
// triangles overlap.
void ProceduralMeshUtility::AddQuad(std::vector<int>& indices, int a, int b, int c, int d, int offset,
                                    bool flip) {
    AddTriangle(indices, a, b, d, offset, flip);
    AddTriangle(indices, d, b, c, offset, flip);
}

// Each triangle moves the cursor by three, so start ends six further on, ready for the next quad.
void ProceduralMeshUtility::AddQuad(std::vector<int>& indices, int& start, int offset, bool flip) {
    AddTriangle(indices, start, 0, 1, 3, offset, flip);
    AddTriangle(indices, start, 3, 1, 2, offset, flip);
}

void ProceduralMeshUtility::AddQuad(std::vector<int>& indices, int& start, int a, int b, int c, int d,
                                    int offset, bool flip) {
    AddTriangle(indices, start, a, b, d, offset, flip);
    AddTriangle(indices, start, d, b, c, offset, flip);
}

void ZeloMeshColorUtility::SetVertexColor(engine::Mesh& mesh, engine::Color color) {
    std::vector<engine::Color> colors = mesh.colors();
    // A mesh with no colours, or too few, first gets one entry per vertex; otherwise the fill
    // would leave vertices without a colour.
    if (colors.size() < static_cast<size_t>(mesh.vertexCount())) colors.assign(mesh.vertexCount(), color);
    std::fill(colors.begin(), colors.end(), color);
    mesh.SetColors(std::move(colors));
}

// Reuses the caller's buffer to avoid building a list on each call. Its length is taken as it is,
// so it needs one entry per vertex, which CreateVertexColorBuffer provides.
void ZeloMeshColorUtility::SetVertexColor(engine::Mesh& mesh, engine::Color color,
                                          std::vector<engine::Color>& buffer) {
    std::fill(buffer.begin(), buffer.end(), color);
    mesh.SetColors(buffer);
}

void ZeloMeshColorUtility::SetVertexColorAlpha(engine::Mesh* mesh, float alpha) {
    if (!mesh) return;
    std::vector<engine::Color> colors = mesh->colors();
    // Without a matching colour list the mesh starts from white, so only its alpha changes the
    // look of a shader that multiplies by vertex colour.
    if (colors.size() != static_cast<size_t>(mesh->vertexCount()))
        colors.assign(mesh->vertexCount(), engine::Color::White());
    for (engine::Color& c : colors) c.a = alpha;
    mesh->SetColors(std::move(colors));
}

void ZeloMeshColorUtility::SetVertexColorIntensity(engine::Mesh* mesh, float intensity) {
    if (!mesh) return;
    std::vector<engine::Color> colors = mesh->colors();
    // Writes a grey of the given intensity and keeps each vertex's alpha. A mesh without colours
    // has nothing to loop over and stays without them.
    for (engine::Color& c : colors) c = {intensity, intensity, intensity, c.a};
    mesh->SetColors(std::move(colors));
}

std::vector<engine::Color> ZeloMeshColorUtility::CreateVertexColorBuffer(const engine::Mesh& mesh) {
    return std::vector<engine::Color>(mesh.vertexCount(), engine::Color(0, 0, 0, 0));
}

MeshPtr ZeloMeshCopyUtility::CopyMesh(const engine::Mesh* source) {
    MeshPtr mesh = engine::Mesh::Create();
    CopyMesh(source, *mesh);
    return mesh;
}

// The target is cleared before the null test, so a null source leaves it empty instead of with its
// old content.
void ZeloMeshCopyUtility::CopyMesh(const engine::Mesh* source, engine::Mesh& target) {
    target.Clear();
    if (!source) return;
    // Vertices come before the indices that refer to them.
    target.SetVertices(source->vertices());
    target.SetUVs(0, source->GetUVs(0));
    target.SetUVs(1, source->GetUVs(1));
    target.SetColors32(source->colors32());
    target.SetTangents(source->tangents());
    target.SetNormals(source->normals());
    target.SetBoneWeights(source->boneWeights());
    target.SetBindposes(source->bindposes());
    target.SetBounds(source->bounds());
    target.name = source->name;
    // The count is set before the loop so that every submesh slot exists when its indices and
    // topology arrive.
    target.SetSubMeshCount(source->subMeshCount());
    for (int i = 0; i < source->subMeshCount(); ++i) {
        target.SetIndices(source->GetIndices(i), source->GetTopology(i), i, false);
    }
    target.RecalculateBounds();
}

// Adds up texture directions over the triangles around each vertex, then makes the sum
// perpendicular to the normal. Does nothing unless there is one normal and one texture coordinate
// per vertex.
void ZeloMeshTangentUtility::CalculateMeshTangents(engine::Mesh& mesh) {
    const std::vector<Vec3>& p = mesh.vertices();
    const std::vector<Vec3>& normals = mesh.normals();
    const std::vector<Vec2>& uv = mesh.uv();
    const size_t n = p.size();
    if (normals.size() != n || uv.size() != n) return;
    std::vector<Vec3> tan1(n), tan2(n);
    const std::vector<int> tris = mesh.triangles();
    for (size_t k = 0; k + 2 < tris.size(); k += 3) {
        const int i1 = tris[k], i2 = tris[k + 1], i3 = tris[k + 2];
        const Vec3 e1 = p[i2] - p[i1], e2 = p[i3] - p[i1];
        const float s1 = uv[i2].x - uv[i1].x, s2 = uv[i3].x - uv[i1].x;
        const float t1 = uv[i2].y - uv[i1].y, t2 = uv[i3].y - uv[i1].y;
        // The determinant of the triangle's texture edges. Zero means that the texture has no area
        // there and no direction can be found, so r becomes 0 and the triangle adds nothing.
        const float d = s1 * t2 - s2 * t1;
        const float r = d == 0 ? 0 : 1 / d;
        // Solves for the directions in which x and y of the texture coordinate grow. Edges (1, 0,
        // 0) and (0, 1, 0) with texture steps (1, 0) and (0, 1) give d = 1, sdir (1, 0, 0) and
        // tdir (0, 1, 0).
        const Vec3 sdir = (e1 * t2 - e2 * t1) * r;
        const Vec3 tdir = (e2 * s1 - e1 * s2) * r;
        for (int i : {i1, i2, i3}) {
            tan1[i] += sdir;
            tan2[i] += tdir;
        }
    }
    std::vector<engine::Vec4> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 nn = normals[i].Normalized();
        // Removes the part of the summed direction that lies along the normal, then scales the
        // rest to unit length.
        const Vec3 t = (tan1[i] - nn * Vec3::Dot(nn, tan1[i])).Normalized();
        // The sign records mirrored texturing. With normal (0, 0, 1) the example above gives +1;
        // turning the first texture step into (-1, 0) makes sdir (-1, 0, 0), the cross product (0,
        // -1, 0) and the sign -1.
        const float w = Vec3::Dot(Vec3::Cross(nn, t), tan2[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = {t.x, t.y, t.z, w};
    }
    mesh.SetTangents(std::move(tangents));
}

void ZeloMeshGizmosUtility::DrawNormalsGizmos(const engine::Mesh* mesh, engine::Color /*colour*/,
                                              float size) {
    if (!mesh) return;
    // The gizmo colour is global, so it is saved here and restored after the loop to keep later
    // drawing unaffected.
    const engine::Color remembered = engine::Gizmos::color;
    engine::Gizmos::color = engine::Color::Red();
    const std::vector<Vec3>& v = mesh->vertices();
    const std::vector<Vec3>& nrm = mesh->normals();
    // Stops at the shorter list, so a mesh without normals draws no lines.
    for (size_t i = 0; i < v.size() && i < nrm.size(); ++i)
        engine::Gizmos::DrawLine(v[i], v[i] + nrm[i] * size);
    engine::Gizmos::color = remembered;
}

void LinkRendererAlphaToGroupAlpha::LateUpdate() {
    const engine::CanvasRenderer* from = canvasFrom.Get();
    engine::CanvasGroup* to = groupTo.Get();
    if (!from || !to) return;
    // Scales the distance from full opacity, not the alpha itself: alpha 0.5 with scale 0.5 gives
    // 0.75. Scale 1 copies the alpha, scale 0 keeps the group opaque, and an opaque source gives 1
    // at any finite scale.
    to->alpha = 1 - (1 - from->GetAlpha()) * scale;
}

}  // namespace Zelo
