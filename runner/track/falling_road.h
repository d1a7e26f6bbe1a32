// A road whose parts (children from the fourth on) shake, then drop one by one once a racer steps
// on it; the road is rebuilt after a fall it causes and at each level initialisation.
#pragma once

#include "engine/core/core.h"
#include "engine/core/single_instance.h"
#include "runner/data/level.h"
#include "runner/tools/animation_script.h"

namespace runner {

class ActorControllerBase;

class FallingRoadScript : public engine::Component {
    ENGINE_COMPONENT(FallingRoadScript, "Runner.FallingRoadScript")

  public:
    static constexpr int kFirstPart = 3;
    engine::Event<engine::GameObject&, ActorControllerBase*> onStageFallen;
    engine::Ref<ToolScripts::AnimationScript> _animationScript;
    engine::Ref<ActorControllerBase> _triggeredActor;
    bool _startedToFall = false;

    void StartFalling(ActorControllerBase* actor);
    void ResetRoad();
    void OnLevelInitialized(const DataScripts::Level& level);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::EventToken levelToken_;
    bool subscribed_ = false;
};

}  // namespace runner
