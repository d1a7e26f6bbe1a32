// Procedural mesh utilities: axis tables, flat quad and triangle meshes facing one of the six axis
// directions, index-list helpers, vertex colour fills, a whole-mesh copy and tangents from
// positions, normals and texture coordinates; and a link of a UI group's transparency to one
// element's.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/mesh.h"
#include "engine/ui/canvas.h"

namespace Zelo {

enum class EMeshCreationAxis { Up = 0, Down = 1, Forward = 2, Back = 3, Right = 4, Left = 5 };
enum class ETriangleType { Isoceles = 0, Equilateral = 1 };

using MeshPtr = std::shared_ptr<engine::Mesh>;

class ZeloMeshCreationUtility {
  public:
    // Any other value gives Up.
    static engine::Vec3 GetMeshCreationAxisVector(EMeshCreationAxis axis);
    // The in-plane directions U and V, then the face direction N.
    static std::array<engine::Vec3, 3> GetMeshCreationAxisVectors(EMeshCreationAxis axis);
};

// The shapes are centred on the mesh's origin; the offset is accepted and not used.
class ZeloQuadMeshUtility {
  public:
    static MeshPtr CreateQuadMesh(EMeshCreationAxis axis, engine::Vec2 size = {1, 1},
                                  engine::Vec3 offset = {});
    static void MakeIntoAQuadMesh(engine::Mesh& mesh, EMeshCreationAxis axis, engine::Vec2 size = {1, 1},
                                  engine::Vec3 offset = {});
};

class ZeloTriangleMeshUtility {
  public:
    static MeshPtr CreateTriangleMesh(ETriangleType type, EMeshCreationAxis axis, engine::Vec2 size = {1, 1},
                                      engine::Vec3 offset = {});
    static void MakeIntoATriangleMesh(ETriangleType type, engine::Mesh& mesh, EMeshCreationAxis axis,
                                      engine::Vec2 size = {1, 1}, engine::Vec3 offset = {});
};

// Index lists: `offset` is added to every index, `flip` reverses the winding.
class ProceduralMeshUtility {
  public:
    static void AddTriangle(std::vector<int>& indices, int a, int b, int c, int offset = 0,
                            bool flip = false);
    // Writes at `start` and advances it by 3.
    static void AddTriangle(std::vector<int>& indices, int& start, int a, int b, int c, int offset,
                            bool flip);
    // The triangles (0, 1, 3) and (3, 1, 2).
    static void AddQuad(std::vector<int>& indices, int offset = 0, bool flip = false);
    // The triangles (a, b, d) and (d, b, c).
    static void AddQuad(std::vector<int>& indices, int a, int b, int c, int d, int offset = 0,
                        bool flip = false);
    static void AddQuad(std::vector<int>& indices, int& start, int offset, bool flip);
    static void AddQuad(std::vector<int>& indices, int& start, int a, int b, int c, int d, int offset,
                        bool flip);
};

class ZeloMeshColorUtility {
  public:
    static void SetVertexColor(engine::Mesh& mesh, engine::Color color);
    // Fills and assigns the caller's buffer.
    static void SetVertexColor(engine::Mesh& mesh, engine::Color color, std::vector<engine::Color>& buffer);
    static void SetVertexColorAlpha(engine::Mesh* mesh, float alpha);
    static void SetVertexColorIntensity(engine::Mesh* mesh, float intensity);
    static std::vector<engine::Color> CreateVertexColorBuffer(const engine::Mesh& mesh);
};

class ZeloMeshCopyUtility {
  public:
    static MeshPtr CopyMesh(const engine::Mesh* source);
    static void CopyMesh(const engine::Mesh* source, engine::Mesh& target);
};

class ZeloMeshTangentUtility {
  public:
    // Needs normals and texture coordinates for every vertex.
    static void CalculateMeshTangents(engine::Mesh& mesh);
};

class ZeloMeshGizmosUtility {
  public:
    // Editor drawing; draws in red whatever colour is given.
    static void DrawNormalsGizmos(const engine::Mesh* mesh, engine::Color colour, float size);
};

class LinkRendererAlphaToGroupAlpha : public engine::Component {
    ENGINE_COMPONENT(LinkRendererAlphaToGroupAlpha, "Zelo.LinkRendererAlphaToGroupAlpha")
  public:
    engine::Ref<engine::CanvasRenderer> canvasFrom;
    engine::Ref<engine::CanvasGroup> groupTo;
    float scale = 1;

    void Reflect(engine::Reflector& r) override {
        Component::Reflect(r);
        r("canvasFrom", canvasFrom);
        r("groupTo", groupTo);
        r("scale", scale);
    }

  protected:
    void LateUpdate() override;
};

}  // namespace Zelo
