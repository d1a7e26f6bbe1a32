/*
 * Runs a racer through the stages of a level: movement, hits, respawns, stage changes and the
 * closing dance. Position in the level is the pair of CurrentStageIndex and
 * CurrentDistanceInStage, which the transform follows when the racer is placed. Movement and poses
 * go through the AnimController of SelectedCharacter, so a model has to be chosen before they have
 * any effect there. Fail clears IsActive and schedules Respawn, which sets it again. Delayed work
 * runs through WaitRoutineRunner and checks that its target still exists.
 */
#include "runner/actors/actor_controller_base.h"

#include <algorithm>

#include "runner/actors/character_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/anims/animation_base.h"
#include "runner/anims/jump_anims.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_play_manager.h"
#include "runner/tools/collider_bridge.h"
#include "runner/tools/extensions.h"
#include "runner/track/falling_road.h"
#include "runner/track/level_manager.h"
#include "runner/track/obstacles.h"

namespace runner {

using engine::Vec3;

namespace {

// Local x of the model inside the racer, used in place of its own PositionOffset on stages that
// demand the middle.
constexpr float kMiddleLane = -0.08f;

// Can be null, so callers test the result before scheduling anything.
WaitRoutineRunner* Waits() {
    return WaitRoutineRunner::Instance();
}

}  // namespace

// The listener is created here and not in Start because other components, ActorCollision among
// them, look for it in their own Start.
void ActorControllerBase::Awake() {
    ColliderListener = gameObject()->AddComponent<ToolScripts::ColliderBridge::ColliderListener>();
    _anim = GetComponent<engine::Animator>();
    if (!characters.empty()) SelectedCharacter = characters.front();
}

void ActorControllerBase::Start() {
    if (auto* listener = ColliderListener.Get()) {
        // Assigned, not added: this replaces any collision handler set before, unlike the trigger
        // event below, which several handlers share.
        listener->onCollisionEnter = [this](const engine::Collision& c) {
            auto* gpm = GamePlayManager::Instance();
            if (!c.gameObject || !c.gameObject->CompareTag("Obstacle") || !gpm || !gpm->isGameStarted) return;
            // Physics forces no longer move a kinematic body, so the hit itself does not push the
            // racer along while Fail takes over.
            if (SelectedCharacter && SelectedCharacter->_rigidbody)
                SelectedCharacter->_rigidbody->SetIsKinematic(true);
            // Falls back from the first contact point to the other object's position, and to the
            // world origin if neither exists.
            const Vec3 point = c.contactCount > 0 ? c.GetContact(0).point
                               : c.transform      ? c.transform->position()
                                                  : Vec3{};
            Fail(ObstaclePush(transform()->position(), point, c.relativeVelocity));
        };
        // Another handler already joined (the bonus crowd's) keeps hearing triggers.
        listener->onTriggerEnter.Add(this, [this](engine::Collider& other) {
            if (!other.CompareTag("FallingRoad")) return;
            if (auto* road = other.gameObject()->GetComponent<FallingRoadScript>()) road->StartFalling(this);
        });
    }
    // The event's argument is the stage just completed. StageCompleted has already advanced the
    // index when it fires, so CurrentStage() gives the stage being entered, whose lane is wanted.
    // On the final stage the two are the same.
    onStageCompleted.Add(this, [this](StageScript*) { EaseLane(CurrentStage()); });
}

// Keeps only the part of the velocity along the level line from contact to racer, adds a small
// lift, scales by 100 and caps the length. A projected velocity of (0, 0, -3) becomes (0, 10,
// -300) before the cap. With no velocity along that line the lift alone remains.
Vec3 ActorControllerBase::ObstaclePush(Vec3 racerPosition, Vec3 contactPoint, Vec3 relativeVelocity) {
    Vec3 n = racerPosition - contactPoint;
    n.y = 0.0f;
    const Vec3 v = ToolScripts::ConversionExtentions::ProjectedVector(relativeVelocity, n.Normalized());
    return Vec3::ClampMagnitude((v + Vec3::Up() * 0.1f) * 100.0f, kObstaclePushLimit);
}

void ActorControllerBase::EaseLane(StageScript* stage) {
    if (!Waits() || !SelectedCharacter || !SelectedCharacter->InnerGameObject) return;
    const float target =
        stage && stage->actorMustWalkInMiddle ? kMiddleLane : SelectedCharacter->PositionOffset();
    // The callback holds this model, not the racer's current choice, so changing the model during
    // the ease does not move the new one to the old target.
    engine::Ref<CharacterBase> character = SelectedCharacter;
    Waits()->UpdateForSeconds(
        kLaneEaseSeconds,
        [character, target](float t) {
            if (!character || !character->InnerGameObject) return;
            auto* inner = character->InnerGameObject->transform();
            Vec3 p = inner->localPosition();
            // Interpolates from the present x, not from the starting x, so the model closes most
            // of the gap early. At the full time the factor is 1 and x equals the target.
            p.x = engine::mathf::Lerp(p.x, target, t / kLaneEaseSeconds);
            inner->SetLocalPosition(p);
        },
        nullptr);
}

StageScript* ActorControllerBase::CurrentStage() const {
    auto* lm = LevelManager::Instance();
    return lm ? lm->GetStage(CurrentStageIndex) : nullptr;
}

bool ActorControllerBase::IsSwingHere() const {
    StageScript* stage = CurrentStage();
    return stage && stage->GetAnimationDataForDistance(CurrentDistanceInStage).moveType == MoveType::swing;
}

AnimController* ActorControllerBase::Anims() const {
    return SelectedCharacter ? SelectedCharacter->animController.Get() : nullptr;
}

// Without an animation controller the racer counts as being at full pace.
float ActorControllerBase::GetAnimForward() const {
    AnimController* a = Anims();
    return a ? a->GetAnimForward() : 1.0f;
}

// Turning applies only while a run animation is ready; in other movement states the request is
// dropped.
void ActorControllerBase::TurnTowards(Vec3 lookPosition) {
    AnimController* a = Anims();
    if (a && a->currentAnim && a->currentAnim->moveType == MoveType::run && a->currentAnim->isReady)
        a->SetTurn(lookPosition);
}

void ActorControllerBase::StopActor() {
    if (AnimController* a = Anims()) a->isStoping = true;
}

void ActorControllerBase::PlayFinishAnimation() {
    // The id is recorded even if no controller can play it; Respawn sets it back to -1.
    lastDanceId = playerData.finishAnimationId;
    if (AnimController* a = Anims()) a->StartDance(lastDanceId);
}

void ActorControllerBase::PlayLoseAnimation() {
    lastDanceId = engine::Random::Range(kFirstLoseDance, kLoseDanceEnd);
    if (AnimController* a = Anims()) a->StartDance(lastDanceId);
}

void ActorControllerBase::AddRagdollForce(Vec3 force) {
    lastRagdollForce = force;
    if (AnimController* a = Anims()) a->AddRagdollForce(force);
}

void ActorControllerBase::JumpToSwing() {
    if (!SelectedCharacter) return;
    if (auto* swing = SelectedCharacter->GetComponent<Anims::SwingAnim>()) swing->Jump();
}

void ActorControllerBase::JumpTopTrampoline() {
    if (!SelectedCharacter) return;
    if (auto* trampoline = SelectedCharacter->GetComponent<TrampolineAnim>()) trampoline->Jump();
}

void ActorControllerBase::Move(const MovementData& movement) {
    if (AnimController* a = Anims()) {
        a->Move(movement, *this);
        // Checked after the movement, so the last step is still applied before the stop is
        // requested.
        if (IsLevelCompleted) StopActor();
        return;
    }
    // A model without a state machine runs every movement as is.
    transform()->SetPosition(transform()->position() + movement.MoveDistance);
    // A zero direction gives no heading, so the old one is kept.
    if (movement.MoveDirection.SqrMagnitude() > 0.0f) transform()->SetForward(movement.MoveDirection);
    if (IsLevelCompleted) StopActor();
}

void ActorControllerBase::PlaceAtStageStart() {
    StageScript* stage = CurrentStage();
    if (!stage) return;
    transform()->SetPosition(stage->transform()->position());
    // A path needs two points to have a direction; with fewer, the racer is moved but keeps its
    // rotation.
    if (stage->splinePath && stage->splinePath->pointCount() > 1)
        transform()->SetForward(stage->splinePath->Evaluate(0.0).direction);
}

// Index and distance change at once, but the transform follows at the end of the frame. Until then
// the racer still stands where it was. The placement reads the index when it runs, so after two
// calls in one frame the later stage counts.
void ActorControllerBase::SetCurrentStage(int stageIndex) {
    CurrentDistanceInStage = 0.0f;
    CurrentStageIndex = stageIndex;
    if (auto* waits = Waits()) {
        engine::Ref<ActorControllerBase> self(this);
        waits->WaitForEndOfFrame([self] {
            if (self) self->PlaceAtStageStart();
        });
    }
}

void ActorControllerBase::Fail(Vec3 ragdollForce) {
    // One fall counts once: further hits return here until Respawn sets IsActive again. The flag
    // is cleared before the event, so a listener that calls Fail does not start a second failure.
    if (!IsActive) return;
    if (ragdollForce.Magnitude() > 0.0f) AddRagdollForce(ragdollForce);
    IsActive = false;
    onStageFailed.InvokeGuarded(CurrentStage());
    // On the bonus track a fall is final; Respawn refuses there too.
    if (LevelManager::IsBonusTrack()) return;
    auto* gpm = GamePlayManager::Instance();
    if (auto* waits = Waits()) {
        engine::Ref<ActorControllerBase> self(this);
        waits->WaitForSeconds(gpm ? gpm->actorRespawnTime : 1.0f, [self] {
            if (self) self->Respawn();
        });
    }
}

void ActorControllerBase::Respawn() {
    if (LevelManager::IsBonusTrack()) return;
    // -1 means no override. Any other value sends each respawn to that stage instead of the one
    // where the racer fell.
    if (GamePlayManager::StartStageFrom != -1) SetCurrentStage(GamePlayManager::StartStageFrom);
    lastDanceId = -1;
    StageScript* at = CurrentStage();
    if (AnimController* a = Anims())
        a->ReSpawnPlayer(at ? at->GetAnimationDataForDistance(0.0f).moveType : MoveType::run);
    CurrentDistanceInStage = 0.0f;
    IsActive = true;
    PlaceAtStageStart();
    StageScript* stage = CurrentStage();
    if (SelectedCharacter && SelectedCharacter->InnerGameObject) {
        auto* inner = SelectedCharacter->InnerGameObject->transform();
        Vec3 p = inner->localPosition();
        // The lane is set at once here, without the ease used between stages.
        p.x = stage && stage->actorMustWalkInMiddle ? kMiddleLane : SelectedCharacter->PositionOffset();
        inner->SetLocalPosition(p);
    }
}

void ActorControllerBase::StageCompleted() {
    StageScript* s = CurrentStage();
    if (!s) return;
    if (!s->finalStage) {
        // The index must advance before the event, because the lane easing subscribed in Start
        // reads CurrentStage(). Listeners still receive the completed stage through s.
        SetCurrentStage(CurrentStageIndex + 1);
        onStageCompleted.InvokeGuarded(s);
        return;
    }
    // Set before the finished racers are requested, so any check of this flag from here on sees
    // this racer as done.
    IsLevelCompleted = true;
    auto* gpm = GamePlayManager::Instance();
    const auto finished = gpm ? gpm->GetFinishedPlayers() : std::vector<engine::Ref<ActorControllerBase>>{};
    const auto active = gpm ? gpm->GetActiveActors() : std::vector<engine::Ref<ActorControllerBase>>{};
    // The casts keep the subtraction signed: with no active racers the right side is -1, where an
    // unsigned size would wrap to a huge number. With 4 active, 2 finished gives 2 < 3 and a win
    // dance; 3 finished gives 3 < 3 and a losing one, unless the next check changes it.
    bool dance = static_cast<int>(finished.size()) < static_cast<int>(active.size()) - 1;
    if (!dance)
        dance = std::any_of(finished.begin(), finished.end(), [](const engine::Ref<ActorControllerBase>& a) {
            return a && !a->IsLevelCompleted;
        });
    if (LevelManager::IsBonusTrack() || dance) {
        PlayFinishAnimation();
        if (IsPlayer)
            if (auto* lm = LevelManager::Instance(); lm && lm->LevelEndParticle)
                lm->LevelEndParticle->PlayParticle();
    } else {
        PlayLoseAnimation();
    }
    onStageCompleted.InvokeGuarded(s);
    if (onActorCompletedLevel) onActorCompletedLevel();
}

void ActorControllerBase::ResetActor() {
    // Hides every model, not just the selected one. The racer stays hidden after the respawn until
    // SetVisible(true).
    for (auto& c : characters)
        if (c && c->meshRenderer) c->meshRenderer->SetEnabled(false);
    _visible = false;
    if (AnimController* a = Anims()) a->ResetAnim();
    Respawn();
}

void ActorControllerBase::SetVisible(bool visible) {
    // Remembered apart from the renderer, so SetCharacterType can apply the same visibility to a
    // newly chosen model.
    _visible = visible;
    if (SelectedCharacter && SelectedCharacter->meshRenderer)
        SelectedCharacter->meshRenderer->SetEnabled(visible);
}

void ActorControllerBase::SetCharacterType(int charId) {
    const bool known =
        std::any_of(characters.begin(), characters.end(),
                    [charId](const engine::Ref<CharacterBase>& c) { return c && c->characterId == charId; });
    if (!known) {
        // An id no model carries keeps the current model rather than hiding the racer.
        engine::Log::Warning("No character model with id " + std::to_string(charId), this);
        return;
    }
    playerData.characterTypeId = charId;
    for (auto& c : characters) {
        if (!c) continue;
        const bool match = c->characterId == charId;
        c->gameObject()->SetActive(match);
        // If two models share an id, both are activated and the last one in the list becomes the
        // selected one.
        if (match) SelectedCharacter = c;
    }
    SetVisible(_visible);
}

void ActorControllerBase::SetCharacterTexture(std::shared_ptr<engine::Texture> texture) {
    playerData.skinTexture = texture;
    // A texture no store shirt carries (the computer racers' shirts) is still worn, in white.
    std::optional<engine::Color> color = shirtColorOf ? shirtColorOf(texture.get()) : std::nullopt;
    playerData.skinColor = color.value_or(engine::Color(1, 1, 1, 1));
    // Only the current model gets the texture, and SetCharacterType does not carry it over, so
    // choose the model first and the texture second.
    if (SelectedCharacter && SelectedCharacter->meshRenderer)
        if (auto m = SelectedCharacter->meshRenderer->sharedMaterial()) m->SetMainTexture(texture);
}

// Adds the full lengths of the earlier stages to the distance in the current one: with stages of
// 10 and 20 behind and 5 covered, the result is 35. Without a level manager only the 5 is
// returned.
float ActorControllerBase::CompletedPathLength() const {
    auto* lm = LevelManager::Instance();
    float sum = CurrentDistanceInStage;
    if (!lm) return sum;
    for (int i = 0; i < CurrentStageIndex && i < lm->stageTotal(); ++i)
        if (auto* s = lm->GetStage(i)) sum += s->StageLength();
    return sum;
}

// For 35 of a total of 50 this gives 0.7. A missing manager or a zero total gives 0 instead of a
// division by zero. The result is not clamped.
float ActorControllerBase::GetCompletedPathRatio() const {
    auto* lm = LevelManager::Instance();
    return lm && lm->TotalLevelLength > 0.0f ? CompletedPathLength() / lm->TotalLevelLength : 0.0f;
}

void ActorControllerBase::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("characters", characters);
    r("actorSpeed", actorSpeed);
    r("IsPlayer", IsPlayer);
}

}  // namespace runner
