#include "runner/ui/ui_manager.h"

#include "engine/ui/canvas.h"
#include "runner/bonus/bonus_panels.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"
#include "runner/ui/race_panels.h"
#include "runner/ui/result_panel.h"
#include "shell/shell_config.h"

namespace runner::GameUI {

void SetGroupShown(engine::CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

bool IsGroupShown(const engine::CanvasGroup* group) {
    return group && group->alpha > 0.0f;
}

void UiPanelBase::Show(bool value) {
    SetGroupShown(*gameObject()->GetOrAddComponent<engine::CanvasGroup>(), value);
}

bool UiPanelBase::IsShown() const {
    return IsGroupShown(gameObject()->GetComponent<engine::CanvasGroup>());
}

void UiManager::Awake() {
    instance_ = this;
    _uiPanels = {mainMenuUi,       searchingUi,      bonusLoadingUi, gamePlayUi,
                 levelCompletedUi, bonusCompletedUi, settingsPanel};
    if (auto* gpm = GamePlayManager::Instance())
        gpm->onSearchingStarted.Add(this, [this] { OnSearchingStarted(); });
    SeasonManager::Instance().OnGameFinishProcessed.Add(
        this, [this](const DataScripts::Level& level, int rank) { OnGameFinished(level, rank); });
    ConnectBonusPanels(*this);
}

void UiManager::Start() {
    ShowPanel(UiPanelType::MainPanel);
    if (auto* gpm = GamePlayManager::Instance())
        gpm->onLevelInitialized.Add(this,
                                    [this](const DataScripts::Level&) { ShowPanel(UiPanelType::MainPanel); });
}

void UiManager::ShowPanel(UiPanelType panelType) {
    if (panelType == UiPanelType::Previous) {
        panelType = _previousPanelType;
        if (panelType == UiPanelType::Previous) panelType = _previousPanelType = UiPanelType::MainPanel;
    }
    _previousPanelType = _currentPanelType;
    _currentPanelType = panelType;
    for (size_t i = 0; i < _uiPanels.size(); ++i)
        if (_uiPanels[i]) _uiPanels[i]->Show(static_cast<int>(i) == static_cast<int>(panelType));
}

void UiManager::Initialize() {
    for (auto& p : _uiPanels)
        if (p) p->Init();
}

void UiManager::OnSearchingStarted() {
    ShowPanel(UiPanelType::SearchPanel);
    if (auto* search = dynamic_cast<SearchingUi*>(searchingUi.Get()))
        search->_searchCompletedAction = [this] {
            if (auto* gpm = GamePlayManager::Instance()) gpm->StopFPSCalculator();
            ShowPanel(UiPanelType::GamePlay);
        };
}

void UiManager::OnGameFinished(const DataScripts::Level& level, int rank) {
    ShowPanel(UiPanelType::LevelCompleted);
    if (auto* result = dynamic_cast<LevelCompletedUi*>(levelCompletedUi.Get()))
        result->UpdateFinishUi(level, rank);
}

void UiManager::GoToStorePage() {
    shell::links::Open(shell::links::OwnStorePage());
}

void UiManager::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("uiCamera", uiCamera);
    r("rateUsPanel", rateUsPanel);
    r("mainMenuUi", mainMenuUi);
    r("searchingUi", searchingUi);
    r("bonusLoadingUi", bonusLoadingUi);
    r("gamePlayUi", gamePlayUi);
    r("levelCompletedUi", levelCompletedUi);
    r("bonusCompletedUi", bonusCompletedUi);
    r("settingsPanel", settingsPanel);
}

}  // namespace runner::GameUI
