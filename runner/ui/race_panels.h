// The race's panels: the loading cover, the main panel (tap to start, gold), the staged opponent
// search, the in-race panel with its countdown, and the result with its one action and Exit.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/graphic.h"
#include "runner/ui/ui_manager.h"

namespace runner::GameUI {

class LoadingPanel : public engine::Component {
    ENGINE_COMPONENT(LoadingPanel, "GameUI.LoadingPanel")

  public:
    static inline bool IsLoadingFinished = false;
    static constexpr float kSeconds = 3.0f;
    engine::Ref<engine::Text> loadingText;
    static std::string LoadingText(float t);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class MainMenuUi : public UiPanelBase {
    ENGINE_COMPONENT(MainMenuUi, "GameUI.MainMenuUi")

  public:
    engine::Ref<engine::Text> goldText;
    void Init() override;
    void OnTap();

    static void RegisterMethods(engine::MethodTable& m) { m.Add("OnTap", &MainMenuUi::OnTap); }
    void Reflect(engine::Reflector& r) override;
};

class SearchingUi : public UiPanelBase {
    ENGINE_COMPONENT(SearchingUi, "GameUI.SearchingUi")

  public:
    engine::Ref<engine::Text> searchingText;
    engine::Ref<engine::RectTransform> loadingBar;
    float _loadingBarWidth = 0.0f;
    std::function<void()> _searchCompletedAction;

    void Init() override;
    void Show(bool value) override;
    void Reflect(engine::Reflector& r) override;

  private:
    void SearchStep(int index, int count);
    void SetBarWidth(float width);
    engine::RoutineHandle routine_;
};

class GamePlayUi : public UiPanelBase {
    ENGINE_COMPONENT(GamePlayUi, "GameUI.GamePlayUi")

  public:
    static constexpr float kStepSeconds = 0.75f;
    engine::Ref<engine::Text> scoreText, currentLevelText, countDownText;
    engine::Ref<engine::GameObject> holdToRunText;
    std::function<void()> onCountDownCompleted;
    int countDownSteps = 3;

    void Init() override;
    void Show(bool value) override;
    void Reflect(engine::Reflector& r) override;

  private:
    void CountDown(int step);
    int run_ = 0;
};

class LevelCompletedUi : public UiPanelBase {
    ENGINE_COMPONENT(LevelCompletedUi, "GameUI.LevelCompletedUi")

  public:
    engine::Ref<engine::Text> titleText, rowsText, goldText;
    engine::Ref<engine::GameObject> nextLevelButton, tryAgainButton, completeSeasonButton;

    void UpdateFinishUi(const DataScripts::Level& level, int rank);
    void NextLevel();
    void TryAgain();
    void Exit();
    void CompleteSeason();

    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("NextLevel", &LevelCompletedUi::NextLevel);
        m.Add("TryAgain", &LevelCompletedUi::TryAgain);
        m.Add("Exit", &LevelCompletedUi::Exit);
        m.Add("CompleteSeason", &LevelCompletedUi::CompleteSeason);
    }
    void Reflect(engine::Reflector& r) override;
};

// Hold to run (in inverse mode, hold to stop) anywhere but on a button; a point for each
// 1 / scorePerUnit run, the surplus dropped.
class PlayerControllerInputSystem : public engine::Component {
    ENGINE_COMPONENT(PlayerControllerInputSystem, "Runner.PlayerControllerInputSystem")

  public:
    bool _isMovePressed = false;
    float _distanceCounterForScore = 0.0f;
    engine::Ref<engine::GameObject> holdToRunHint;
    void InitializeInputSystem();
    // One frame of the player's run.
    void MovePlayer();
    void Press();
    void Release();
    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool held_ = false;
};

// The computer racers run on their own while the race is on.
class ComputerRacers : public engine::Component {
    ENGINE_COMPONENT(ComputerRacers, "Runner.ComputerRacers")

  protected:
    void Update() override;
};

}  // namespace runner::GameUI
