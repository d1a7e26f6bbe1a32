// The child components a block makes for its special kinds (spike colliders, the point effector,
// the pivot rotator, the explode parts) and the level props blocks and the player meet (black
// holes, collectibles).
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/line_renderer.h"
#include "engine/core/render/particle_system.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/physics2d.h"
#include "main_game/blocks/block_types.h"
#include "main_game/effects/shape_mesh.h"
#include "main_game/level/level_records.h"

namespace Lumora::Game {

class BlockController;

// A straight spike strip: its box collider kills the player.
class SpikeController : public engine::Component {
    ENGINE_COMPONENT(SpikeController, "Lumora.Game.SpikeController")

  public:
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::BoxCollider2D> col;
    void Reflect(engine::Reflector& r) override;
    // Collider and sprite take the size; the sprite is hidden (the outline draws the spikes).
    void Setup(engine::Vec2 size);
};

// The spiked band along a circle's rim.
class SpikeRoundController : public engine::Component {
    ENGINE_COMPONENT(SpikeRoundController, "Lumora.Game.SpikeRoundController")

  public:
    engine::Ref<engine::PolygonCollider2D> p;
    float radius = 1;
    SpikeSetup spikes;
    void Reflect(engine::Reflector& r) override;
    void SetMesh(float radius, const SpikeSetup& spikeSetup);
};

// A marker: a block overlapping a trigger that carries it goes dark.
class BlackHoleController : public engine::Component {
    ENGINE_COMPONENT(BlackHoleController, "Lumora.Game.BlackHoleController")
};

class CollectibleController : public engine::Component {
    ENGINE_COMPONENT(CollectibleController, "Lumora.Game.CollectibleController")

  public:
    CollectibleEffect effect = CollectibleEffect::None;
    engine::Ref<engine::Rigidbody2D> target;
    engine::Vec2 startPos, travel, vel;
    float t = 0;

    void Reflect(engine::Reflector& r) override;
    engine::Rigidbody2D* rb2d();
    engine::Collider2D* col();
    engine::Collider2D* childCol();
    engine::Rect worldRect();
    // Starts the 0.2 s fly-in to the body.
    void MoveToTransform(engine::Rigidbody2D* otherRb2d);

  protected:
    void Update() override;

  private:
    engine::Ref<engine::Rigidbody2D> _rb2d;
    engine::Ref<engine::Collider2D> _col, _childCol;
};

class EffectorController : public engine::Component {
    ENGINE_COMPONENT(EffectorController, "Lumora.Game.EffectorController")

  public:
    engine::Ref<engine::CircleCollider2D> col;
    engine::Ref<engine::PointEffector2D> effector;
    engine::Ref<engine::SpriteRenderer> sr;
    engine::Ref<engine::ParticleSystem> attractParticles;
    engine::Ref<engine::ParticleSystem> deflectParticles;
    void Reflect(engine::Reflector& r) override;
    void Setup(float radius, float power, engine::Color color, float damper);
};

class PivotRotator : public engine::Component {
    ENGINE_COMPONENT(PivotRotator, "Lumora.Game.PivotRotator")

  public:
    engine::Ref<engine::GameObject> pivot;
    engine::Ref<engine::LineRenderer> line;
    engine::Vec3 pivotPosition;
    void Reflect(engine::Reflector& r) override;
    void Refresh();

  protected:
    void OnDisable() override;
};

}  // namespace Lumora::Game

namespace Lumora {

// Cuts a bomb box into polygon parts along rays from its centre through the explode points.
class ExplodePartsController : public engine::Component {
    ENGINE_COMPONENT(ExplodePartsController, "Lumora.ExplodePartsController")

  public:
    using Edge = ExplodeEdge;

    engine::Ref<engine::GameObject> partsPivot;
    std::vector<engine::Ref<Game::BlockController>> parts;
    std::vector<engine::Ref<engine::GameObject>> points;
    engine::Vec2 size;
    std::vector<std::vector<engine::Vec3>> allPolys;

    void Reflect(engine::Reflector& r) override;
    void SetSize(engine::Vec2 newSize, int colorIdx);
    void SetPoints(const std::vector<engine::Vec2>& pts);
    std::vector<Edge> GetEdges() const;
    void SetExplosionParts();
    static engine::Vec2 GetCornerPoint(int idx, engine::Vec2 halfSize);
    // The part polygons of the current points (also kept in allPolys).
    std::vector<std::vector<engine::Vec3>> GetPoints();
};

}  // namespace Lumora
