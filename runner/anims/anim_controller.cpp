/*
 * Keeps one animation in charge of a character model and passes movement requests on to it. Move
 * either advances the racer or, when the wanted move type differs from the current animation's,
 * starts a coroutine that ends the old animation, waits, starts the new one and waits for it to
 * report ready. That readiness is the shared gate: while it is false, movement requests are
 * dropped. The ragdoll, respawn and reset paths work on the same current animation and inner body,
 * so each has to leave both in a state from which Move can go on.
 */
#include "runner/anims/anim_controller.h"

#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/anims/animation_base.h"
#include "runner/bonus/position_finder.h"
#include "runner/track/level_manager.h"

namespace runner {

using engine::Vec3;

namespace {

constexpr const char* kBools[] = {"IsForwardClimb", "IsUpClimb",      "OnRope",      "StartSwing",
                                  "OnSwing",        "IsFalling",      "OnZipline",   "OnRamp",
                                  "OnLadder",       "JumpTrampoline", "OnTrampoline"};

}  // namespace

void AnimController::Awake() {
    ragdollUtility = GetComponent<engine::Ragdoll>();
    anim = GetComponent<engine::Animator>();
    rigid = GetComponentInParent<engine::RigidBody>();
    actor = GetComponentInParent<ActorControllerBase>();
    // The rest position has to be taken before a ragdoll can move the pelvis, because
    // DisableRagdoll puts the pelvis back to it.
    if (pelvis) pelvisLocalPosition = pelvis->transform()->localPosition();
    if (!anims.empty()) {
        currentAnim = anims.front();
        if (currentAnim) currentAnim->StartAnim();
    }
}

void AnimController::Update() {
    // Stop is repeated on each frame while the flag is set, so an animation that lowers its blend
    // a little per call, such as RunAnim, fades out. Move clears the flag.
    if (isStoping && currentAnim) currentAnim->Stop();
}

AnimationBase* AnimController::AnimFor(MoveType type) const {
    for (const auto& a : anims)
        if (a && a->moveType == type) return a.Get();
    return nullptr;
}

float AnimController::GetAnimForward() const {
    return currentAnim && currentAnim->isReady ? currentAnim->forward : 0.0f;
}

void AnimController::Move(const MovementData& movementData, ActorControllerBase& mover) {
    if (!currentAnim || !currentAnim->isReady || isRagdollActive || currentMoveType == MoveType::dance)
        return;
    // The comparison uses the current animation's own type, since currentMoveType lags until a
    // switch has finished. An EndAnim that clears isReady closes the gate above, so later calls
    // don't start a second switch.
    if (movementData.moveType != currentAnim->moveType) {
        StartRoutine(ChangeAnim(movementData.moveType));
        return;
    }
    isStoping = false;
    currentAnim->Move();
    // The blend only decides whether the racer moves at all; the distance is then applied in full,
    // not scaled by it.
    if (currentAnim->forward <= 0.0f) return;
    engine::Transform* t = mover.transform();
    t->SetPosition(t->position() + movementData.MoveDistance);
    const MoveType type = movementData.moveType;
    // Climbing up and rope keep the last facing stored by the other move types. A zero direction
    // changes neither the facing nor the stored value, as it has no heading to give.
    if (type == MoveType::climbUp || type == MoveType::rope) {
        t->SetForward(_lastMovementDirection);
    } else if (movementData.MoveDirection.SqrMagnitude() > 0.0f) {
        t->SetForward(movementData.MoveDirection);
        _lastMovementDirection = movementData.MoveDirection;
    }
}

void AnimController::ChangeAnimTo(MoveType newMoveType) {
    StartRoutine(ChangeAnim(newMoveType));
}

engine::Routine AnimController::ChangeAnim(MoveType newMoveType) {
    // An active ragdoll skips the ending and its wait, so the next animation starts at once.
    if (!isRagdollActive && currentAnim) {
        // A switch to the swing passes false, so a run keeps its blend and SwingAnim::SlowDown can
        // lower it gradually.
        currentAnim->EndAnim(newMoveType != MoveType::swing);
        co_await engine::WaitForSeconds{currentAnim->endDuration};
    }
    AnimationBase* next = AnimFor(newMoveType);
    if (!next) {
        engine::Log::Warning("No animation for move type " + std::to_string(static_cast<int>(newMoveType)),
                             this);
        co_return;
    }
    currentAnim = next;
    next->StartAnim();
    engine::Ref<AnimationBase> ref(next);
    // The wait also ends when the animation is destroyed, otherwise this coroutine would never
    // finish.
    co_await engine::WaitUntil{[ref] { return !ref || ref->isReady; }};
    currentMoveType = newMoveType;
}

float AnimController::DotVertical(Vec3 a, Vec3 b) {
    return Vec3::Dot(Vec3(a.x, 0, a.z).Normalized(), Vec3(b.x, 0, b.z).Normalized());
}

void AnimController::SetTurn(Vec3 lookPosition) {
    if (!anim) return;
    const Vec3 v = lookPosition - transform()->position();
    const Vec3 f = transform()->forward();
    const float a = DotVertical(f, v);
    // The turn grows with the horizontal angle: a cosine of 0.9 gives 0.475, and from about 38
    // degrees on (cosine 0.79) the clamp holds it at 1. The cross product's sign picks the side.
    float target = (1.0f - a) * 4.75f;
    if (Vec3::Cross(f, v).y <= 0.0f) target = -target;
    target = engine::mathf::Clamp(target, -1.0f, 1.0f);
    anim->SetFloat("Turn",
                   engine::mathf::Lerp(anim->GetFloat("Turn"), target, 2.0f * engine::Time::deltaTime()));
}

void AnimController::UpdateLayer(int activeLayerIndex) {
    if (!anim) return;
    for (int i = 0; i < LAYERCOUNT && i < anim->layerCount(); ++i) anim->SetLayerWeight(i, 0.0f);
    anim->SetLayerWeight(activeLayerIndex, 1.0f);
}

void AnimController::AddRagdollForce(Vec3 force) {
    // Further hits are ignored until DisableRagdoll clears the flag, so one fall gets one push and
    // one timeout.
    if (isRagdollActive) return;
    if (LevelManager::IsBonusTrack())
        if (auto* finder = PositionFinder::Instance()) finder->SetDiePlayer(this);
    isRagdollActive = true;
    EnableRagdoll(force);
}

void AnimController::EnableRagdoll(Vec3 force) {
    SetInnerState(false);
    // RagdollTimeout may have switched the pelvis off after an earlier fall on the bonus track.
    if (pelvis) pelvis->gameObject()->SetActive(true);
    if (ragdollUtility) ragdollUtility->EnableRagdoll();
    if (pelvis) pelvis->AddForce(force * kPelvisPushFactor, engine::ForceMode::VelocityChange);
    StartRoutine(RagdollTimeout());
}

engine::Routine AnimController::RagdollTimeout() {
    co_await engine::WaitForSeconds{4.0f};
    // On the bonus track the fallen body vanishes.
    if (LevelManager::IsBonusTrack() && pelvis) pelvis->gameObject()->SetActive(false);
}

void AnimController::DisableRagdoll() {
    if (auto* character = GetComponent<CharacterBase>()) character->ResetPlayer();
    if (pelvis) {
        pelvis->gameObject()->SetActive(true);
        pelvis->transform()->SetLocalPosition(pelvisLocalPosition);
    }
    if (ragdollUtility) ragdollUtility->DisableRagdoll();
    isRagdollActive = false;
}

void AnimController::SetInnerState(bool state) {
    if (innerCapsule) innerCapsule->SetEnabled(state);
    // The two switches run opposite ways: true turns the collider on and makes the body
    // non-kinematic.
    if (innerRigid) innerRigid->SetIsKinematic(!state);
}

void AnimController::ResetRigid() {
    if (!rigid) return;
    rigid->SetVelocity({});
    rigid->SetAngularVelocity({});
    rigid->SetIsKinematic(true);
}

void AnimController::ResetBoolVariables() {
    if (!anim) return;
    for (const char* name : kBools)
        if (anim->HasParameter(name)) anim->SetBool(name, false);
}

// Puts the racer straight into the given move type without the ChangeAnim coroutine. StartAnim
// isn't called, so the layer weight and isReady are set by hand here, and Move accepts requests at
// once.
void AnimController::ReSpawnPlayer(MoveType moveType) {
    DisableRagdoll();
    ResetRigid();
    if (AnimationBase* a = AnimFor(moveType)) {
        currentAnim = a;
        currentMoveType = moveType;
        UpdateLayer(a->layerIndex);
        a->isReady = true;
    }
    if (anim) {
        anim->SetFloat("DanceId", -1.0f);
        anim->SetFloat("Forward", 0.0f);
        anim->SetFloat("Turn", 0.0f);
    }
    SetInnerState(true);
    if (!anim) return;
    if (moveType != MoveType::run) {
        anim->Play("Idle", 0);
    } else {
        ResetBoolVariables();
        anim->SetTrigger("Finish");
    }
}

void AnimController::ResetAnim() {
    UpdateLayer(0);
    // A switch still in progress has to stop first, or it could later replace the running
    // animation started below.
    StopAllRoutines();
    ResetRigid();
    if (anim) {
        anim->SetFloat("DanceId", -1.0f);
        anim->SetFloat("Forward", 0.0f);
        anim->SetFloat("Turn", 0.0f);
        ResetBoolVariables();
        anim->SetTrigger("Finish");
    }
    StartRoutine(ChangeAnim(MoveType::run));
    DisableRagdoll();
    SetInnerState(true);
}

void AnimController::StartDance(int danceId) {
    if (currentMoveType == MoveType::dance) return;
    // Set before the switch begins, so Move is blocked from now on and a repeated request returns
    // above.
    currentMoveType = MoveType::dance;
    if (anim) anim->SetFloat("DanceId", static_cast<float>(danceId));
    StartRoutine(ChangeAnim(MoveType::dance));
}

void AnimController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("anims", anims);
    r("pelvis", pelvis);
    r("innerRigid", innerRigid);
    r("innerCapsule", innerCapsule);
}

}  // namespace runner
