// Scenery components on the stages: see-through points, the finish-line particles, the sky and
// water themes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"

namespace runner {

class ObstacleTransparencyCheckPoint : public engine::Component {
    ENGINE_COMPONENT(ObstacleTransparencyCheckPoint, "Runner.ObstacleTransparencyCheckPoint")

  public:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> defaultMaterial, transparentMaterial;

    void MakeObstacleTransparent(bool transparent);
    // Every point of the scene back to its default material.
    static void MakeAllObstaclesVisible();

    void Reflect(engine::Reflector& r) override;
};

class LevelEndParticleScript : public engine::Component {
    ENGINE_COMPONENT(LevelEndParticleScript, "Runner.LevelEndParticleScript")

  public:
    engine::Ref<engine::ParticleSystem> particleObject;
    void PlayParticle();
    void StopParticle();
    void Reflect(engine::Reflector& r) override;
};

}  // namespace runner
