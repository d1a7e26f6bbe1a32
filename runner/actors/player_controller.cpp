/*
 * Runs the player's racer frame by frame. Move asks the current stage for one step, counts its
 * length towards the score and passes the same step to the base class to apply. Start ties the
 * outfit to the game play manager's initialized event and see-through obstacles to the collider
 * listener's trigger event.
 */
#include "runner/actors/player_controller.h"

#include "runner/data/player_pref_keys.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/tools/collider_bridge.h"
#include "runner/track/obstacles.h"
#include "runner/ui/race_panels.h"
#include "runner/ui/store.h"

namespace runner {

using DataScripts::PlayerPrefKeys;
using GameUI::StoreItemType;

void PlayerController::Awake() {
    ActorControllerBase::Awake();
    // A second player racer leaves here with its base set up but without being marked as the
    // player.
    if (!engine::TakeSingleInstance(instance_, this, "There is already a player racer")) return;
    IsPlayer = true;
}

void PlayerController::Start() {
    ActorControllerBase::Start();
    if (auto* gm = GameManager::Instance()) playerData.name = gm->Nickname();
    if (auto* gpm = GamePlayManager::Instance())
        gpm->onGamePlayInitialized.Add(this, [this] { DressFromStore(); });
    if (auto* listener = ColliderListener.Get()) {
        listener->onTriggerEnter.Add(this, [this](engine::Collider& other) {
            if (!IsActive || !other.CompareTag("ObstacleTransparencyPoint")) return;
            if (auto* point = other.gameObject()->GetComponent<ObstacleTransparencyCheckPoint>())
                point->MakeObstacleTransparent(true);
        });
    }
}

void PlayerController::DressFromStore() {
    if (auto* store = GameUI::StoreManager::Instance()) {
        SetCharacterType(store->CharacterInUse());
        SetCharacterTexture(store->ShirtInUse());
        SetAnimation(store->AnimationInUse());
        return;
    }
    const std::string character = PlayerPrefKeys::StoreItemInUse(StoreItemType::Character);
    const std::string animation = PlayerPrefKeys::StoreItemInUse(StoreItemType::Animation);
    // An id that was never stored leaves the current choice alone. This path sets no shirt.
    if (engine::Prefs::HasKey(character)) SetCharacterType(engine::Prefs::GetInt(character));
    if (engine::Prefs::HasKey(animation)) SetAnimation(engine::Prefs::GetInt(animation));
}

void PlayerController::Move() {
    auto* gpm = GamePlayManager::Instance();
    if (!gpm || !gpm->isGameStarted || IsLevelCompleted || !IsActive) return;
    if (!gameObject()->activeInHierarchy()) return;  // the bonus crowd runs instead
    StageScript* stage = CurrentStage();
    if (!stage) return;
    if (CurrentStageIndex == 0 && engine::mathf::Approximately(CurrentDistanceInStage, 0.0f))
        GameUI::GamePlayUi::HideHoldToRunHint();
    const MovementData m = stage->EvaluateMovementVector(*this);
    _distanceCounterForScore += m.MoveDistance.Magnitude();
    // At most one point is given per frame. With scorePerUnit 2 the threshold is 0.5, so steps of
    // 0.2 score on the third one, at 0.6, and 0.1 is lost.
    if (_distanceCounterForScore > 1.0f / gpm->scorePerUnit) {
        gpm->SetScore(gpm->Score() + 1);
        _distanceCounterForScore = 0.0f;  // the surplus is dropped
    }
    ActorControllerBase::Move(m);
}

void PlayerController::Stop() {
    auto* gpm = GamePlayManager::Instance();
    // Needs only a started game, unlike Move, so a racer that is inactive or has finished the
    // level can still be stopped.
    if (gpm && gpm->isGameStarted) StopActor();
}

void PlayerController::CheckForJump() {
    auto* gpm = GamePlayManager::Instance();
    if (!gpm || !gpm->isGameStarted || IsLevelCompleted || !IsActive) return;
    if (IsSwingHere()) JumpToSwing();
}

void PlayerController::Fail(engine::Vec3 ragdollForce) {
    if (!IsActive) return;
    // Obstacles are shown again before the base class handles the fail, while CurrentStage still
    // names the stage the racer failed on.
    if (StageScript* stage = CurrentStage()) stage->MakeObstaclesVisible();
    ActorControllerBase::Fail(ragdollForce);
}

}  // namespace runner
