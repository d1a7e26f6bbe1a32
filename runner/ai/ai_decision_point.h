// A trigger box in front of a timed obstacle where a computer racer stops and waits until the
// stage's obstacle clock is inside one of the box's windows. The stage turns it with itself.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner {
class StageScript;
}

namespace runner::AI {

class AiDecisionPoint : public engine::Component {
    ENGINE_COMPONENT(AiDecisionPoint, "AI.AiDecisionPoint")

  public:
    static constexpr const char* kTag = "AiDecisionPoint";
    // A window farther than this from the clock does not count.
    static constexpr float kMaxGap = 10000.0f;
    // The window moves later by this much at the full run blend.
    static constexpr float kForwardShift = 0.04f;

    // Windows in the stage's signed obstacle progress (-1 to 1): from x to y.
    std::vector<engine::Vec2> properTimeIntervalToMove;
    bool actorCanWaitHere = true;
    bool actorCanMakeComboHere = false;
    engine::Ref<StageScript> _stage;
    float Length = 0.0f;

    StageScript* GetStage() const { return _stage.Get(); }
    // The window holding the clock's time, else the nearest one (the earlier on a tie); -1 when
    // none is near enough.
    int GetClosestTimeIntervalIndex() const;
    int GetClosestTimeIntervalIndex(float t) const;
    // The current timing test: a chance per call by AI power, then the inner part of the window,
    // or with a mistake a band just outside it.
    bool IsCurrentTimeProper(float characterForwardSpeed, bool makeMistake, bool instantly) const;
    // The former test: a random moment, likelier near the centre of a window widened by the rate.
    bool IsCurrentTimeProper(float characterForwardSpeed, bool instantly, float mistakeRate) const;

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;

  private:
    struct Window {
        float centre = 0.0f, half = 0.0f, distance = 0.0f;
        bool any = false;
    };
    Window ShiftedWindow(float characterForwardSpeed) const;
};

}  // namespace runner::AI
