/*
 * Holds the animations that keep the racer on or near the stage path: runs, dance, climbs, rope,
 * ladder, ramp, zipline and slide. Apart from the dance, a start clears isReady and sets it again
 * after startDuration, and the controller waits for that. The climbs, rope and ladder share one
 * set of routines steered by the values in their constructors: root motion carries the model, then
 * the racer is handed back to the path. The ramp and zipline place the body themselves once ready
 * and finish with a snap, while the slide adds the movement of the road beneath it.
 */
#include "runner/anims/obstacle_anims.h"

#include "runner/actors/actor_controller_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/anims/rope_and_roads.h"
#include "runner/track/physics_simulation.h"

namespace runner {

using engine::Vec3;

// --- Runs ------------------------------------------------------------------------------------

engine::Routine RunAnim::ReadyAfterStart() {
    co_await engine::WaitForSeconds{startDuration};
    isReady = true;
    // The hook comes after the flag, so a subclass can adjust the animator once the start is over,
    // as SlideRunAnim does with the turn.
    OnReady();
}

void RunAnim::StartAnim() {
    isReady = false;
    StartRoutine(ChangeAnim());
    StartRoutine(ReadyAfterStart());
}

void RunAnim::Move() {
    // The blend grows by the smoothness per second: a value of 2 takes half a second from rest to
    // full. The controller reads the result right after this call to decide whether the racer
    // moves.
    forward = engine::mathf::Clamp01(forward + runAnimSmoothness * engine::Time::deltaTime());
    if (anim) anim->SetFloat("Forward", forward);
}

void RunAnim::Stop() {
    forward = engine::mathf::Clamp01(forward - runAnimSmoothness * engine::Time::deltaTime());
    if (anim) anim->SetFloat("Forward", forward);
}

void RunAnim::EndAnim(bool resetFoward) {
    isReady = false;
    // Without the reset the blend survives the switch, which the swing needs to slow down from it.
    if (resetFoward) AnimationBase::Stop();
}

void RunAnim::Reflect(engine::Reflector& r) {
    AnimationBase::Reflect(r);
    r("runAnimSmoothness", runAnimSmoothness);
}

engine::Routine UnbalancedRunAnim::ReadyAfterStart() {
    co_await engine::WaitForSeconds{startDuration};
    isReady = true;
}

void UnbalancedRunAnim::StartAnim() {
    isReady = false;
    StartRoutine(ChangeAnim());
    StartRoutine(ReadyAfterStart());
}

void UnbalancedRunAnim::EndAnim(bool) {
    isReady = false;
    AnimationBase::Stop();
}

void DanceAnim::StartAnim() {
    StartRoutine(ChangeAnim());
    // Ready at once, without startDuration, so the controller's switch ends while the layer may
    // still be fading in.
    isReady = true;
}

void DanceAnim::EndAnim(bool) {
    if (anim) anim->SetFloat("DanceId", -1.0f);
}

// --- Climbs, rope, ladder --------------------------------------------------------------------

ClimbForwardAnim::ClimbForwardAnim() {
    moveType = MoveType::climbForward;
    boolName = "IsForwardClimb";
    rootMotionOnStart = true;
    rootMotionOffWhenReady = true;
    // The start itself is the climb by root motion, so the racer is put on the path when it is
    // ready and again after the ending.
    handBackWhenReady = HandBack::Snap;
    handBackAtEnd = HandBack::Snap;
}

ClimbUpAnim::ClimbUpAnim() {
    moveType = MoveType::climbUp;
    boolName = "IsUpClimb";
    handBackAtEnd = HandBack::EaseEachFrame;
}

RopeAnim::RopeAnim() {
    moveType = MoveType::rope;
    boolName = "OnRope";
    handBackAtEnd = HandBack::EaseEachStep;
}

LadderAnim::LadderAnim() {
    moveType = MoveType::ladder;
    boolName = "OnLadder";
    rootMotionOnStart = true;
    rootMotionOffWhenReady = true;
    // Root motion and the snaps go to the rigid body's object here; Moved falls back to the
    // model's parent when there is no body.
    target = Target::RacerBody;
    handBackAtEnd = HandBack::FinishAndSnap;
}

engine::Transform* PathObstacleAnim::Moved() const {
    if (target == Target::RacerBody && rigid) return rigid->transform();
    return RacerTransform();
}

void PathObstacleAnim::StartAnim() {
    isReady = false;
    StartRoutine(ChangeAnim());
    StartRoutine(StartWait());
    if (anim && !boolName.empty()) anim->SetBool(boolName, true);
    if (rootMotionOnStart) applyRootMotion = true;
}

engine::Routine PathObstacleAnim::StartWait() {
    co_await engine::WaitForSeconds{startDuration};
    isReady = true;
    // Root motion must be off before the hand-back, or it would pull the racer away from the point
    // just set.
    if (rootMotionOffWhenReady) applyRootMotion = false;
    HandBackToPath(handBackWhenReady);
}

void PathObstacleAnim::EndAnim(bool) {
    isReady = false;
    if (anim && !boolName.empty()) anim->SetBool(boolName, false);
    AnimationBase::Stop();
    // Runs beside the controller's switch, which waits for the same endDuration before it starts
    // the next animation.
    StartRoutine(FinishWait());
}

engine::Routine PathObstacleAnim::FinishWait() {
    applyRootMotion = true;
    co_await engine::WaitForSeconds{endDuration};
    applyRootMotion = false;
    HandBackToPath(handBackAtEnd);
}

void PathObstacleAnim::HandBackToPath(HandBack how) {
    switch (how) {
        case HandBack::None:
            return;
        case HandBack::Snap:
            SnapToPath(Moved());
            return;
        case HandBack::FinishAndSnap:
            if (anim) anim->SetTrigger("Finish");
            SnapToPath(Moved());
            return;
        case HandBack::EaseEachFrame:
        case HandBack::EaseEachStep: {
            StageScript* stage = Stage();
            if (!stage || !control) return;
            // The goal is worked out once, so the easing heads for a fixed point even if the racer
            // moves meanwhile.
            StartRoutine(NextPosition(stage->ReCalculateCurrentPosition(control.Get())));
            return;
        }
    }
}

engine::Routine PathObstacleAnim::NextPosition(Vec3 goal) {
    const bool perStep = handBackAtEnd == HandBack::EaseEachStep;
    // The easing lasts 0.2 s and closes a share of 5 times dt of the remaining gap each time. At
    // 0.02 s that is a tenth for about ten rounds, which leaves roughly 35% of the gap, so the
    // racer is drawn towards the goal and not set on it.
    float remaining = 0.2f;
    while (remaining > 0.0f) {
        if (perStep)
            co_await engine::WaitForFixedUpdate{};
        else
            co_await engine::WaitForEndOfFrame{};
        const float dt = perStep ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
        engine::Transform* racer = RacerTransform();
        const Vec3 from = perStep ? racer->position() : transform()->position();
        racer->SetPosition(Vec3::Lerp(from, goal, 5.0f * dt));
        remaining -= dt;
    }
}

void PathObstacleAnim::OnAnimatorMove(engine::Animator& animator) {
    if (!applyRootMotion || !InMotionState()) return;
    engine::Transform* moved = Moved();
    if (target == Target::RacerBody && rigid)
        rigid->SetPosition(rigid->position() + animator.deltaPosition());
    else
        moved->SetPosition(moved->position() + animator.deltaPosition());
}

// --- Ramp and zipline ------------------------------------------------------------------------

engine::Transform* BodyPathAnim::Body() const {
    return rigid ? rigid->transform() : RacerTransform();
}

// Starts no FinishWait, unlike PathObstacleAnim: MoveOnPath has already started it at the end of
// the ride.
void BodyPathAnim::EndAnim(bool) {
    isReady = false;
    AnimationBase::Stop();
    if (anim) anim->SetTrigger("Finish");
}

void BodyPathAnim::OnAnimatorMove(engine::Animator& animator) {
    if (!ApplyRootMotion || !InMotionState() || !rigid) return;
    rigid->SetPosition(rigid->position() + animator.deltaPosition());
}

engine::Routine BodyPathAnim::FinishWait() {
    ApplyRootMotion = true;
    co_await engine::WaitForSeconds{endDuration};
    ApplyRootMotion = false;
    SnapToPath(Body());
}

void RampAnim::StartAnim() {
    isReady = false;
    StartRoutine(ChangeAnim());
    ApplyRootMotion = false;
    StartRoutine(StartWait());
}

engine::Routine RampAnim::StartWait() {
    co_await engine::WaitForSeconds{startDuration};
    isReady = true;
    StartRoutine(MoveOnPath());
}

engine::Routine RampAnim::MoveOnPath() {
    // The inner body stays off while the recording places the racer, and comes back on after the
    // last point.
    if (animControl) animControl->SetInnerState(false);
    StageScript* stage = Stage();
    // If the stage, its simulation or the recording is absent, the ride is skipped, but the
    // animator flags are still cleared and the finish still runs.
    PhysicsSimulation* sim = stage ? stage->simulationData.Get() : nullptr;
    RampData* data = sim ? sim->GetRampData() : nullptr;
    if (data) {
        // A copy: the recording is shared by every racer.
        const std::vector<PointData> points = data->movePoints;
        for (const PointData& p : points) {
            // One recorded point is used per physics step, so the number of points sets the length
            // of the ride: 100 points at 0.02 s take 2 s.
            co_await engine::WaitForFixedUpdate{};
            if (!sim) break;
            // The points are stored relative to the simulation's object, so the recording follows
            // wherever the stage has been placed.
            Body()->SetPosition(sim->transform()->TransformPoint(p.point));
            if (!anim) continue;
            switch (p.state) {
                case PointState::onRamp:
                    anim->SetBool("OnRamp", true);
                    break;
                case PointState::onAir:
                    anim->SetBool("IsFalling", true);
                    break;
                case PointState::finished:
                    anim->SetBool("OnRamp", false);
                    ApplyRootMotion = true;
                    break;
                case PointState::onGround:
                    break;
            }
        }
    }
    if (anim) {
        anim->SetBool("OnRamp", false);
        anim->SetBool("IsFalling", false);
    }
    StartRoutine(FinishWait());
    if (animControl) animControl->SetInnerState(true);
}

void ZiplineAnim::StartAnim() {
    isReady = false;
    StartRoutine(ChangeAnim());
    if (anim) anim->SetBool("OnZipline", true);
    ApplyRootMotion = true;
    StartRoutine(StartWait());
}

engine::Routine ZiplineAnim::StartWait() {
    co_await engine::WaitForSeconds{startDuration};
    isReady = true;
    StartRoutine(MoveOnPath());
}

engine::Routine ZiplineAnim::MoveOnPath() {
    ApplyRootMotion = false;
    if (animControl) animControl->SetInnerState(false);
    StageScript* stage = Stage();
    ZiplineData* line = stage ? stage->ziplineData.Get() : nullptr;
    // The ride time divides by the speed, so a speed of zero or less skips the ride and goes
    // straight to the finish.
    if (line && line->GetZiplineSpeed() > 0.0f) {
        const Vec3 d = line->GetZiplineDirection();
        const float v = line->GetZiplineSpeed();
        // The direction vector carries the line's length as well: 12 units at a speed of 6 give a
        // ride of 2 s. The last frame may overshoot a little, and the snap in FinishWait settles
        // the racer on the path.
        float time = d.Magnitude() / v;
        while (time > 0.0f) {
            co_await engine::WaitForEndOfFrame{};
            const float dt = engine::Time::deltaTime();
            Body()->SetPosition(Body()->position() + d.Normalized() * v * dt);
            time -= dt;
        }
    }
    if (anim) anim->SetBool("OnZipline", false);
    if (animControl) animControl->SetInnerState(true);
    StartRoutine(FinishWait());
}

// --- Slide run -------------------------------------------------------------------------------

void SlideRunAnim::OnReady() {
    if (anim) anim->SetFloat("Turn", 0.0f);
}

void SlideRunAnim::EndAnim(bool resetFoward) {
    RunAnim::EndAnim(resetFoward);
    // Without this the road would go on shifting the racer after the slide has ended.
    DisconnectToActiveRoad();
}

void SlideRunAnim::Update() {
    if (isReady) UpdateActiveRoad();
}

void SlideRunAnim::UpdateActiveRoad() {
    // The cast starts 0.2 above the feet so that the surface they stand on lies below its starting
    // box.
    const auto hit = engine::Physics::BoxCast(transform()->position() + Vec3::Up() * 0.2f,
                                              {0.03f, 0.03f, 0.03f}, Vec3::Down(), engine::Quat::Identity(),
                                              engine::mathf::kInfinity, sliderRoadLayer);
    if (!hit) {
        DisconnectToActiveRoad();
        // Die clears isReady, so Update stops probing and the racer fails once, not on each frame.
        Die();
        return;
    }
    auto* road = hit.collider->gameObject()->GetComponent<SlideRoad>();
    // Staying on the same road keeps the one subscription; a second would apply each displacement
    // twice.
    if (road && road == activeRoad.Get()) return;
    // The old road must be released before activeRoad and roadToken_ are overwritten, since both
    // are needed to remove the handler. A surface that isn't a slide road ends the link without
    // failing the racer.
    DisconnectToActiveRoad();
    if (!road) return;
    activeRoad = road;
    roadToken_ = road->onDeltaChanged.Add(this, [this](Vec3 d) { RoadMoveUpdate(d); });
}

void SlideRunAnim::DisconnectToActiveRoad() {
    if (auto* road = activeRoad.Get()) road->onDeltaChanged.Remove(roadToken_);
    activeRoad.Reset();
}

void SlideRunAnim::RoadMoveUpdate(Vec3 displacement) {
    engine::Transform* body = rigid ? rigid->transform() : RacerTransform();
    body->SetPosition(body->position() + displacement);
}

void SlideRunAnim::Die() {
    if (control) control->Fail(Vec3::Forward() * 5.0f + Vec3::Down() * 0.001f);
    isReady = false;
}

void SlideRunAnim::Reflect(engine::Reflector& r) {
    RunAnim::Reflect(r);
    r("sliderRoadLayer", sliderRoadLayer);
}

}  // namespace runner
