/*
 * Steers a computer racer by switching between running in Update and waiting in routines. Entering
 * a decision point's trigger stores the point and starts a random delay; then _waitingObstacle
 * halts Update while a routine polls the point's time window. FinishDecisionPoint clears the flag
 * and files the point as done, which lets the racer run on, and Respawn forgets the points of the
 * current stage. The rest of the code draws the racer's look and keeps the shared list of worn
 * shirts in step.
 */
#include "runner/ai/ai_controller.h"

#include <algorithm>

#include "runner/actors/character_base.h"
#include "runner/ai/ai_decision_point.h"
#include "runner/anims/anim_controller.h"
#include "runner/anims/animation_base.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/tools/collider_bridge.h"
#include "runner/tools/extensions.h"

namespace runner::AI {

using RC = RemoteConfigDefaults;
using engine::text::ToString;

namespace {

constexpr float kSeeThroughOpacity = 0.5f;

}  // namespace

void AIController::Start() {
    ActorControllerBase::Start();
    CopyMainTextureToTransparent();
    if (auto* listener = ColliderListener.Get()) {
        listener->onTriggerEnter.Add(this, [this](engine::Collider& other) {
            // One point is handled at a time: while one is held, entering another box does
            // nothing.
            if (_currentDecisionPoint || !other.CompareTag(AiDecisionPoint::kTag)) return;
            if (auto* point = other.gameObject()->GetComponent<AiDecisionPoint>()) HandleDecisionPoint(point);
        });
    }
    if (auto* gpm = GamePlayManager::Instance())
        gpm->onLevelInitialized.Add(this, [this](const DataScripts::Level&) { OnLevelInitialized(); });
    CalculateMistakeRates();
    // A fail makes the next tries easier for this racer, for instance 0.15 becomes 0.075. The
    // halving lasts until a completed stage computes both rates afresh.
    onStageFailed.Add(this, [this](StageScript*) {
        _aiMistakeRate /= 2.0f;
        _formerAiMistakeRate /= 2.0f;
    });
    onStageCompleted.Add(this, [this](StageScript*) {
        CalculateMistakeRates();
        // After the lane ease, the see-through look of the stage the racer runs now.
        if (auto* waits = WaitRoutineRunner::Instance()) {
            // The racer may be destroyed during the delay, so the callback holds a Ref and tests
            // it instead of using this.
            engine::Ref<AIController> self(this);
            waits->WaitForSeconds(kLaneEaseSeconds, [self] {
                if (self) self->ApplyStageOpacity();
            });
        }
    });
}

void AIController::OnLevelInitialized() {
    _completedDecisionPoints.clear();
    StopAllRoutines();
    IsLevelCompleted = false;
    // A stopped routine can no longer reach FinishDecisionPoint, so the flag is cleared here; left
    // set, it would keep Update from moving the racer.
    _waitingObstacle = false;
}

void AIController::CalculateMistakeRates() {
    const float power = static_cast<float>(GamePlayManager::AiPower());
    // With both defaults at 0.1, power 0 gives 0.2, power 50 gives 0.15 and power 100 gives 0.1.
    // The former rate runs from 1 at power 0 down to 0 at power 100.
    _aiMistakeRate = (1.0f - power / 100.0f) * DefaultAiMistakeRate + MinAiMistakeRate;
    _formerAiMistakeRate = 1.0f - power / 100.0f;
    engine::Log::Info("Ai Mistake Rate = " + ToString(_aiMistakeRate) +
                          ", Default Mistake Rate = " + ToString(DefaultAiMistakeRate) +
                          ", MinAiMistakeRate = " + ToString(MinAiMistakeRate),
                      this);
}

void AIController::Update() {
    auto* gpm = GamePlayManager::Instance();
    if (!gpm || !gpm->isGameStarted || IsLevelCompleted || _waitingObstacle || !IsActive) return;
    if (StageScript* stage = CurrentStage()) Move(stage->EvaluateMovementVector(*this));
}

bool AIController::CheckDecisionPoint(bool instantly) const {
    if (!_currentDecisionPoint) return false;
    return !_currentDecisionPoint->IsCurrentTimeProper(GetAnimForward(), _aiWillMakeMistake, instantly);
}

void AIController::HandleDecisionPoint(AiDecisionPoint* point) {
    if (!point) return;
    // A finished point is not taken again until a respawn on its stage removes it from the list.
    if (std::find(_completedDecisionPoints.begin(), _completedDecisionPoints.end(),
                  engine::Ref<AiDecisionPoint>(point)) != _completedDecisionPoints.end())
        return;
    _currentDecisionPoint = point;
    StageScript* stage = point->GetStage() ? point->GetStage() : CurrentStage();
    const float speed = stage ? stage->CalculateSpeedForActor(*this) : 0.0f;
    // Drawn once per visit, so the racer sticks to its mistake through all the polling that
    // follows.
    _aiWillMakeMistake = engine::Random::Value() < _aiMistakeRate;
    // The longest delay is the time needed to cross the box: length 4 at speed 2 gives a stop
    // between 0 and 2 seconds in. A speed near zero would break the division, so it gets no delay.
    const float delay =
        engine::mathf::Approximately(speed, 0.0f) ? 0.0f : engine::Random::Range(0.0f, point->Length / speed);
    StartRoutine(DelayThenWait(delay));
}

engine::Routine AIController::DelayThenWait(float delay) {
    co_await engine::WaitForSeconds{delay};
    // A respawn during the delay clears the point but does not stop this routine, so it must end
    // here or the racer would halt for nothing.
    if (!_currentDecisionPoint) co_return;
    _waitingObstacle = true;
    StopActor();
    StartRoutine(RC::UseFormerAiSystem ? WaitFormerSystem() : WaitCurrentSystem());
}

engine::Routine AIController::WaitCurrentSystem() {
    engine::Ref<AiDecisionPoint> point = _currentDecisionPoint;
    const int combo = engine::Random::Range(0, 100);
    // A combo skips the wait altogether. With a coefficient of 0.5 and power 60, rolls below 30
    // qualify, and the time must already lie inside the window.
    if (RC::AiPowerCoefficient * static_cast<float>(GamePlayManager::AiPower()) > static_cast<float>(combo) &&
        point && point->actorCanMakeComboHere &&
        point->IsCurrentTimeProper(GetAnimForward(), _aiWillMakeMistake, true)) {
        FinishDecisionPoint();
        co_return;
    }
    const bool canWait = point && point->actorCanWaitHere;
    if (!IsActive) co_return;
    const bool swing = IsSwingHere();
    if (swing) co_await engine::WaitUntil{[this] { return IsSwingReady(); }};
    // Polls once per frame, and also ends when a respawn clears the point. Where waiting is not
    // allowed, the instant test is used, which ignores the mistake and the power draw.
    while (_currentDecisionPoint &&
           !_currentDecisionPoint->IsCurrentTimeProper(GetAnimForward(), _aiWillMakeMistake, !canWait))
        co_await engine::NextFrame{};
    if (!IsActive) co_return;
    if (swing) JumpSwing();
    FinishDecisionPoint();
}

engine::Routine AIController::WaitFormerSystem() {
    if (_currentDecisionPoint && _currentDecisionPoint->actorCanWaitHere)
        co_await engine::WaitForSeconds{engine::Random::Range(0.25f, 0.5f)};
    if (!IsActive) co_return;
    if (IsSwingHere()) co_await engine::WaitUntil{[this] { return IsSwingReady(); }};
    // The float in third place selects the other overload, whose second argument means instantly
    // rather than a mistake. That overload gives a small chance per frame instead of a fixed
    // answer.
    while (_currentDecisionPoint &&
           !_currentDecisionPoint->IsCurrentTimeProper(
               GetAnimForward(), !_currentDecisionPoint->actorCanWaitHere, _formerAiMistakeRate))
        co_await engine::NextFrame{};
    if (!IsActive) co_return;
    if (IsSwingHere()) JumpSwing();
    FinishDecisionPoint();
}

void AIController::FinishDecisionPoint() {
    _waitingObstacle = false;
    // A point the respawn already cleared leaves an empty entry; the next respawn removes it.
    _completedDecisionPoints.push_back(_currentDecisionPoint);
    _currentDecisionPoint.Reset();
}

bool AIController::IsSwingReady() const {
    AnimController* anims = Anims();
    AnimationBase* swing = anims ? anims->AnimFor(MoveType::swing) : nullptr;
    return swing && swing->isReady;
}

void AIController::JumpSwing() {
    // The jump only counts while the swing is ready (a late routine after a respawn is ignored).
    AnimController* anims = Anims();
    AnimationBase* swing = anims ? anims->AnimFor(MoveType::swing) : nullptr;
    if (swing && swing->isReady) swing->Jump();
}

void AIController::Respawn() {
    ActorControllerBase::Respawn();
    StageScript* stage = CurrentStage();
    // Points of this stage must be faced again after the restart, while those of other stages stay
    // done. The base respawn has already run, so stage is the one the racer restarts on.
    std::erase_if(_completedDecisionPoints,
                  [stage](const engine::Ref<AiDecisionPoint>& p) { return !p || p->GetStage() == stage; });
    _currentDecisionPoint.Reset();
    _waitingObstacle = false;
    ApplyStageOpacity();
}

void AIController::ApplyStageOpacity() {
    StageScript* stage = CurrentStage();
    SetOpacity(stage && stage->actorMustWalkInMiddle ? kSeeThroughOpacity : 1.0f);
}

void AIController::SetOpacity(float value) {
    if (!SelectedCharacter || !SelectedCharacter->meshRenderer) return;
    // The value only picks one of two materials and is not written into either, so anything below
    // 1 looks the same.
    auto& material = value < 1.0f ? transparentMaterial : defaultMaterial;
    if (material) SelectedCharacter->meshRenderer->SetSharedMaterial(material);
}

void AIController::CopyMainTextureToTransparent() {
    // The see-through material has its own texture slot, so this copy must be repeated after each
    // shirt change or the racer would switch shirts when it turns see-through.
    if (transparentMaterial && defaultMaterial)
        transparentMaterial->SetMainTexture(defaultMaterial->mainTexture());
}

int AIController::GetRandomize(int season) {
    if (season < 3) return 0;
    if (season >= 6) return 25;
    // Seasons 3, 4 and 5 give 10, 15 and 20, which leads up to the 25 of season 6 and later.
    return 10 + 5 * (season - 3);
}

int AIController::GetRandomize() {
    return GetRandomize(SeasonManager::CurrentSeason());
}

bool AIController::IsTextureAvailableToUse(const TextureRef& texture) {
    // The player's shirt is the one it wears, from the store.
    if (auto* gpm = GamePlayManager::Instance())
        if (ActorControllerBase* player = gpm->Player(); player && player->playerData.skinTexture == texture)
            return false;
    return std::find(TexturesInUse.begin(), TexturesInUse.end(), texture) == TexturesInUse.end();
}

void AIController::GenerateRandomCharType() {
    const int r = engine::Random::Range(0, 100);
    // A roll above the season's chance, or a racer without models, gets character type 0.
    if (GetRandomize() < r || characters.empty()) {
        SetCharacterType(0);
        return;
    }
    const auto& model = ToolScripts::ListExtentions::RandomItem(characters);
    if (model) SetCharacterType(model->characterId);
}

void AIController::ReleaseSkin() {
    if (!_currentSkin) return;
    // Removes a single entry, because a shared shirt is listed once per wearer and the other
    // racer's entry must stay.
    if (auto it = std::find(TexturesInUse.begin(), TexturesInUse.end(), _currentSkin);
        it != TexturesInUse.end())
        TexturesInUse.erase(it);
}

void AIController::GenerateRandomSkin() {
    const int r = engine::Random::Range(0, 100);
    // The old shirt is given back before the draw, so it counts as free and may be drawn again.
    ReleaseSkin();
    _currentSkin.reset();
    const std::vector<TextureRef>* list = r < GetRandomize() ? &skins : &colors;
    // An empty list falls back to the other one; with both empty the racer ends up holding no
    // shirt.
    if (list->empty()) list = list == &skins ? &colors : &skins;
    if (list->empty()) return;
    const auto draw = [list] { return ToolScripts::ListExtentions::RandomItem(*list); };
    TextureRef pick;
    // The redraw loop ends only if some shirt is free, so that is checked first.
    if (std::any_of(list->begin(), list->end(), IsTextureAvailableToUse)) {
        do pick = draw();
        while (!IsTextureAvailableToUse(pick));
    } else {
        // Every shirt of the list is worn: share one rather than draw for ever.
        pick = draw();
        engine::Log::Warning("Every shirt is taken; " + playerData.name + " wears one twice", this);
    }
    _currentSkin = pick;
    TexturesInUse.push_back(pick);
    SetCharacterTexture(pick);
    CopyMainTextureToTransparent();
}

void AIController::GenerateRandomAnimation() {
    SetAnimation(engine::Random::Range(0, 10));
}

void AIController::OnDestroy() {
    // The shirt goes back, so later visits find it free again.
    ReleaseSkin();
    _currentSkin.reset();
}

}  // namespace runner::AI
