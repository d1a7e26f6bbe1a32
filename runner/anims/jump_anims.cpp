/*
 * Runs the swing and the trampoline as state machines whose coroutines push the racer's body on
 * each physics step until the state changes. StartAnim holds the body kinematic and waits, Jump
 * releases it with one push, and then a collision (swing) or a short downward probe (trampoline)
 * decides what the racer has reached. The height at take-off is remembered, and dropping too far
 * below it starts Die, which fails the racer. A landing makes the body kinematic again before the
 * racer is put back on the stage path.
 */
#include "runner/anims/jump_anims.h"

#include "runner/actors/actor_controller_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/tools/animation_script.h"
#include "runner/tools/collider_bridge.h"

namespace runner {

using engine::ForceMode;
using engine::Vec3;

namespace {

constexpr float kSlowDownSeconds = 0.3f;
constexpr float kSlowDownStep = 0.02f;
constexpr float kSwingLoopDelay = 1.2f;
constexpr float kFallBelowTakeOff = 0.75f;
constexpr float kLandingBelowTakeOff = 0.5f;

void SetBools(engine::Animator* anim, std::initializer_list<const char*> names, bool value) {
    if (!anim) return;
    for (const char* n : names) anim->SetBool(n, value);
}

}  // namespace

namespace Anims {

SwingAnim::SwingAnim() {
    moveType = MoveType::swing;
    totalIndexCount = 13;
}

void SwingAnim::Awake() {
    AnimationBase::Awake();
    _colliderListener = gameObject()->AddComponent<ToolScripts::ColliderBridge::ColliderListener>();
}

void SwingAnim::Start() {
    // The listener reports contacts in any state, so OnContact itself checks readiness and the
    // swing state.
    if (auto* l = _colliderListener.Get())
        l->onCollisionEnter = [this](const engine::Collision& c) { OnContact(c); };
}

void SwingAnim::SetColliders(bool state) {
    // True lets physics move the hands, false holds them kinematic.
    for (auto& hand : handColliders)
        if (hand) hand->SetIsKinematic(!state);
}

void SwingAnim::StartAnim() {
    isReady = false;
    ApplyRootMotion = false;
    // This must come before the new routines: a Die left from an earlier try would otherwise reset
    // the state and isReady in the middle of this one.
    StopAllRoutines();
    ResetRigid();
    swingState = SwingState::Waiting;
    if (animControl) animControl->SetInnerState(false);
    SetColliders(true);
    StartRoutine(ChangeAnim());
    StartRoutine(StartWait());
    StartRoutine(SlowDown());
}

engine::Routine SwingAnim::SlowDown() {
    if (!anim) co_return;
    // Takes 0.02 off the run blend per physics step for 0.3 s. With steps of 0.02 s, a full blend
    // of 1 ends near 0.7; a smaller one stops once it reaches zero or just below.
    float value = anim->GetFloat("Forward");
    float elapsed = 0.0f;
    while (elapsed < kSlowDownSeconds && value > 0.0f) {
        co_await engine::WaitForFixedUpdate{};
        value -= kSlowDownStep;
        anim->SetFloat("Forward", value);
        elapsed += engine::Time::fixedDeltaTime();
    }
}

void SwingAnim::Jump() {
    if (!isReady) return;
    // The same request means jump on while waiting and jump off while hanging; in the other states
    // it is ignored.
    switch (swingState) {
        case SwingState::Waiting:
            if (anim) anim->SetBool("StartSwing", true);
            swingState = SwingState::Jumping;
            ApplyRootMotion = true;
            StartRoutine(JumpToSwing());
            return;
        case SwingState::OnSwing:
            JumpFromSwing();
            return;
        default:
            return;
    }
}

engine::Routine SwingAnim::JumpToSwing() {
    if (!rigid) co_return;
    engine::Transform* racer = RacerTransform();
    rigid->SetIsKinematic(false);
    // Both flights and the landing test measure against this height, so it is taken before the
    // body leaves the ground.
    _safePosition = Height();
    rigid->AddForce((racer->forward() + racer->up()) * kJumpToSwingForce, ForceMode::Force);
    while (swingState != SwingState::OnSwing) {
        co_await engine::WaitForFixedUpdate{};
        if (!rigid) co_return;
        // The bar can be caught during the wait, and CatchSwing has then made the body kinematic,
        // so no further pull should follow.
        if (swingState == SwingState::OnSwing) break;
        // Testing for Jumping makes Die start once. The pull below goes on while falling, so the
        // racer keeps dropping.
        if (swingState == SwingState::Jumping && Height() < _safePosition) {
            if (anim) anim->SetBool("IsFalling", true);
            swingState = SwingState::Falling;
            StartRoutine(Die());
        }
        rigid->AddForce(Vec3::Down() * kPullDown, ForceMode::Force);
    }
}

void SwingAnim::OnContact(const engine::Collision& c) {
    if (!isReady || !c.gameObject) return;
    // A bar counts only on the way up to it. After the jump off the state is Falling, so brushing
    // the same bar doesn't catch the racer again.
    if (c.gameObject->CompareTag("Swing") && swingState == SwingState::Jumping) {
        engine::GameObject* bar = c.gameObject.Get();
        auto* capsule = bar->GetComponentInChildren<engine::CapsuleCollider>();
        // The racer hangs from the capsule's object if the bar has one, as that may sit away from
        // the bar's own origin.
        _activeSwing = capsule ? capsule->gameObject() : bar;
        _animationScript = bar->GetComponentInParent<ToolScripts::AnimationScript>();
        CatchSwing();
    }
    if (swingState == SwingState::Falling && c.gameObject->CompareTag("Ground")) Ground();
}

void SwingAnim::CatchSwing() {
    // The state comes first because SwingLoop and the per-frame follow run only in OnSwing, and
    // the flight loop ends on it.
    swingState = SwingState::OnSwing;
    StartRoutine(SwingLoop());
    ResetRigid();
    if (anim) anim->SetBool("OnSwing", true);
}

void SwingAnim::Update() {
    if (isReady && swingState == SwingState::OnSwing) FollowSwing();
}

void SwingAnim::FollowSwing() {
    if (!_activeSwing) return;
    engine::Transform* racer = RacerTransform();
    racer->SetPosition(_activeSwing->transform()->position() - racer->up() * actorPositionOffset.y -
                       racer->forward() * actorPositionOffset.z);
}

engine::Routine SwingAnim::SwingLoop() {
    co_await engine::WaitForSeconds{kSwingLoopDelay};
    while (swingState == SwingState::OnSwing) {
        co_await engine::WaitForEndOfFrame{};
        if (swingState != SwingState::OnSwing) break;
        // Replaying the state each frame at a chosen time ties the pose to the bar instead of the
        // clock: swing position 0 shows time 0.7 and position 1 shows 1.0.
        if (anim && _animationScript)
            anim->Play("Swing Loop", layerIndex, SwingLoopTime(_animationScript->GetSwingPosition()));
    }
}

void SwingAnim::UpdateSwingAnim() {
    if (!anim || !_animationScript) return;
    if (anim->GetCurrentAnimatorStateInfo(layerIndex).IsName("Swing Loop"))
        anim->Play("Swing Loop", layerIndex, SwingLoopTime(_animationScript->GetSwingPosition()));
}

// Maps linearly without clamping: 5 from 0..10 onto 0..1 gives 0.5, and 20 gives 2. The source
// ends must differ, as their difference is the divisor.
float SwingAnim::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void SwingAnim::JumpFromSwing() {
    // Falling is also the state of a normal jump off, because OnContact accepts the ground only in
    // it.
    swingState = SwingState::Falling;
    if (anim) anim->SetBool("OnSwing", false);
    StartRoutine(JumpToGround());
}

engine::Routine SwingAnim::JumpToGround() {
    if (!rigid) co_return;
    engine::Transform* racer = RacerTransform();
    rigid->SetIsKinematic(false);
    rigid->AddForce((racer->forward() + racer->up()) * kJumpFromSwingForce, ForceMode::Force);
    // The state is Falling from the start here, so it can't tell a fall that fails; this flag
    // does, and keeps Die from starting twice.
    bool fell = false;
    while (swingState != SwingState::Grounded) {
        co_await engine::WaitForFixedUpdate{};
        if (!rigid) co_return;
        if (swingState == SwingState::Grounded) break;
        // With a take-off height of 2, the fall fails the racer below 1.25, while Ground already
        // refuses a landing below 1.5. Between the two the racer just goes on falling.
        if (!fell && Height() < _safePosition - kFallBelowTakeOff) {
            fell = true;
            if (anim) anim->SetBool("IsFalling", true);
            StartRoutine(Die());
        }
        rigid->AddForce(Vec3::Down() * kPullDown, ForceMode::Force);
    }
}

void SwingAnim::Ground() {
    // Too low: the racer keeps falling until the fall fails it.
    if (Height() < _safePosition - kLandingBelowTakeOff) return;
    // Ends the loop in JumpToGround, which would otherwise go on pulling at the body after it is
    // made kinematic.
    swingState = SwingState::Grounded;
    ApplyRootMotion = false;
    SetBools(anim.Get(), {"StartSwing", "OnSwing", "IsFalling"}, false);
    if (anim) anim->SetTrigger("Finish");
    ResetRigid();
    if (animControl) animControl->SetInnerState(true);
    // The snap comes before the switch to running, so the run starts from a point on the path.
    SnapToPath(RacerTransform());
    if (animControl) animControl->ChangeAnimTo(MoveType::run);
}

engine::Routine SwingAnim::Die() {
    if (control) control->Fail({});
    co_await engine::WaitForSeconds{kDieDelay};
    // The reset waits until the delay is over. With isReady false as well, jumps and contacts are
    // ignored until StartAnim runs again.
    swingState = SwingState::Waiting;
    isReady = false;
}

void SwingAnim::EndAnim(bool) {
    isReady = false;
    SetBools(anim.Get(), {"OnSwing", "StartSwing", "IsFalling"}, false);
    ResetRigid();
    AnimationBase::Stop();
}

void SwingAnim::OnAnimatorMove(engine::Animator& animator) {
    // Root motion is let through from the jump until the landing, and only while the layer plays a
    // state tagged as motion.
    if (!ApplyRootMotion || !InMotionState() || !rigid) return;
    // From where the transform stands: the hanging racer is placed on it every frame.
    rigid->SetPosition(rigid->transform()->position() + animator.deltaPosition());
}

void SwingAnim::Reflect(engine::Reflector& r) {
    AnimationBase::Reflect(r);
    r("actorPositionOffset", actorPositionOffset);
    r("handColliders", handColliders);
}

}  // namespace Anims

// --- Trampoline ------------------------------------------------------------------------------

TrampolineAnim::TrampolineAnim() {
    moveType = MoveType::trampoline;
}

void TrampolineAnim::StartAnim() {
    isReady = false;
    ApplyRootMotion = false;
    playerState = PlayerState::waiting;
    StopAllRoutines();
    ResetRigid();
    if (animControl) animControl->SetInnerState(false);
    StartRoutine(ChangeAnim());
    StartRoutine(StartWait());
}

void TrampolineAnim::Jump() {
    if (playerState != PlayerState::waiting || !rigid) return;
    safePosition = rigid->transform()->position().y;
    playerState = PlayerState::jumping;
    if (anim) anim->SetBool("JumpTrampoline", true);
    StartRoutine(JumpToTrampoline());
}

engine::Routine TrampolineAnim::JumpToTrampoline() {
    engine::Transform* racer = RacerTransform();
    rigid->SetIsKinematic(false);
    rigid->AddForce((racer->forward() + racer->up()) * kJumpForce, ForceMode::Force);
    // A fall leaves the state at jumping, so this flag keeps Die from starting on each step. It
    // also ends the trampoline check, so a late touch can't turn a fall into a bounce.
    bool dying = false;
    while (playerState == PlayerState::jumping) {
        co_await engine::WaitForFixedUpdate{};
        if (!rigid) co_return;
        if (playerState != PlayerState::jumping) break;
        if (transform()->position().y < safePosition) {
            if (!dying) {
                dying = true;
                if (anim) anim->SetBool("IsFalling", true);
                StartRoutine(Die());
            }
        } else if (!dying) {
            CheckTrampoline();
        }
        rigid->AddForce(Vec3::Down() * kPullDown, ForceMode::Force);
    }
}

engine::Collider* TrampolineAnim::Underfoot() const {
    const auto hit =
        engine::Physics::Raycast(transform()->position(), Vec3::Down(), kProbeLength, trampolineLayer);
    return hit ? hit.collider : nullptr;
}

void TrampolineAnim::CheckTrampoline() {
    if (engine::Collider* c = Underfoot(); c && c->CompareTag("Trampoline")) JumpOnTrampoine();
}

void TrampolineAnim::JumpOnTrampoine() {
    if (anim) anim->SetBool("OnTrampoline", true);
    playerState = PlayerState::onTrampoline;
    StartRoutine(JumpOnTrampoline());
}

engine::Routine TrampolineAnim::JumpOnTrampoline() {
    engine::Transform* racer = RacerTransform();
    // The bounce is much steeper than the first jump: 45 forward and 300 up, against 30 and 30.
    // The pull per step is stronger too, 10 against 1.65, which brings the racer down sooner.
    rigid->AddForce((racer->forward() * kBounceForward + racer->up() * kBounceUp) * kJumpForce,
                    ForceMode::Force);
    while (playerState == PlayerState::onTrampoline) {
        co_await engine::WaitForFixedUpdate{};
        if (!rigid) co_return;
        if (playerState != PlayerState::onTrampoline) break;
        CheckGround();
        rigid->AddForce(Vec3::Down() * kBouncePullDown, ForceMode::Force);
    }
}

void TrampolineAnim::CheckGround() {
    // The trampoline is still underfoot just after the bounce starts, so it must not count as
    // ground. Other colliders within the probe's reach end the flight.
    if (engine::Collider* c = Underfoot(); c && !c->CompareTag("Trampoline")) Finish();
}

void TrampolineAnim::Finish() {
    if (anim) anim->SetBool("OnTrampoline", false);
    playerState = PlayerState::finished;
    // The body stops being driven by physics here, and from then on root motion in WaitFinish
    // moves it.
    ResetRigid();
    StartRoutine(WaitFinish());
}

engine::Routine TrampolineAnim::WaitFinish() {
    ApplyRootMotion = true;
    co_await engine::WaitForSeconds{endDuration};
    // Root motion goes off before the snap, or it would carry the racer away from the path point
    // again. No switch to running starts here, unlike in SwingAnim::Ground; this animation stays
    // current until another move type is asked for.
    ApplyRootMotion = false;
    if (rigid) SnapToPath(rigid->transform());
    if (animControl) animControl->SetInnerState(true);
}

engine::Routine TrampolineAnim::Die() {
    if (control) control->Fail({});
    co_await engine::WaitForSeconds{kDieDelay};
    // Leaving the jumping state also ends the loop in JumpToTrampoline, so the pull lasts through
    // the delay and no longer.
    playerState = PlayerState::waiting;
    isReady = false;
}

void TrampolineAnim::TestDie() {
    // Stops the flight loops first, so only the failure runs on.
    StopAllRoutines();
    StartRoutine(Die());
}

void TrampolineAnim::EndAnim(bool) {
    isReady = false;
    AnimationBase::Stop();
}

void TrampolineAnim::OnAnimatorMove(engine::Animator& animator) {
    if (!ApplyRootMotion || !InMotionState() || !rigid) return;
    engine::Log::Info("root", this);
    rigid->SetPosition(rigid->transform()->position() + animator.deltaPosition());
}

void TrampolineAnim::Reflect(engine::Reflector& r) {
    AnimationBase::Reflect(r);
    r("trampolineLayer", trampolineLayer);
}

}  // namespace runner
