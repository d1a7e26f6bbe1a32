/*
 * Builds the quad, cube and sphere meshes in code and creates scene objects that draw them. The
 * Make functions fill plain vertex, UV and index lists, with AddTriangle fixing the winding of
 * each triangle, and Build turns the finished lists into a Mesh. Quad, Cube and Sphere each keep
 * one mesh in a function-local static, built on first call and then handed to every caller, so a
 * change made to that mesh shows everywhere it is used. CreatePrimitive picks the mesh through Get
 * and gives each object a material of its own.
 */
#include "engine/core/render/primitives.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/render/material.h"
#include "engine/core/render/mesh_renderer.h"

namespace engine::primitives {

namespace {

// Appends a triangle wound so that it faces along `outward` (clockwise as seen from there).
void AddTriangle(std::vector<int>& tris, const std::vector<Vec3>& v, int a, int b, int c, Vec3 outward) {
    // The cross product of the two edges from a points to the side the triangle faces. A negative
    // dot means that side is away from outward, and swapping b and c turns it round. For the
    // cube's +x face the product points to -x, so the corners are swapped; for -x they stay. A
    // zero outward vector never swaps.
    if (Vec3::Dot(Vec3::Cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                              v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]),
                  outward) < 0)
        std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
}

// Normals and bounds are derived from the geometry, so they are calculated only after vertices and
// triangles are set. The lists are moved in; callers must finish winding their triangles first,
// because AddTriangle reads the positions.
std::shared_ptr<Mesh> Build(std::string name, std::vector<Vec3> vertices, std::vector<Vec2> uvs,
                            std::vector<int> tris) {
    auto mesh = Mesh::Create(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// One face of a box: four corners around n * 0.5, spanned by u and v.
void AddFace(std::vector<Vec3>& verts, std::vector<Vec2>& uvs, std::vector<int>& tris, Vec3 n, Vec3 u,
             Vec3 v) {
    // Indices count from the vertices already in the list, so several faces can be appended to one
    // mesh.
    const int base = static_cast<int>(verts.size());
    // The corners run round the edge of the face, which lets the two triangles share the diagonal
    // from corner 0 to corner 2. Adding 0.5 maps the offsets to UVs from 0 to 1.
    const float s[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    for (const auto& c : s) {
        verts.push_back(n * 0.5f + u * c[0] + v * c[1]);
        uvs.push_back({c[0] + 0.5f, c[1] + 0.5f});
    }
    AddTriangle(tris, verts, base, base + 1, base + 2, n);
    AddTriangle(tris, verts, base, base + 2, base + 3, n);
}

std::shared_ptr<Mesh> MakeQuad() {
    std::vector<Vec3> verts;
    std::vector<Vec2> uvs;
    std::vector<int> tris;
    // The zero normal puts the corners in the plane through the origin instead of half a unit away
    // from it.
    AddFace(verts, uvs, tris, Vec3::Zero(), Vec3::Right(), Vec3::Forward());
    // AddFace judged the winding against a zero normal: wind it to face up.
    tris.clear();
    AddTriangle(tris, verts, 0, 1, 2, Vec3::Up());
    AddTriangle(tris, verts, 0, 2, 3, Vec3::Up());
    return Build("Quad", std::move(verts), std::move(uvs), std::move(tris));
}

std::shared_ptr<Mesh> MakeCube() {
    std::vector<Vec3> verts;
    std::vector<Vec2> uvs;
    std::vector<int> tris;
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int i = 0; i < 3; ++i) {
        // The other two axes follow cyclically: for i = 2 the normal is forward and the face is
        // spanned by right and up. Each of the six faces adds its own four vertices, 24 in all, so
        // neighbouring faces share none and can have separate normals and UVs.
        const Vec3 n = axes[i];
        const Vec3 u = axes[(i + 1) % 3];
        const Vec3 v = axes[(i + 2) % 3];
        AddFace(verts, uvs, tris, n, u, v);
        AddFace(verts, uvs, tris, n * -1.0f, u, v);
    }
    return Build("Cube", std::move(verts), std::move(uvs), std::move(tris));
}

std::shared_ptr<Mesh> MakeSphere() {
    constexpr int kRings = 12;
    constexpr int kSegments = 16;
    constexpr float kPi = 3.14159265358979f;
    std::vector<Vec3> verts;
    std::vector<Vec2> uvs;
    for (int r = 0; r <= kRings; ++r) {
        const float polar = kPi * static_cast<float>(r) / kRings;
        // The last column repeats the position of the first with u = 1 instead of 0, so the
        // texture doesn't run backwards across the seam. That gives 13 rows of 17 vertices, 221 in
        // all.
        for (int s = 0; s <= kSegments; ++s) {
            const float azimuth = 2 * kPi * static_cast<float>(s) / kSegments;
            verts.push_back(Vec3(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth)) *
                            0.5f);
            uvs.push_back({static_cast<float>(s) / kSegments, 1.0f - static_cast<float>(r) / kRings});
        }
    }
    std::vector<int> tris;
    // The row stride is kSegments + 1 because of the repeated seam column; at(1, 0) is 17.
    auto at = [](int r, int s) { return r * (kSegments + 1) + s; };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const int a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
            // The sphere is centred on the origin, so the midpoint of a cell's diagonal also
            // serves as its outward direction.
            const Vec3 centre = (verts[static_cast<size_t>(a)] + verts[static_cast<size_t>(c)]) * 0.5f;
            // In the first row a and d both lie at the top pole, and in the last row b and c both
            // lie at the bottom one. The triangle using both would have no area, so those rows get
            // one triangle per segment.
            if (r != 0) AddTriangle(tris, verts, a, b, d, centre);
            if (r != kRings - 1) AddTriangle(tris, verts, b, c, d, centre);
        }
    }
    return Build("Sphere", std::move(verts), std::move(uvs), std::move(tris));
}

}  // namespace

const std::shared_ptr<Mesh>& Quad() {
    static const std::shared_ptr<Mesh> mesh = MakeQuad();
    return mesh;
}

const std::shared_ptr<Mesh>& Cube() {
    static const std::shared_ptr<Mesh> mesh = MakeCube();
    return mesh;
}

const std::shared_ptr<Mesh>& Sphere() {
    static const std::shared_ptr<Mesh> mesh = MakeSphere();
    return mesh;
}

const std::shared_ptr<Mesh>& Get(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Quad:
            return Quad();
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            break;
    }
    return Sphere();
}

}  // namespace engine::primitives

namespace engine {

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<MeshFilter>()->sharedMesh = primitives::Get(type);
    // The material is new for each object but set as shared, so the renderer doesn't count it as
    // its own and the first material() call still makes a copy.
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Lit"));
    return go;
}

}  // namespace engine
