// The bonus crowd: its racers, the held touch that walks them, and their looks for a bonus level.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/tools/touch_manager.h"

namespace runner {

class BonusLevelCharactersController : public engine::Component {
    ENGINE_COMPONENT(BonusLevelCharactersController, "Runner.BonusLevelCharactersController")

  public:
    std::vector<engine::Ref<ActorControllerBase>> allActors;
    std::vector<engine::Ref<ActorControllerBase>> _actorsCompletedCurrentStage, _currentActors;
    bool isPressing = false;
    std::vector<engine::Vec3> _defaultPositions;
    std::shared_ptr<engine::Material> bonusActorMaterial;

    // The stage the formation is heading for; the bonus camera looks at it.
    StageScript* CurrentStage() const;
    void OnTouchMoved(const ToolScripts::TouchInput& touch);
    void OnTouchEnded(const ToolScripts::TouchInput& touch);
    void SetCharacterTexture(std::shared_ptr<engine::Texture> texture);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace runner
