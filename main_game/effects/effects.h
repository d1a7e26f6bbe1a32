// The pooled particle effects of the blocks: the light-up burst shaped like a block, the larger
// celebration on the block lit last, and the star burst. Each returns itself to the object pool
// once its main particle system has stopped.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/core.h"
#include "engine/core/render/mesh.h"
#include "engine/core/render/particle_system.h"
#include "main_game/data/object_pool.h"

namespace Lumora::Game {

class GlimvaFX : public Data::PooledObject {
    ENGINE_COMPONENT(GlimvaFX, "Lumora.Game.GlimvaFX")

  public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> glow;
    engine::Ref<engine::ParticleSystem> trail;

    void Reflect(engine::Reflector& r) override;

    void PlayBox(engine::Transform* parent, engine::Vec3 scale);
    void PlayCircle(engine::Transform* parent, float radius);
    void PlayPolygon(engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Setup(engine::Transform* parent, engine::ParticleSystemShapeType shape, engine::Vec3 scale,
               float radius, std::shared_ptr<engine::Mesh> mesh);
};

class CelebrationFX : public Data::PooledObject {
    ENGINE_COMPONENT(CelebrationFX, "Lumora.Game.CelebrationFX")

  public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> trail;

    void Reflect(engine::Reflector& r) override;

    void Setup(engine::Transform* parent, engine::ParticleSystemShapeType shape, engine::Vec3 scale,
               float radius, std::shared_ptr<engine::Mesh> mesh);
    void PlayBox(engine::Transform* parent, engine::Vec3 scale);
    void PlayCircle(engine::Transform* parent, float radius);
    void PlayPolygon(engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh);

  protected:
    void Awake() override;
    void Update() override;
};

class ParticleFXBasic : public Data::PooledObject {
    ENGINE_COMPONENT(ParticleFXBasic, "Lumora.Game.ParticleFXBasic")

  public:
    std::function<void(ParticleFXBasic*)> returnAction;
    engine::Ref<engine::ParticleSystem> ps;

    void Init(std::function<void(ParticleFXBasic*)> action) { returnAction = std::move(action); }
    void Play();

  protected:
    void Update() override;
};

}  // namespace Lumora::Game
