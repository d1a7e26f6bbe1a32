// The two procedural meshes of a block: the fill of circles and polygons (ShapeMesh, which also
// holds a polygon's corners as child objects) and the thick outline with its spiked stretches
// (LineMesher). Coordinates are in the block's local space, z = 0.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/mesh.h"
#include "engine/core/render/mesh_renderer.h"
#include "engine/core/render/sprite.h"
#include "main_game/level/level_records.h"

namespace Lumora {
// One crack of a bomb box: from an explode point straight out to the box's side (0 top, 1 right,
// 2 bottom, 3 left).
struct ExplodeEdge {
    int side = 0;
    engine::Vec2 start;
    engine::Vec2 end;
};
}  // namespace Lumora

namespace Lumora::Game {

class ShapeMesh : public engine::Component {
    ENGINE_COMPONENT(ShapeMesh, "Lumora.Game.ShapeMesh")

  public:
    struct PolyPoint {
        engine::Ref<engine::GameObject> point;
        bool addSpikes = false;
        void Reflect(engine::Reflector& r) {
            r("point", point);
            r("addSpikes", addSpikes);
        }
    };

    std::vector<PolyPoint> points;
    ShapeType shape = ShapeType::Circle;
    float radius = 0.5f;

    void Reflect(engine::Reflector& r) override;

    void SetupCircle(float newRadius);
    void SetupPolygon();
    void UpdateMesh();
    std::vector<engine::Vec3> GetPolygonPoints();
    static std::vector<engine::Vec3> GetCirclePoints(float radius);
    std::shared_ptr<engine::Mesh> GetMesh(const std::vector<engine::Vec3>& pts) const;
    std::shared_ptr<engine::Mesh> GetMesh();
    float GetSize();
    void SetPoints(const std::vector<engine::Vec3>& p);
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SetColor(int index);
    void SetColor(engine::Color c);

  protected:
    void Awake() override { EnsurePoints(); }

  private:
    void EnsurePoints();
};

class LineMesher : public engine::Component {
    ENGINE_COMPONENT(LineMesher, "Lumora.Game.LineMesher")

  public:
    engine::MeshFilter* mf();
    engine::MeshRenderer* mr();
    std::shared_ptr<engine::Material> mat();

    void SetColor(engine::Color c);
    void SetColor(int index);
    void MakeQuad(engine::Vec2 size, const std::array<SpikeSetup, 4>& spikes, int colorIdx);
    void MakeCircle(float radius, float min, float max, int colorIdx);
    void MakePolygon(const std::vector<ShapeMesh::PolyPoint>& pts, int colorIdx);
    void MakeExploding(engine::Vec2 size, const std::vector<ExplodeEdge>& edges, int colorIdx);

    // What a mesh is built from; public for the mesh's own tests.
    struct Builder {
        std::vector<engine::Vec3> vertices;
        std::vector<engine::Vec2> uvs;
        std::vector<int> triangles;
        void AddLine(engine::Vec2 p1, engine::Vec2 p2, bool spiked);
        void AddLineSpiked(engine::Vec2 p1, engine::Vec2 p2, const SpikeSetup* setup);
        void MakeQuadLine(engine::Vec2 a, engine::Vec2 b, const SpikeSetup& setup);
    };

  private:
    void SetMesh(Builder&& b, int colorIdx);

    engine::Ref<engine::MeshFilter> _mf;
    engine::Ref<engine::MeshRenderer> _mr;
};

}  // namespace Lumora::Game
