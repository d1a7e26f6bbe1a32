// The player's racer: it runs only while the input says so, turns the distance run into score,
// jumps on a swing at a press, and wears what the gold store has in use once the race is set up.
#pragma once

#include "runner/actors/actor_controller_base.h"

namespace runner {

class PlayerController : public ActorControllerBase {
    ENGINE_COMPONENT(PlayerController, "Runner.PlayerController")

  public:
    static PlayerController* Instance() { return engine::LiveInstance(instance_); }
    static void SetInstance(PlayerController* p) { instance_ = p; }

    float _distanceCounterForScore = 0.0f;

    using ActorControllerBase::Move;
    // One frame of running.
    void Move();
    void Stop();
    void CheckForJump();
    void Fail(engine::Vec3 ragdollForce) override;
    // The store's character, shirt and finish dance in use; without a store in the scene, the
    // stored in-use ids of characters and dances.
    void DressFromStore();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { engine::ReleaseSingleInstance(instance_, this); }

  private:
    static inline engine::Ref<PlayerController> instance_;
};

}  // namespace runner
