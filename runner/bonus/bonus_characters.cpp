/*
 * Turns touches into walking and stopping for the bonus crowd, and sets the crowd's looks when a
 * bonus level is initialised. Touch events arrive from the touch manager, are dropped unless the
 * race has started, and otherwise update isPressing and go on to PositionFinder. The same finder
 * supplies the index from which the current stage is looked up.
 */
#include "runner/bonus/bonus_characters.h"

#include "runner/bonus/position_finder.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/level_manager.h"
#include "runner/ui/race_panels.h"

namespace runner {

namespace {

// Reads as not started when there is no GamePlayManager, so touches are then ignored.
bool RaceStarted() {
    auto* gpm = GamePlayManager::Instance();
    return gpm && gpm->isGameStarted;
}

}  // namespace

void BonusLevelCharactersController::Awake() {
    _currentActors = allActors;
    _actorsCompletedCurrentStage.clear();
}

void BonusLevelCharactersController::Start() {
    if (auto* touches = ToolScripts::TouchManager::Instance()) {
        touches->onTouchMoved.Add(this, [this](const ToolScripts::TouchInput& t) { OnTouchMoved(t); });
        touches->onTouchEnded.Add(this, [this](const ToolScripts::TouchInput& t) { OnTouchEnded(t); });
    }
    if (auto* gpm = GamePlayManager::Instance())
        gpm->onLevelInitialized.Add(this, [this](const DataScripts::Level& level) {
            // Other level types leave the crowd as it is.
            if (level.levelType != DataScripts::LevelType::BonusLevel) return;
            for (auto& a : allActors) {
                if (!a) continue;
                a->SetCharacterType(0);
                a->SetVisible(true);
            }
        });
}

// Null when the level manager or the finder does not exist, so callers must check the result.
StageScript* BonusLevelCharactersController::CurrentStage() const {
    auto* lm = LevelManager::Instance();
    auto* finder = PositionFinder::Instance();
    return lm && finder ? lm->GetStage(finder->GetCurrentStageIndex()) : nullptr;
}

void BonusLevelCharactersController::OnTouchMoved(const ToolScripts::TouchInput&) {
    if (!LevelManager::IsBonusTrack() || !RaceStarted()) return;
    isPressing = true;
    GameUI::GamePlayUi::HideHoldToRunHint();
    if (auto* finder = PositionFinder::Instance()) finder->OnTouchMoved();
}

// Unlike a move, a release is not tied to the bonus track: in any started race it clears
// isPressing and reaches the finder.
void BonusLevelCharactersController::OnTouchEnded(const ToolScripts::TouchInput&) {
    if (!RaceStarted()) return;
    isPressing = false;
    if (auto* finder = PositionFinder::Instance()) finder->OnTouchEnded();
}

// Writes to the shared material rather than to each racer, so one call changes everything drawn
// with it; without a material it does nothing.
void BonusLevelCharactersController::SetCharacterTexture(std::shared_ptr<engine::Texture> texture) {
    if (bonusActorMaterial) bonusActorMaterial->SetTexture("_FillTexture", std::move(texture));
}

void BonusLevelCharactersController::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("allActors", allActors);
}

}  // namespace runner
