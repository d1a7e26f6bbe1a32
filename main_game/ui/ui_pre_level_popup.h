// The pre-level popup: the level to play and the boosters to take, before a level. It opens only
// while boosters are active.
#pragma once

#include <vector>

#include "engine/core/core.h"
#include "engine/ui/graphic.h"
#include "main_game/data/booster_type.h"
#include "main_game/ui/canvas_controller.h"

namespace DiduzAdarez::Skins {
class ProgressUIDisplay;
}

namespace Lumora::UI {

class UI_BoosterButton;
class UI_Menu;

class UI_PreLevelPopup : public UI_Popup {
    ENGINE_COMPONENT(UI_PreLevelPopup, "Lumora.UI.UI_PreLevelPopup")

  public:
    enum class EndCloseAction { Home = 0, StartLevel = 1 };
    // The manager's booster chain listens to these; nothing raises them.
    static inline engine::Event<int, bool> UI_BoosterPopupClosed;
    static inline engine::Event<> UI_BoosterPopupMinimized;

    std::vector<engine::Ref<UI_BoosterButton>> boosterButtons;
    // Held as plain objects because ShowNavigation changes two components on each: the button's
    // interactable state and the image's colour.
    engine::Ref<engine::GameObject> selectLevelNext, selectLevelPrevious;
    // Alternatives: progressBar is shown for a level without a highscore, starsBar for one that
    // has a highscore.
    engine::Ref<engine::GameObject> progressBar, starsBar;
    engine::Ref<DiduzAdarez::Skins::ProgressUIDisplay> progressDisplay;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> newLevelText;
    // Order matters: slot i is filled while i is below the highscore's star count.
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<UI_Menu> uiMenu;
    // 0-based, so 0 is titled "LEVEL 1". This is a working copy: player data changes only when the
    // closing animation completes.
    int currentSelectLevel = 0;
    // Carries the choice across the closing animation, from the button handlers to
    // CloseAnimationComplete.
    EndCloseAction _action = EndCloseAction::StartLevel;

    static void RegisterMethods(engine::MethodTable& m);
    void Reflect(engine::Reflector& r) override;

    void SelectLevel(int increment);
    void OnBackSelected();
    void OnConfirmLevelStart();
    void RequestGetMore() { RequestBoosterStore(); }
    void RequestBoosterStore();
    void ToggleInteraction(bool) {}
    std::vector<BoosterType> GetSelectedBoosters() const;
    // Takes one unit of each selected booster. It reads the live selection, so it must run before
    // the buttons are reset.
    void ConsumeSelectedBoosters();
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;

  protected:
    void OnEnable() override;

  private:
    void InitBoosterButtons();
    void ShowProgress();
    void ShowNavigation();
    void ShowTitle();
};

}  // namespace Lumora::UI
