// The runner's screen manager: one panel at a time by canvas group, switched on the race
// controller's and the season manager's events, and the input mode.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"
#include "runner/data/level.h"

namespace engine {
class CanvasGroup;
}

namespace runner::GameUI {

// A shown group is opaque, usable and hit by the pointer; a hidden one none of these.
void SetGroupShown(engine::CanvasGroup& group, bool shown);
bool IsGroupShown(const engine::CanvasGroup* group);

class UiPanelBase : public engine::Component {
    ENGINE_COMPONENT(UiPanelBase, "GameUI.UiPanelBase")

  public:
    // Shown: alpha 1, usable and hit; hidden: none of these. The object stays active.
    virtual void Show(bool value);
    virtual void Init() {}
    bool IsShown() const;
};

class UiManager : public engine::Component {
    ENGINE_COMPONENT(UiManager, "GameUI.UiManager")

  public:
    enum class InputSystem { Default = 0, Inverse = 1 };
    enum class UiPanelType {
        MainPanel = 0,
        SearchPanel = 1,
        BonusLoading = 2,
        GamePlay = 3,
        LevelCompleted = 4,
        BonusCompleted = 5,
        Settings = 6,
        Previous = 7
    };

    static UiManager* Instance() { return instance_.Get(); }
    static void SetInstance(UiManager* m) { instance_ = m; }

    // Set in the scene; nothing uses it.
    engine::Ref<engine::GameObject> rateUsPanel;
    // In panel-type order; a missing panel leaves its place empty.
    engine::Ref<UiPanelBase> mainMenuUi, searchingUi, bonusLoadingUi, gamePlayUi, levelCompletedUi,
        bonusCompletedUi, settingsPanel;
    std::vector<engine::Ref<UiPanelBase>> _uiPanels;
    UiPanelType _previousPanelType = UiPanelType::MainPanel;
    UiPanelType _currentPanelType = UiPanelType::MainPanel;
    InputSystem currentInputSystem = InputSystem::Default;
    engine::Ref<engine::Camera> uiCamera;

    void ShowPanel(UiPanelType panelType);
    void Initialize();
    void OnSearchingStarted();
    void OnGameFinished(const DataScripts::Level& level, int rank);
    // This app's page in the store.
    void GoToStorePage();
    static void RegisterMethods(engine::MethodTable& m) { m.Add("GoToStorePage", &UiManager::GoToStorePage); }

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

  private:
    static inline engine::Ref<UiManager> instance_;
};

}  // namespace runner::GameUI
