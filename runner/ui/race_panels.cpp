#include "runner/ui/race_panels.h"

#include <cmath>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/track/level_manager.h"

namespace runner::GameUI {

namespace {

WaitRoutineRunner* Waits() {
    return WaitRoutineRunner::Instance();
}

void SetChoice(UserActionOnFinish choice) {
    if (auto* gm = GameManager::Instance()) gm->SetUserActionOnFinish(choice);
}

}  // namespace

std::string LoadingPanel::LoadingText(float t) {
    const float m = std::fmod(t, 2.0f);
    return std::string("Loading") + (m < 0.5f ? "" : m < 1.0f ? "." : m < 1.5f ? ".." : "...");
}

void LoadingPanel::Start() {
    IsLoadingFinished = false;
    auto* waits = Waits();
    if (!waits) return;
    engine::Ref<LoadingPanel> self(this);
    waits->UpdateForSeconds(
        kSeconds,
        [self](float t) {
            if (self && self->loadingText) self->loadingText->text = LoadingText(t);
        },
        [self] {
            IsLoadingFinished = true;
            if (auto* gm = GameManager::Instance()) gm->InitGame();
            if (self) engine::Destroy(self->gameObject());
        });
}

void LoadingPanel::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("loadingText", loadingText);
}

void MainMenuUi::Init() {
    // Bound to this panel: a later visit's gold change reaches no panel of an earlier one.
    GameManager::GoldCountChanged.Add(this, [this](int gold) {
        if (goldText) goldText->text = std::to_string(gold);
    });
    if (auto* gm = GameManager::Instance(); gm && goldText) goldText->text = std::to_string(gm->GoldCount());
}

void MainMenuUi::OnTap() {
    engine::Log::Info("processing 1", this);
    auto* gpm = GamePlayManager::Instance();
    if (!gpm || !gpm->_isLevelInitialized) return;
    gpm->StartSearching(false);
}

void MainMenuUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("goldText", goldText);
}

void SearchingUi::Init() {
    if (loadingBar) _loadingBarWidth = loadingBar->sizeDelta().x;
    SetBarWidth(0.0f);
}

void SearchingUi::SetBarWidth(float width) {
    if (loadingBar) loadingBar->SetSizeDelta({width, loadingBar->sizeDelta().y});
}

void SearchingUi::Show(bool value) {
    UiPanelBase::Show(value);
    if (!value) return;
    SetBarWidth(0.0f);
    if (searchingText) searchingText->text = "Searching for Other Players";
    auto* gpm = GamePlayManager::Instance();
    SearchStep(1, gpm ? gpm->GetActivePlayerCount() : 1);
}

void SearchingUi::SearchStep(int index, int count) {
    auto* waits = Waits();
    if (!waits) return;
    engine::Ref<SearchingUi> self(this);
    if (index >= count) {
        waits->WaitForSeconds(0.8f, [self] {
            if (self && self->_searchCompletedAction) self->_searchCompletedAction();
        });
        return;
    }
    const float grow = engine::Random::Range(0.5f, 0.8f);
    const float wait = engine::Random::Range(0.5f, 0.8f);
    const float from = loadingBar ? loadingBar->sizeDelta().x : 0.0f;
    const float to = _loadingBarWidth * static_cast<float>(index + 1) / static_cast<float>(count);
    // The bar grows beside the wait, not before it.
    waits->UpdateForSeconds(
        grow,
        [self, from, to, grow](float t) {
            if (self) self->SetBarWidth(from + (to - from) * t / grow);
        },
        nullptr);
    waits->WaitForSeconds(wait, [self, index, count] {
        if (!self) return;
        auto* gpm = GamePlayManager::Instance();
        if (gpm && index < gpm->GetActivePlayerCount())
            gpm->_activeActors[static_cast<size_t>(index)]->SetVisible(true);
        if (self->searchingText) self->searchingText->text += ".";
        self->SearchStep(index + 1, count);
    });
}

void SearchingUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("searchingText", searchingText);
    r("loadingBar", loadingBar);
}

void GamePlayUi::Init() {
    if (auto* gpm = GamePlayManager::Instance()) {
        gpm->onLevelInitialized.Add(this, [this](const DataScripts::Level&) {
            if (currentLevelText)
                currentLevelText->text = "Season " + std::to_string(SeasonManager::CurrentSeason());
        });
        gpm->onScoreChanged.Add(this, [this](int score) {
            if (scoreText) scoreText->text = std::to_string(score);
        });
    }
}

void GamePlayUi::Show(bool value) {
    UiPanelBase::Show(value);
    ++run_;  // a new showing restarts the countdown
    if (!value) return;
    auto* gpm = GamePlayManager::Instance();
    auto* ui = UiManager::Instance();
    if (holdToRunText) {
        holdToRunText->SetActive(!(gpm && gpm->isGameStarted));
        if (auto* t = holdToRunText->GetComponent<engine::Text>())
            t->text = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse ? "Hold to Stop"
                                                                                      : "Hold to Run";
    }
    CountDown(0);
}

void GamePlayUi::CountDown(int step) {
    if (countDownText) countDownText->gameObject()->SetActive(step < countDownSteps);
    if (step >= countDownSteps) {
        if (onCountDownCompleted) onCountDownCompleted();
        return;
    }
    if (countDownText) countDownText->text = std::to_string(countDownSteps - step);
    auto* waits = Waits();
    if (!waits) return;
    engine::Ref<GamePlayUi> self(this);
    const int run = run_;
    waits->WaitForSeconds(kStepSeconds, [self, run, step] {
        if (self && self->run_ == run) self->CountDown(step + 1);
    });
}

void GamePlayUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("scoreText", scoreText);
    r("currentLevelText", currentLevelText);
    r("countDownText", countDownText);
    r("holdToRunText", holdToRunText);
}

void LevelCompletedUi::UpdateFinishUi(const DataScripts::Level&, int rank) {
    const GameFinishState state = SeasonManager::Instance().gameFinishState;
    if (titleText)
        titleText->text = state == GameFinishState::Failed            ? "Eliminated"
                          : state == GameFinishState::SeasonCompleted ? "Season Completed"
                                                                      : "Stage Completed";
    std::string rows;
    if (auto* gpm = GamePlayManager::Instance()) {
        int place = 1;
        for (auto& a : gpm->GetFinishedPlayers())
            if (a) rows += std::to_string(place++) + ". " + (a->IsPlayer ? "You" : a->playerData.name) + "\n";
        if (goldText && !RemoteConfigDefaults::BonusLevelOn)
            goldText->text = "+" + std::to_string(GameManager::GetEarnedGoldCountForRank(
                                       rank, gpm->GetActivePlayerCount()));
    }
    if (rowsText) rowsText->text = rows;
    if (nextLevelButton) nextLevelButton->SetActive(state == GameFinishState::LevelCompleted);
    if (tryAgainButton) tryAgainButton->SetActive(state == GameFinishState::Failed);
    if (completeSeasonButton) completeSeasonButton->SetActive(state == GameFinishState::SeasonCompleted);
    engine::Log::Info("Race result: rank " + std::to_string(rank) + ", " + (titleText ? titleText->text : ""),
                      this);
}

void LevelCompletedUi::NextLevel() {
    SetChoice(UserActionOnFinish::NextLevel);
}
void LevelCompletedUi::TryAgain() {
    SetChoice(UserActionOnFinish::TryAgain);
}
void LevelCompletedUi::Exit() {
    SetChoice(UserActionOnFinish::Exit);
}
void LevelCompletedUi::CompleteSeason() {
    SetChoice(UserActionOnFinish::CompleteSeason);
}

void LevelCompletedUi::Reflect(engine::Reflector& r) {
    UiPanelBase::Reflect(r);
    r("titleText", titleText);
    r("rowsText", rowsText);
    r("goldText", goldText);
    r("nextLevelButton", nextLevelButton);
    r("tryAgainButton", tryAgainButton);
    r("completeSeasonButton", completeSeasonButton);
}

void PlayerControllerInputSystem::Start() {
    GameManager::OnGameInitialized.Add(this, [this] { InitializeInputSystem(); });
}

void PlayerControllerInputSystem::InitializeInputSystem() {
    auto* ui = UiManager::Instance();
    _isMovePressed = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse;
}

void PlayerControllerInputSystem::Press() {
    auto* ui = UiManager::Instance();
    const bool inverse = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse;
    auto* gpm = GamePlayManager::Instance();
    ActorControllerBase* player = gpm ? gpm->Player() : nullptr;
    if (inverse) {
        if (player && gpm->isGameStarted) player->StopActor();
        _isMovePressed = false;
    } else {
        _isMovePressed = true;
    }
}

void PlayerControllerInputSystem::Release() {
    auto* ui = UiManager::Instance();
    const bool inverse = ui && ui->currentInputSystem == UiManager::InputSystem::Inverse;
    auto* gpm = GamePlayManager::Instance();
    ActorControllerBase* player = gpm ? gpm->Player() : nullptr;
    if (inverse) {
        _isMovePressed = true;
    } else {
        if (player && gpm->isGameStarted) player->StopActor();
        _isMovePressed = false;
    }
}

void PlayerControllerInputSystem::MovePlayer() {
    auto* gpm = GamePlayManager::Instance();
    ActorControllerBase* player = gpm ? gpm->Player() : nullptr;
    if (!player || !gpm->isGameStarted || player->IsLevelCompleted || !player->IsActive) return;
    StageScript* stage = player->CurrentStage();
    if (!stage) return;
    if (holdToRunHint && player->CurrentStageIndex == 0 &&
        engine::mathf::Approximately(player->CurrentDistanceInStage, 0.0f))
        holdToRunHint->SetActive(false);
    const MovementData m = stage->EvaluateMovementVector(*player);
    _distanceCounterForScore += m.MoveDistance.Magnitude();
    if (_distanceCounterForScore > 1.0f / gpm->scorePerUnit) {
        gpm->SetScore(gpm->Score() + 1);
        _distanceCounterForScore = 0.0f;
    }
    player->Move(m);
}

void PlayerControllerInputSystem::Update() {
    // The full-screen area: a hold anywhere that is not a button of a shown panel.
    const bool held = engine::Input::PrimaryHeld() && !engine::UISystem::Get().IsPointerOverUI(0);
    if (held && !held_) Press();
    if (!held && held_) Release();
    held_ = held;
    if (_isMovePressed) MovePlayer();
}

void PlayerControllerInputSystem::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("holdToRunHint", holdToRunHint);
}

void ComputerRacers::Update() {
    auto* gpm = GamePlayManager::Instance();
    if (!gpm || !gpm->isGameStarted) return;
    for (auto& a : gpm->_activeActors) {
        if (!a || a->IsPlayer) continue;
        StageScript* stage = a->CurrentStage();
        if (a->IsActive && !a->IsLevelCompleted && stage)
            a->Move(stage->EvaluateMovementVector(*a));
        else
            a->StopActor();
    }
}

}  // namespace runner::GameUI
