// A level's materials, made from the theme's templates once the field exists: the painted-cell
// materials (one, one per scheme colour, or a two-colour fogged one) and the light block material
// shared by every wall and the border.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/render/render.h"
#include "kit/events/fire_event.h"
#include "kit/singletons/scene_singleton.h"

namespace Rivulo {

class LevelColorScheme;

class ThemeMaterials : public kit::SceneSingleton<ThemeMaterials> {
    ENGINE_COMPONENT(ThemeMaterials, "Rivulo.ThemeMaterials")
  public:
    engine::Color BallColor;
    engine::Color ParticlesColor;
    engine::Ref<LevelColorScheme> colorScheme;
    engine::Color uiColorLight = engine::Color::White();
    engine::Color uiColorDark = engine::Color(0.15f, 0.15f, 0.2f, 1);
    kit::FireEvent initEvent;
    std::shared_ptr<engine::Material> templateBlockTileLightMaterial;
    std::shared_ptr<engine::Material> templatePaintedTileMaterial;
    std::vector<std::shared_ptr<engine::Material>> paintedTileMaterials;
    std::shared_ptr<engine::Material> BlockTileMaterialLight;

    // The current level's scheme, asked of the world manager each time.
    LevelColorScheme* ColorScheme() const;
    void InitMaterials();
    virtual void InitPaintedMaterials();

    void Reflect(engine::Reflector& r) override;

  protected:
    void OnAwake() override;
    // A copy of the painted template (a white material when there is none).
    std::shared_ptr<engine::Material> CopyPaintedTemplate() const;
};

class DiscoThemeMaterials : public ThemeMaterials {
    ENGINE_COMPONENT(DiscoThemeMaterials, "Rivulo.DiscoThemeMaterials")
  public:
    void InitPaintedMaterials() override;
};

class WormThemeMaterials : public ThemeMaterials {
    ENGINE_COMPONENT(WormThemeMaterials, "Rivulo.WormThemeMaterials")
  public:
    void InitPaintedMaterials() override;
};

}  // namespace Rivulo
