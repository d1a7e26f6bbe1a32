// The runner's screen manager: what the track and the start-up use of it (the input mode and the
// panel list the hub's return path empties). Its panels come with the race.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/core/single_instance.h"

namespace runner::GameUI {

class UiPanelBase : public engine::Component {
    ENGINE_COMPONENT(UiPanelBase, "GameUI.UiPanelBase")
};

class UiManager : public engine::Component {
    ENGINE_COMPONENT(UiManager, "GameUI.UiManager")

  public:
    enum class InputSystem { Default = 0, Inverse = 1 };

    static UiManager* Instance() { return instance_.Get(); }
    static void SetInstance(UiManager* m) { instance_ = m; }

    std::vector<engine::Ref<UiPanelBase>> _uiPanels;
    InputSystem currentInputSystem = InputSystem::Default;

  protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

  private:
    static inline engine::Ref<UiManager> instance_;
};

}  // namespace runner::GameUI
