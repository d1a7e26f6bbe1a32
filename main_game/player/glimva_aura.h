// The magic hat's aura: a large trigger circle that follows the figure while it is in play and hands
// every contact to the player, which lights the plain unlit blocks among them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/sprite.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/physics2d/physics2d.h"

namespace Lumora::Game {

class LumeqPlayerController;

class GlimvaAura : public engine::Component {
    ENGINE_COMPONENT(GlimvaAura, "Lumora.Game.GlimvaAura")

  public:
    void Reflect(engine::Reflector& r) override;

    // Fills the colours up to `numberOfOrbs` and switches the trigger off and on, so that blocks
    // already inside the circle report a fresh contact.
    void ActivateAura(std::vector<engine::Color> colorsIn = {});
    void DeactivateAura();
    void ShowAura();
    void HideAura();
    void InjectController(LumeqPlayerController* owner);
    void CreateAura(std::shared_ptr<engine::Sprite> orb, std::shared_ptr<engine::Sprite> auraSprite_,
                    engine::GameObject* particles);

    bool isActive() const { return isActivated; }
    const std::vector<engine::Color>& orbColors() const { return colors; }
    engine::GameObject* particles() const { return auraParticles.Get(); }

  protected:
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    bool isActivated = false;
    engine::Ref<LumeqPlayerController> player;
    std::shared_ptr<engine::Sprite> orbSprite;
    std::shared_ptr<engine::Sprite> auraSprite;
    int numberOfOrbs = 3;
    std::vector<engine::Color> colors;
    engine::Ref<engine::GameObject> auraParticles;
};

}  // namespace Lumora::Game
