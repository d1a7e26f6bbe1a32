// The one component on which the runner's delayed and per-frame actions run. Its routines end
// with its object; their end actions then never run.
#pragma once

#include <functional>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner {

class WaitRoutineRunner : public engine::Component {
    ENGINE_COMPONENT(WaitRoutineRunner, "Runner.WaitRoutineRunner")

  public:
    using Action = std::function<void()>;
    using CustomWaitDelegate = std::function<bool()>;
    using CustomUpdateDelegate = std::function<bool(float)>;

    static WaitRoutineRunner* Instance() { return engine::LiveInstance(instance_); }

    engine::RoutineHandle WaitForSeconds(float seconds, Action action);
    engine::RoutineHandle WaitForEndOfFrame(Action action);
    engine::RoutineHandle WaitForFixedUpdate(Action action);
    // Waits while the predicate holds, first tested on the next frame; then the end action.
    engine::RoutineHandle WaitUntil(CustomWaitDelegate predicate, Action end);
    // Every frame from the next one with the elapsed time clamped to the seconds, the last call
    // with exactly the seconds; then the end action.
    engine::RoutineHandle UpdateForSeconds(float seconds, std::function<void(float)> callback, Action end);
    engine::RoutineHandle UpdateWhile(CustomUpdateDelegate callback, Action end);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<WaitRoutineRunner> instance_;
};

}  // namespace runner
