// The race controller's race: the track for a level, the opponents and their lanes, the start, the
// finish order, the rank with its gold and AI power, and the progress of the race camera.
#include <algorithm>

#include "engine/core/render/camera.h"
#include "runner/actors/character_base.h"
#include "runner/ai/ai_controller.h"
#include "runner/bonus/bonus_characters.h"
#include "runner/data/fake_nicknames.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/track/level_manager.h"
#include "runner/track/obstacles.h"
#include "runner/ui/race_widgets.h"
#include "runner/ui/ui_manager.h"

namespace runner {

using RC = RemoteConfigDefaults;
using ActorRef = engine::Ref<ActorControllerBase>;

namespace {

bool Contains(const std::vector<ActorRef>& list, const ActorControllerBase* a) {
    return std::any_of(list.begin(), list.end(), [a](const ActorRef& r) { return r.Get() == a; });
}

}  // namespace

// The track is not built here but when the game manager announces that it is ready, because
// Initialize asks that manager for the level to race.
void GamePlayManager::Start() {
    initToken_ = GameManager::OnGameInitialized.Add(this, [this] { Initialize(); });
}

void GamePlayManager::SetScore(int value) {
    _score = value;
    onScoreChanged.InvokeGuarded(value);
}

ActorControllerBase* GamePlayManager::Player() const {
    for (const ActorRef& a : actors)
        if (a && a->IsPlayer) return a.Get();
    return nullptr;
}

void GamePlayManager::Initialize() {
    for (const ActorRef& a : actors)
        if (a) a->SetVisible(a->IsPlayer);
    if (auto* ui = GameUI::UiManager::Instance()) ui->Initialize();
    auto* gm = GameManager::Instance();
    // With no manager or no level left, no track is built, yet onGamePlayInitialized still fires
    // below. Its subscribers cannot take the event as proof that a level exists.
    if (auto level = gm ? gm->GetCurrentLevelData() : std::nullopt) InitializeLevel(0, *level);
    onGamePlayInitialized.InvokeGuarded();
}

void GamePlayManager::InitializeLevel(int stageIndex, const DataScripts::Level& givenLevel) {
    const DataScripts::Level levelData = ChosenLevel(givenLevel);
    auto* lm = LevelManager::Instance();
    if (!lm) return;
    // Decided once per build and kept in the flag, so that the track, the crowd object, the camera
    // rigs and the choice of actors below all agree.
    IsBonusLevel = SeasonManager::Instance().ShouldGoBonusLevel();
    lm->CreateLevel(levelData, IsBonusLevel);
    // The same level keeps its track: the last finish's particles and see-through obstacles go.
    if (lm->LevelEndParticle) lm->LevelEndParticle->StopParticle();
    if (bonusLevelCharactersController) bonusLevelCharactersController->gameObject()->SetActive(IsBonusLevel);
    // The switch is made on the camera's parent, the same rig that UpdateCameraData moves.
    if (gameCamera && gameCamera->transform()->parent())
        gameCamera->transform()->parent()->gameObject()->SetActive(!IsBonusLevel);
    if (bonusGameCamera && bonusGameCamera->transform()->parent())
        bonusGameCamera->transform()->parent()->gameObject()->SetActive(IsBonusLevel);
    // A StartStageFrom other than -1 replaces the requested stage, for normal races only.
    if (IsBonusLevel)
        PrepareActorsForBonusLevel();
    else
        PrepareActorsForNormalLevel(StartStageFrom != -1 ? StartStageFrom : stageIndex);
    ObstacleTransparencyCheckPoint::MakeAllObstaclesVisible();
    isGameStarted = false;
    // Opens the camera update in LateUpdate, so it is set only after the track exists and the
    // actors are prepared. The delayed end of LevelCompleted clears it again.
    _isLevelInitialized = true;
    if (lm->CurrentLevel) onLevelInitialized.InvokeGuarded(*lm->CurrentLevel);
}

// Puts the racers on the given stage, hooks up their finish and empties the finish order. It ends
// with no opponents requested, so unless OpponentCount overrides that, the player stands alone
// until StartSearching brings the others in.
void GamePlayManager::PrepareActorsForNormalLevel(int stageIndex) {
    _finishedActors.clear();
    for (const ActorRef& a : actors) {
        if (!a) continue;
        a->SetCurrentStage(stageIndex);
        a->IsLevelCompleted = false;
        // Racers switched off at this point are skipped. An opponent chosen later gets its reset
        // in StartSearching, after SetOpponentCount has activated its object.
        if (a->gameObject()->activeInHierarchy() && a->enabled()) a->ResetActor();
        ActorRef ref = a;
        // The callback holds a Ref and tests it before use, so a finish reported for a racer that
        // is gone does nothing.
        a->onActorCompletedLevel = [this, ref] {
            if (ref) OnActorFinished(ref.Get());
        };
    }
    SetOpponentCount(0);
    if (auto* p = Player()) p->SetVisible(true);
}

void GamePlayManager::OnActorFinished(ActorControllerBase* actor) {
    // A racer's place in this list is its rank, so a second report must not add it again.
    // LevelCompleted also appends the racers still running, which makes their later arrival at the
    // line a duplicate that ends here.
    if (Contains(_finishedActors, actor)) return;
    _finishedActors.emplace_back(actor);
    ActorControllerBase* player = Player();
    // The player's own finish ends the race.
    if (actor == player) {
        LevelCompleted();
        return;
    }
    // Every opponent is in: the player is last without reaching the line.
    if (RC::FinishLevelWhenLast && _activeActors.size() == _finishedActors.size() + 1 && player &&
        !player->IsLevelCompleted) {
        _finishedActors.emplace_back(player);
        LevelCompleted();
    }
}

// Activates the player and the first opponents in the order of actors, then spreads them over the
// lanes. With a limit of 2 and the list A, player, B, C, the active ones are A, player and B,
// while C is switched off. The player never counts against the limit, and a limit above the number
// of opponents takes them all.
void GamePlayManager::SetOpponentCount(int opponentCount) {
    const int limit = OpponentCount != -1 ? OpponentCount : opponentCount;
    _activeActors.clear();
    int taken = 0;
    for (const ActorRef& a : actors) {
        if (!a) continue;
        if (a->IsPlayer || taken < limit) {
            _activeActors.push_back(a);
            a->gameObject()->SetActive(true);
            if (!a->IsPlayer) ++taken;
        } else {
            a->gameObject()->SetActive(false);
        }
    }
    auto lane = [](const ActorRef& a, float offset) {
        for (auto& c : a->characters)
            if (c) c->SetPositionOffset(offset);
    };
    // A lone racer runs in the middle. Of two, the player takes 1 and the opponent -1. Of three,
    // the player takes 0, the first opponent -1 and the second 1. Larger fields keep the offsets
    // they already have.
    switch (_activeActors.size()) {
        case 1:
            lane(_activeActors[0], 0.0f);
            break;
        case 2:
            for (const ActorRef& a : _activeActors) lane(a, a->IsPlayer ? 1.0f : -1.0f);
            break;
        case 3: {
            float next = -1.0f;
            for (const ActorRef& a : _activeActors) {
                if (a->IsPlayer) {
                    lane(a, 0.0f);
                } else {
                    lane(a, next);
                    next = 1.0f;
                }
            }
            break;
        }
        default:
            break;
    }
}

void GamePlayManager::StartSearching(bool withSamePlayers) {
    // The field shrinks by one with each stage passed: a season of 3 stages asks for 3 opponents
    // at stage 0 and 1 at stage 2. This must run before the loop, which walks the active list it
    // rebuilds.
    SetOpponentCount(SeasonManager::StageCountInCurrentSeason() - SeasonManager::CurrentStage());
    size_t opponent = 0;
    for (const ActorRef& a : _activeActors) {
        a->ResetActor();
        if (a->IsPlayer) {
            a->SetVisible(true);
            continue;
        }
        // The saved survivors are handed out in their finishing order, one for each active
        // opponent, until they run out.
        if (withSamePlayers && opponent < _opponentsForNextTour.size()) {
            const VelmorPlayerData& d = _opponentsForNextTour[opponent++];
            a->playerData.name = d.name;
            a->SetCharacterType(d.characterTypeId);
            a->SetCharacterTexture(d.skinTexture);
            a->SetAnimation(d.finishAnimationId);
        } else {
            // New looks also for the racers a same-opponent search has no survivor for.
            a->playerData.name = DataScripts::FakeNicknames::GetRandomName();
            if (auto* ai = a->GetComponent<AI::AIController>()) {
                ai->GenerateRandomCharType();
                ai->GenerateRandomSkin();
                ai->GenerateRandomAnimation();
            }
        }
        a->SetVisible(false);
    }
    GameUI::LeaderBarManager::SetUpForSearch(*this);
    onSearchingStarted.InvokeGuarded();
}

void GamePlayManager::StartGame() {
    engine::Log::Info("processing 2", this);
    isGameStarted = true;
}

// Closes the finish order, pays the gold and saves the survivors at once, then leaves the AI power
// and the completion event to a delayed step. Without a player it returns before changing
// anything.
void GamePlayManager::LevelCompleted() {
    engine::Log::Info("processing 3", this);
    ActorControllerBase* player = Player();
    if (!player) return;
    // Also needed when the player is last without reaching the line: this flag lets the camera
    // move again on the final stage.
    player->IsLevelCompleted = true;
    std::vector<ActorRef> rest;
    for (const ActorRef& a : _activeActors)
        if (a && !Contains(_finishedActors, a.Get())) rest.push_back(a);
    // Racers still on the track are ranked by distance covered, behind those already in. If two
    // have finished and the others stand at 60 and 80, the one at 80 becomes third. The stable
    // sort keeps equal distances in the order of the active list.
    std::stable_sort(rest.begin(), rest.end(), [](const ActorRef& x, const ActorRef& y) {
        return x->CompletedPathLength() > y->CompletedPathLength();
    });
    _finishedActors.insert(_finishedActors.end(), rest.begin(), rest.end());
    int rank = 1;
    for (size_t i = 0; i < _finishedActors.size(); ++i)
        if (_finishedActors[i].Get() == player) rank = static_cast<int>(i) + 1;
    const int active = GetActivePlayerCount();
    auto* gm = GameManager::Instance();
    if (!RC::BonusLevelOn && gm)
        gm->SetGoldCount(gm->GoldCount() + GameManager::GetEarnedGoldCountForRank(rank, active));
    _opponentsForNextTour.clear();
    const bool last = rank == active;
    // The racer in last place drops out, and the player is left out of the list. With four racers
    // and the player second, the first and third are saved. When the player is last the list stays
    // empty, so even a same-opponent search gives new looks. Writing i + 1 < size() avoids the
    // unsigned wrap that size() - 1 has on an empty list.
    if (!last)
        for (size_t i = 0; i + 1 < _finishedActors.size(); ++i)
            if (!_finishedActors[i]->IsPlayer)
                _opponentsForNextTour.push_back(_finishedActors[i]->playerData);
    // Held back so that the camera keeps following during the wait, as _isLevelInitialized is
    // cleared only here. First place raises the AI power and any other rank lowers it, with
    // SetAiPower keeping the sum in range.
    auto finish = [this, rank] {
        _isLevelInitialized = false;
        SetAiPower(AiPower() + (rank == 1 ? LevelSucceededPoint() : -LevelFailedPoint()));
        if (auto* lm = LevelManager::Instance(); lm && lm->CurrentLevel)
            onLevelCompleted.InvokeGuarded(*lm->CurrentLevel, rank);
    };
    // The wait is 0.5 seconds after a last place and 3 seconds otherwise. With no wait runner the
    // step runs immediately, so the result is still reported.
    if (auto* waits = WaitRoutineRunner::Instance())
        waits->WaitForSeconds(last ? 0.5f : 3.0f, finish);
    else
        finish();
}

void GamePlayManager::LateUpdate() {
    GameUI::LeaderBarManager::FollowRace(*this);
    if (_isLevelInitialized) UpdateCameraData();
}

// Eases the active camera's rig towards a goal computed from the current stage's camera data. It
// leaves the rig alone when the player, camera, rig or stage is missing.
void GamePlayManager::UpdateCameraData() {
    ActorControllerBase* player = Player();
    const bool bonus = LevelManager::IsBonusTrack();
    engine::Camera* camera = bonus ? bonusGameCamera.Get() : gameCamera.Get();
    if (!player || !camera) return;
    engine::Transform* rig = camera->transform()->parent();
    StageScript* stage = !bonus                           ? player->CurrentStage()
                         : bonusLevelCharactersController ? bonusLevelCharactersController->CurrentStage()
                                                          : nullptr;
    if (!rig || !stage) return;
    // The camera holds still on the final stage until the finish.
    if (stage->finalStage && !player->IsLevelCompleted) return;
    const CameraData& data = stage->cameraData;
    engine::Transform* target = bonus ? stage->transform() : player->transform();
    const float dt = engine::Time::deltaTime();
    engine::Vec3 goal;
    engine::Quat goalRotation;
    engine::Vec3 start;
    float rate;
    if (!stage->cameraFollowRotation || bonus) {
        // Only the yaw turns the offset, so a sloping stage does not tip the camera's position.
        // The pitch and roll still count in the goal rotation.
        goal = target->position() +
               engine::Quat::Euler(0, stage->Rotation.EulerAngles().y, 0) * data.positionOffset;
        goalRotation = stage->Rotation * data.rotationOffset;
        start = rig->position();
        // The rate is the share of the remaining way covered this frame: at 0.02 seconds, 5 * 0.02
        // moves the rig a tenth of it.
        rate = 5.0f * dt;
    } else {
        goal = target->position() +
               engine::Quat::Euler(0, target->rotation().EulerAngles().y, 0) * data.positionOffset;
        goalRotation = target->rotation() * data.rotationOffset;
        start = rig->localPosition();
        rate = 3.0f * dt;
    }
    // Taking the rig's present height as the goal keeps jumps and drops from moving the camera
    // vertically.
    if (!stage->cameraFollowYPosition) goal.y = rig->position().y;
    rig->SetPosition(engine::Vec3::Lerp(start, goal, rate));
    rig->SetRotation(engine::Quat::Lerp(rig->rotation(), goalRotation, rate));
    camera->fieldOfView = engine::mathf::Lerp(camera->fieldOfView, data.fov, 3.0f * dt);
}

// Runs once for each controller, as isFirstGame is set again only in Awake. The measurement is
// stopped before its average is read and passed on for the quality settings.
void GamePlayManager::StopFPSCalculator() {
    if (!isFirstGame) return;
    isFirstGame = false;
    if (auto* fps = FpsCalculator::instance()) {
        fps->StopFPSCalculator();
        if (auto* gm = GameManager::Instance()) gm->SetDynamicSettings(fps->GetAverageFPS());
    }
}

}  // namespace runner
