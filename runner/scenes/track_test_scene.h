// "RunnerTrackTest": the test builder lays every obstacle template in order; a test racer runs
// while the screen is held, a camera follows it, and a back button returns to the hub.
#pragma once

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner {

class ActorControllerBase;

class TrackTestDriver : public engine::Component {
    ENGINE_COMPONENT(TrackTestDriver, "Runner.TrackTestDriver")

  public:
    static constexpr const char* kSceneName = "RunnerTrackTest";
    engine::Ref<ActorControllerBase> racer;
    engine::Ref<engine::Transform> cameraRig;
    // Computer racers that run on their own (the benchmark's), beside the held one.
    std::vector<engine::Ref<ActorControllerBase>> autoRunners;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void Prepare(ActorControllerBase* actor, float lane);
    static void Advance(ActorControllerBase* actor, bool run);
    bool wasActive_ = true;
};

void BuildTrackTestScene(engine::Scene& scene);
// The same scene with computer racers that run on their own beside the test racer.
void BuildTrackTestSceneWith(int computerRacers);

}  // namespace runner
