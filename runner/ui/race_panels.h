// The race's panels: the loading cover, the main panel (tap to start, gold, the store), the staged
// opponent search, and the in-race panel with its countdown (the result is in result_panel.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "runner/ui/result_panel.h"
#include "runner/ui/ui_manager.h"

namespace runner {
class ActorControllerBase;
}

namespace runner::GameUI {

class LoadingPanel : public engine::Component {
    ENGINE_COMPONENT(LoadingPanel, "GameUI.LoadingPanel")

  public:
    static inline bool IsLoadingFinished = false;
    static constexpr float kSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.3f;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> bgColor, loadingBarImage;
    static std::string LoadingText(float t);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Start() override;
};

class ProgressBarScript;

class MainMenuUi : public UiPanelBase {
    ENGINE_COMPONENT(MainMenuUi, "GameUI.MainMenuUi")

  public:
    engine::Ref<ProgressBarScript> progressBarScript;
    engine::Ref<engine::GameObject> bonusLevelTitle;
    engine::Ref<engine::EventTrigger> tapToStartTrigger;
    // The menu's own content, hidden while the store is open.
    engine::Ref<engine::CanvasGroup> mainPanel;
    engine::Ref<engine::Button> openStoreButton, closeStoreButton;
    engine::Ref<engine::Text> goldText;
    void Init() override;
    void Show(bool value) override;
    void OnTap();
    void CheckForBonusLevel();
    void OpenStore();
    void CloseStore();

    static void RegisterMethods(engine::MethodTable& m) {
        m.Add("OnTap", &MainMenuUi::OnTap);
        m.Add("OpenStore", &MainMenuUi::OpenStore);
        m.Add("CloseStore", &MainMenuUi::CloseStore);
    }
    void Reflect(engine::Reflector& r) override;

  private:
    void SetMenuShown(bool shown);
};

class SearchingPlayer;

class SearchingUi : public UiPanelBase {
    ENGINE_COMPONENT(SearchingUi, "GameUI.SearchingUi")

  public:
    engine::Ref<engine::Text> searchingText, tipText;
    engine::Ref<engine::RectTransform> loadingBar;
    float _loadingBarWidth = 0.0f;
    engine::Ref<engine::GameObject> searchPlatform;
    std::vector<engine::Ref<SearchingPlayer>> players;
    std::vector<engine::Ref<engine::GameObject>> playerPlatforms;
    float spaceBetweenCharacters = 0.8f;
    std::vector<std::string> _tips;
    std::function<void()> _searchCompletedAction;

    void Init() override;
    void Show(bool value) override;
    void StartSearching(std::function<void()> onSearchCompleted) {
        _searchCompletedAction = std::move(onSearchCompleted);
    }
    void SetActivePlayerPositions();
    void Reflect(engine::Reflector& r) override;

  private:
    void SearchStep(int index, int count);
    void SetBarWidth(float width);
    void ShowSlot(size_t slot, const ActorControllerBase& actor, const std::string& name);
};

class GamePlayUi : public UiPanelBase {
    ENGINE_COMPONENT(GamePlayUi, "GameUI.GamePlayUi")

  public:
    static constexpr float kStepSeconds = 0.75f;
    static constexpr float kBonusStepSeconds = 0.4f;
    engine::Ref<engine::Text> scoreText, currentLevelText, nextLevelText;
    engine::Ref<engine::Image> levelBarImage, countDownImage;
    std::vector<std::shared_ptr<engine::Sprite>> countDownSprites;
    engine::Ref<engine::GameObject> holdToRunText, leaderboardGo;
    engine::Ref<engine::EventTrigger> moveButton;
    std::function<void()> onCountDownCompleted;

    // Seconds each countdown sprite stands: shorter on a bonus track.
    static float StepSeconds();
    // The screen manager's race panel hides its hold-to-run label (the racer has moved).
    static void HideHoldToRunHint();
    void Init() override;
    void Show(bool value) override;
    void Reflect(engine::Reflector& r) override;

  private:
    void CountDown(size_t step);
    void UpdateLevelBar();
    int run_ = 0;
};

// Hold to run (in inverse mode, hold to stop) anywhere but on a button; a press on a swing
// segment also jumps.
class PlayerControllerInputSystem : public engine::Component {
    ENGINE_COMPONENT(PlayerControllerInputSystem, "Runner.PlayerControllerInputSystem")

  public:
    bool _isMovePressed = false;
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

}  // namespace runner::GameUI
