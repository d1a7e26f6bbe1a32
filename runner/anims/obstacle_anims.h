// The movement animations, one per move type: when each is ready, what animator state it shows,
// whether root motion or a path of its own moves the racer, and how it hands the racer back to
// the stage path.
#pragma once

#include <string>

#include "runner/anims/animation_base.h"

namespace runner {

class SlideRoad;

// Runs, and the slide run's base: the run blend eases by runAnimSmoothness per second.
class RunAnim : public AnimationBase {
    ENGINE_COMPONENT(RunAnim, "Runner.RunAnim")

  public:
    float runAnimSmoothness = 2.0f;
    void Move() override;
    void Stop() override;
    void StartAnim() override;
    void EndAnim(bool resetFoward) override;
    void Reflect(engine::Reflector& r) override;

  protected:
    virtual void OnReady() {}
    engine::Routine ReadyAfterStart();
};

class UnbalancedRunAnim : public AnimationBase {
    ENGINE_COMPONENT(UnbalancedRunAnim, "Runner.UnbalancedRunAnim")

  public:
    void StartAnim() override;
    void EndAnim(bool resetFoward) override;

  private:
    engine::Routine ReadyAfterStart();
};

class DanceAnim : public AnimationBase {
    ENGINE_COMPONENT(DanceAnim, "Runner.DanceAnim")

  public:
    void StartAnim() override;
    void EndAnim(bool resetFoward) override;
};

// Climbs, ropes and ladders: an animator bool while in charge, root motion in "Motion" states, and
// the hand-back to the path at the end of the start and of the finish waits.
class PathObstacleAnim : public AnimationBase {
    ENGINE_COMPONENT(PathObstacleAnim, "Runner.PathObstacleAnim")

  public:
    enum class Target { RacerObject, RacerBody };
    enum class HandBack { None, Snap, EaseEachFrame, EaseEachStep, FinishAndSnap };

    bool applyRootMotion = false;

    void StartAnim() override;
    void EndAnim(bool resetFoward) override;
    void OnAnimatorMove(engine::Animator& animator) override;
    // Eases the racer to the target over 0.2 s.
    engine::Routine NextPosition(engine::Vec3 target);

  protected:
    std::string boolName;
    bool rootMotionOnStart = false;
    bool rootMotionOffWhenReady = false;
    HandBack handBackWhenReady = HandBack::None;
    HandBack handBackAtEnd = HandBack::Snap;
    Target target = Target::RacerObject;

  private:
    engine::Routine StartWait();
    engine::Routine FinishWait();
    engine::Transform* Moved() const;
    void HandBackToPath(HandBack how);
};

class ClimbForwardAnim : public PathObstacleAnim {
    ENGINE_COMPONENT(ClimbForwardAnim, "Runner.ClimbForwardAnim")

  public:
    ClimbForwardAnim();
};

class ClimbUpAnim : public PathObstacleAnim {
    ENGINE_COMPONENT(ClimbUpAnim, "Runner.ClimbUpAnim")

  public:
    ClimbUpAnim();
};

class RopeAnim : public PathObstacleAnim {
    ENGINE_COMPONENT(RopeAnim, "Runner.RopeAnim")

  public:
    RopeAnim();
};

class LadderAnim : public PathObstacleAnim {
    ENGINE_COMPONENT(LadderAnim, "Runner.LadderAnim")

  public:
    LadderAnim();
};

// The ramp and the zipline: they move the racer's body along a path of their own, then a finish
// wait (root motion on, after the end time off and the body back onto the stage path).
class BodyPathAnim : public AnimationBase {
    ENGINE_COMPONENT(BodyPathAnim, "Runner.BodyPathAnim")

  public:
    bool ApplyRootMotion = false;
    void EndAnim(bool resetFoward) override;
    void OnAnimatorMove(engine::Animator& animator) override;

  protected:
    engine::Routine FinishWait();
    engine::Transform* Body() const;
};

// Rides the stage's ramp recording, one point per physics step.
class RampAnim : public BodyPathAnim {
    ENGINE_COMPONENT(RampAnim, "Runner.RampAnim")

  public:
    void StartAnim() override;
    engine::Routine MoveOnPath();

  private:
    engine::Routine StartWait();
};

// Rides the stage's zipline from its start to its finish at its speed.
class ZiplineAnim : public BodyPathAnim {
    ENGINE_COMPONENT(ZiplineAnim, "Runner.ZiplineAnim")

  public:
    void StartAnim() override;
    engine::Routine MoveOnPath();

  private:
    engine::Routine StartWait();
};

// Runs on moving road parts: rides the part under the feet; no part under them is a fall.
class SlideRunAnim : public RunAnim {
    ENGINE_COMPONENT(SlideRunAnim, "Runner.SlideRunAnim")

  public:
    engine::Ref<SlideRoad> activeRoad;
    uint32_t sliderRoadLayer = engine::Physics::kAllLayers;

    // The segment's end lets go of the road part, so a part that moves on does not carry the racer.
    void EndAnim(bool resetFoward) override;
    void UpdateActiveRoad();
    void DisconnectToActiveRoad();
    void RoadMoveUpdate(engine::Vec3 displacement);
    void Die();
    void Reflect(engine::Reflector& r) override;

  protected:
    void OnReady() override;
    void Update() override;

  private:
    engine::EventToken roadToken_;
};

}  // namespace runner
